#pragma once
// "Load Data": the head, the dump request and the dump reader, which writes transmitter
// records into the table and the system record into the four system-wide boxes.

#include <cstdint>

#include "link/link_window.h"
#include "link/serial_session.h"
#include "model/transmitter_table.h"

namespace telvora::link {

enum class LoadOutcome {
    PortError,      // the open failed (message box shown)
    NoContact,      // "Error communicating with device"
    ReceiveFailed,  // "Error receiving data "; what came before the failure stays
    Received,       // "Data received from Device ": the window now refreshes the record shown
    Stopped,        // LinkWindow::stopRequested ended the dump between two records (no status text)
};

// A full dump asks for about 10 KiB (256 transmitter records and a system record). A device
// that streams without ever sending EOT is cut off once this many bytes have been asked for,
// and the load fails: at 9600 baud that is at most about two and a quarter minutes.
inline constexpr std::int64_t kDumpByteBudget = std::int64_t{128} * 1024;

// comNumber is the integer of Comtxt (1 for COM1), converted by the window before the call.
LoadOutcome loadFromDevice(const LinkFields& fields, std::int32_t comNumber, LinkWindow& window,
                           TransmitterTable& table);

}  // namespace telvora::link
