/*
 * Opens the COM port and makes the carriage-return handshake that starts both a load and a send,
 * reporting each stage in the status bar. openAndHandshake closes any session still open and opens
 * afresh. For a load it also sets the line up. It then makes up to two CR probes, each judged by
 * isReadyReply.
 */
#include "link/device_head.h"

#include <string>

#include "link/control_bytes.h"
#include "link/status_texts.h"

namespace telvora::link {
namespace {

constexpr int kAttempts = 2;
// The library's own units: SerialSetTimeout 2, SerialWait 72.
constexpr std::int32_t kReplyTimeout = 2;
constexpr std::int32_t kReplyWait = 72;

}  // namespace

bool isReadyReply(std::int32_t received, const std::array<unsigned char, kReadyReplyLength>& reply) {
    if (received != kReadyReplyLength) return false;
    constexpr std::array<unsigned char, kReadyReplyLength> refused{'R', 'E', 'A', 'D', 'Y', '\0'};
    // The comparison covers all six bytes, so for example R E A D Y X is accepted.
    return reply != refused;
}

std::int32_t portNumberOf(std::int32_t comNumber) {
    // Worked example: 0 becomes -1, and INT32_MIN becomes INT32_MAX.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(comNumber) - 1u);
}

HeadOutcome openAndHandshake(SerialSession& session, std::int32_t comNumber, HeadKind kind, LinkWindow& window) {
    // A zero from check is taken as a session still open, which is closed before reopening.
    if (session.check() == 0) session.close();

    const std::int32_t opened = session.open(portNumberOf(comNumber), 0, 0, 9, 0, 512, 512, 0);
    if (opened != 0) {
        window.showMessage(kMessagePortError + std::to_string(opened));
        return HeadOutcome::PortError;
    }
    if (kind == HeadKind::Load) session.setLine(session.lineCode(), 0, 3, 0, 4);
    session.setMode(0);
    window.setStatusText(kStatusTrying);

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Flushing both directions before each probe keeps a stale reply from being judged as this
        // probe's answer.
        session.flushInput();
        session.flushOutput();
        session.setTimeout(kReplyTimeout);
        session.putByte(kCR);
        session.wait(kReplyWait);
        std::array<unsigned char, kReadyReplyLength> reply{};
        const std::int32_t received = session.getBytes(kReadyReplyLength, reply.data());
        if (isReadyReply(received, reply)) {
            window.setStatusText(kStatusConnected);
            return HeadOutcome::Connected;
        }
    }
    window.setStatusText(kStatusNoContact);
    return HeadOutcome::NoContact;
}

}  // namespace telvora::link
