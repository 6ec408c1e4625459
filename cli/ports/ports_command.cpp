/*
 * Gathers COM1 to kComCount and the machine's serial devices, then prints the listing; resolve
 * follows links with filesystem::canonical and falls back to the unchanged path when that fails.
 */
#include "cli/ports/ports_command.h"

#include <filesystem>

#include "cli/exit_codes.h"
#include "cli/ports/port_listing.h"

namespace telvora::cli {

int runPorts(Streams& streams) {
    std::vector<ComMapping> coms;
    for (int com = 1; com <= kComCount; ++com) coms.push_back(comMapping(com));
    const std::vector<SerialDevice> devices = platformDeviceDatabase()->serialDevices();
    const auto resolve = [](const std::string& path) {
        std::error_code error;
        const std::filesystem::path real = std::filesystem::canonical(path, error);
        return error ? path : real.string();
    };
    streams.out << portListing(coms, devices, platformAccessCheck(), resolve);
    return kExitOk;
}

}  // namespace telvora::cli
