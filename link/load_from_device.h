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
};

// A full dump is about 10 KiB. A device that streams without ever sending EOT is cut off
// after this many bytes have been asked for, and the load fails.
inline constexpr std::int64_t kDumpByteBudget = std::int64_t{1} << 20;

// comNumber is the integer of Comtxt (1 for COM1), converted by the window before the call.
LoadOutcome loadFromDevice(const LinkFields& fields, std::int32_t comNumber, LinkWindow& window,
                           TransmitterTable& table);

// The exchange after "Connected to Device ": flush the input, send the dump request, read
// records until EOT. True when EOT ended the dump. Sets no status text.
bool readDump(SerialSession& session, LinkWindow& window, TransmitterTable& table,
              std::int64_t byteBudget = kDumpByteBudget);

}  // namespace telvora::link
