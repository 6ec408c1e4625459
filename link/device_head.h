#pragma once
// The head that both device operations start with: (re)open the COM port, set it up and
// make contact with the device by the carriage-return handshake.

#include <array>
#include <cstdint>

#include "link/link_window.h"
#include "link/serial_session.h"

namespace telvora::link {

enum class HeadKind { Load, Send };  // a load also sets the line up (SerialSetLine)

enum class HeadOutcome {
    PortError,  // the open failed; the message box has been shown, nothing else happened
    NoContact,  // no acceptable ready reply in two attempts; the port stays open
    Connected,  // "Connected to Device " is shown; LastStatus holds 6
};

inline constexpr std::int32_t kReadyReplyLength = 6;

// The device's ready reply is accepted when all six bytes came and, read as a NUL-terminated
// text, they differ from "READY": of all six-byte replies only R E A D Y NUL is refused. The
// device relies on this rule; the comparison never looks past the sixth byte.
bool isReadyReply(std::int32_t received, const std::array<unsigned char, kReadyReplyLength>& reply);

// The COM port number of Comtxt (1 for COM1) becomes the library's port number (0 for COM1)
// without any range check; the library's answer decides. Every value, INT32_MIN included,
// maps without overflow.
std::int32_t portNumberOf(std::int32_t comNumber);

HeadOutcome openAndHandshake(SerialSession& session, std::int32_t comNumber, HeadKind kind, LinkWindow& window);

}  // namespace telvora::link
