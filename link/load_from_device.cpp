/*
 * Loads the device's contents into the transmitter table and the system boxes. loadFromDevice runs
 * the shared handshake, and DumpReader then sends ETX and reads lead bytes until EOT. An ENQ lead
 * starts a system record and an SOH lead starts a transmitter record. Any other lead byte is
 * skipped. A byte budget bounds the whole exchange, so a device that never sends EOT still ends as
 * a receive failure.
 */
#include "link/load_from_device.h"

#include <string>

#include "link/control_bytes.h"
#include "link/decimal_field.h"
#include "link/device_head.h"
#include "link/dump_stream.h"
#include "link/status_texts.h"

namespace telvora::link {
namespace {

constexpr std::int32_t kNoByte = -1;

class DumpReader {
public:
    DumpReader(SerialSession& session, LinkWindow& window, TransmitterTable& table)
        : session_(session), window_(window), table_(table) {}

    enum class End { Eot, Failed, Stopped };

    // The exchange after "Connected to Device ": the dump request, then records until EOT.
    End run() {
        // Bytes left over from the handshake are dropped, so the first byte read answers the ETX.
        session_.flushInput();
        session_.putByte(kETX);

        std::int32_t lead = 0;
        do {
            // The budget is checked before the stop hook, so a spent budget reports Failed even
            // when a stop was also requested.
            if (budgetSpent()) return End::Failed;
            if (window_.stopRequested()) return End::Stopped;
            spend(1);
            lead = session_.getByte();
            if (lead == kENQ) {
                lead = readSystemRecord();
            } else if (lead == kSOH && !readTransmitterRecord()) {
                // A short transmitter record ends the dump as a failure, and so does a getByte
                // result of -1.
                lead = kNoByte;
            }
        } while (lead != kEOT && lead != kNoByte);
        return lead == kEOT ? End::Eot : End::Failed;
    }

private:
    // Counts the bytes asked for; checked before each lead byte.
    void spend(std::int64_t bytes) { byteBudget_ -= bytes; }
    bool budgetSpent() const { return byteBudget_ <= 0; }

    // Returns the next lead value: 0 when the fault byte came, so that a fault interval of 1
    // or 4 is never taken for SOH or EOT; -1 when it did not or a Level capcode was short.
    std::int32_t readSystemRecord() {
        // Charges the system ID, the fault byte and two seven-byte Level capcodes: 2 + 2*7 = 16
        // bytes.
        spend(2 + 2 * kCapcodeFieldLength);
        const std::int32_t systemId = session_.getByte();
        if (systemId != kNoByte) window_.setSystemBoxText(SystemBox::SysTxt, std::to_string(systemId));

        std::int32_t lead = session_.getByte();
        if (lead != kNoByte) {
            window_.setSystemBoxText(SystemBox::FltTxt, std::to_string(lead));
            lead = 0;
        }
        // A short Level capcode fails the dump even when the fault byte arrived. Lev2Txt is not
        // read when Lev1Txt is short.
        if (!readLevel(SystemBox::Lev1Txt) || !readLevel(SystemBox::Lev2Txt)) return kNoByte;
        return lead;
    }

    bool readLevel(SystemBox box) {
        CapcodeBuffer capcode{};
        // Only seven bytes are read, so the eighth, zero-initialised byte stays as the NUL after
        // them.
        if (session_.getBytes(kCapcodeFieldLength, capcode.data()) != kCapcodeFieldLength) return false;
        window_.setSystemBoxText(box, levelBoxText(capcode));
        return true;
    }

    // Reads the whole record before storing any of it: a short read stores nothing.
    bool readTransmitterRecord() {
        // Charges 3 + 1 + 7 + 26 = 37 bytes, the most that one record asks for.
        spend(kIdFieldLength + kRateFieldLength + kCapcodeFieldLength + kTextRequestSize);
        ReceivedTransmitterRecord record;
        if (session_.getBytes(kIdFieldLength, record.id.data()) != kIdFieldLength) return false;
        if (session_.getBytes(kRateFieldLength, record.rate.data()) != kRateFieldLength) return false;
        if (session_.getBytes(kCapcodeFieldLength, record.capcode.data()) != kCapcodeFieldLength) return false;
        // A result of zero or less counts as a short read.
        if (session_.getString(kTextRequestSize, record.text.data()) <= 0) return false;
        // A record with an ID outside 0..255 still counts as complete: it is read but neither
        // stored nor reported, and the dump goes on.
        if (storeTransmitterRecord(table_, record)) {
            window_.transmitterRecordStored(
                static_cast<int>(readDecimalField(std::string_view(record.id.data(), record.id.size()))));
        }
        return true;
    }

    SerialSession& session_;
    LinkWindow& window_;
    TransmitterTable& table_;
    // Once this count reaches zero, no further lead byte is read.
    std::int64_t byteBudget_ = kDumpByteBudget;
};

}  // namespace

LoadOutcome loadFromDevice(const LinkFields& fields, std::int32_t comNumber, LinkWindow& window,
                           TransmitterTable& table) {
    SerialSession session(fields);
    // On a port error or no contact, the head has already shown its message or status, so the load
    // returns before requesting a dump.
    switch (openAndHandshake(session, comNumber, HeadKind::Load, window)) {
    case HeadOutcome::PortError:
        return LoadOutcome::PortError;
    case HeadOutcome::NoContact:
        return LoadOutcome::NoContact;
    case HeadOutcome::Connected:
        break;
    }
    // A stop leaves the status at Connected, and the table keeps the records stored before the
    // stop.
    switch (DumpReader(session, window, table).run()) {
    case DumpReader::End::Stopped:
        return LoadOutcome::Stopped;
    case DumpReader::End::Failed:
        window.setStatusText(kStatusReceiveError);
        return LoadOutcome::ReceiveFailed;
    case DumpReader::End::Eot:
        break;
    }
    window.setStatusText(kStatusReceived);
    return LoadOutcome::Received;
}

}  // namespace telvora::link
