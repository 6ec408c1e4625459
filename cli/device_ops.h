#pragma once
// A load and a send as the window's buttons do them (the same link/ calls, the same bytes),
// on a console: progress on standard error, Ctrl-C between two records, and every outcome
// kept for the command to report.

#include <bitset>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/site_table.h"
#include "config/site_config.h"
#include "link/load_from_device.h"
#include "link/send_to_device.h"
#include "link/serial_service.h"

namespace telvora::cli {

// What a command passes to the device operations.
struct DeviceContext {
    link::SerialService& serial;
    std::ostream& progress;              // standard error
    bool progressIsTerminal = false;
    std::function<bool()> stopRequested;  // Ctrl-C
};

struct LoadReport {
    link::LoadOutcome outcome = link::LoadOutcome::PortError;
    std::int32_t openError = 0;  // PortError: the library's code
    LoadedSite site;             // Received: what the device holds
};

struct SendReport {
    link::SendOutcome outcome = link::SendOutcome::Refused;
    std::int32_t openError = 0;
    std::vector<int> acknowledged;  // IDs, in the order sent
    int refusedId = -1;             // NotAcknowledged: the record the device did not acknowledge
    std::vector<std::string> messages;
};

LoadReport loadDevice(DeviceContext& context, int com);
SendReport sendDevice(DeviceContext& context, int com, const config::SiteConfig& config);

// "000-016, 020, 031-033": IDs as short ranges, for messages.
std::string idRanges(const std::vector<int>& ids);

}  // namespace telvora::cli
