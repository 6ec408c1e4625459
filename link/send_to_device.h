#pragma once
// "Send To Device": the head, one acknowledged transmitter record per ID with something to
// send, then the system record.

#include <cstdint>
#include <string>

#include "link/link_window.h"
#include "link/send_plan.h"
#include "link/serial_session.h"
#include "model/transmitter_table.h"

namespace telvora::link {

enum class SendOutcome {
    Refused,           // a value does not fit its field; the message box names it; nothing was sent
    PortError,         // the open failed (message box shown)
    NoContact,         // "Error communicating with device"
    NotAcknowledged,   // "Error processing id NNN"; nothing after that record went out
    ConversionFailed,  // a system box is not an integer: the window raises its conversion error
    Done,              // "Done Sending to Device "
    Stopped,           // LinkWindow::stopRequested ended the send between two records (no status text)
};

struct SendResult {
    SendOutcome outcome = SendOutcome::Refused;
    // ConversionFailed: the text of the box that did not convert.
    std::string unconvertibleText;
};

// comNumber is the integer of Comtxt (1 for COM1), converted by the window before the call.
// The table's RateCode of every ID whose record went out is left as sentRateCode gives it.
SendResult sendToDevice(const LinkFields& fields, std::int32_t comNumber, LinkWindow& window,
                        TransmitterTable& table, const SystemBoxTexts& boxes, const IntegerConversion& toInteger);

}  // namespace telvora::link
