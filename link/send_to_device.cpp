/*
 * Runs a send in a fixed order: plan and check everything, open the port and handshake, send each
 * transmitter record and wait for its ACK, then send the system record. A refusal comes before the
 * port opens, so a problem never leaves a half-done send on the device. A stop request is honoured
 * only between records and before the system record.
 */
#include "link/send_to_device.h"

#include <span>

#include "link/control_bytes.h"
#include "link/device_head.h"
#include "link/status_texts.h"

namespace telvora::link {
namespace {

// Keeps the order of the array: each byte piece is one putByte call and each text piece is one
// putString call.
void put(SerialSession& session, std::span<const StreamPiece> pieces) {
    for (const StreamPiece& piece : pieces) {
        if (piece.kind == StreamPiece::Kind::Byte) {
            session.putByte(piece.byte);
        } else {
            session.putString(piece.text);
        }
    }
}

std::string refusalMessage(const std::vector<std::string>& problems) {
    std::string message = "Nothing was sent to the device:";
    for (const std::string& problem : problems) message += "\n" + problem;
    return message;
}

}  // namespace

SendResult sendToDevice(const LinkFields& fields, std::int32_t comNumber, LinkWindow& window,
                        TransmitterTable& table, const SystemBoxTexts& boxes, const IntegerConversion& toInteger) {
    const SendPlan plan = planSend(table, boxes, toInteger);
    if (!plan.problems.empty()) {
        window.showMessage(refusalMessage(plan.problems));
        return {SendOutcome::Refused, {}};
    }

    SerialSession session(fields);
    switch (openAndHandshake(session, comNumber, HeadKind::Send, window)) {
    case HeadOutcome::PortError:
        return {SendOutcome::PortError, {}};
    case HeadOutcome::NoContact:
        return {SendOutcome::NoContact, {}};
    case HeadOutcome::Connected:
        break;
    }

    window.sendStarting(plan);
    for (const TransmitterRecord& record : plan.records) {
        if (window.stopRequested()) return {SendOutcome::Stopped, {}};
        // The table takes the sent rate code before the record goes out, so an ID whose record is
        // not acknowledged still keeps it.
        table.RateCode[record.id] = record.rateCode;
        put(session, transmitterRecordPieces(record));
        // Any answer other than ACK ends the send and no later record goes out; this includes -1
        // when no byte came.
        if (session.getByte() != kACK) {
            window.setStatusText(kStatusNotAcknowledged + std::string(record.idField.c_str()));
            return {SendOutcome::NotAcknowledged, {}};
        }
        window.recordAcknowledged(record);
    }

    if (window.stopRequested()) return {SendOutcome::Stopped, {}};
    // A box that converted but did not fit was already refused as a problem. So a missing system
    // record here means a box failed to convert, and its text goes back to the window. The system
    // record itself is not waited on for an ACK.
    if (!plan.systemRecord) return {SendOutcome::ConversionFailed, plan.unconvertibleText.value_or("")};
    put(session, systemRecordPieces(*plan.systemRecord));
    window.setStatusText(kStatusSent);
    return {SendOutcome::Done, {}};
}

}  // namespace telvora::link
