/*
 * Turns SimDeviceOptions into a command line, starts the simulator through SimProcess in the
 * member initializer, then blocks until the process names its port or startTimeout passes, and
 * keeps that path.
 */
#include "link/testing/sim_device.h"

#include <stdexcept>
#include <utility>

namespace telvora::link::testing {
namespace {

sim::testing::SimProcessOptions processOptions(const SimDeviceOptions& options) {
    std::vector<std::string> args;
    // Each option becomes a flag and value pair; an absent state file or baud 0 adds nothing, e.g.
    // baud 9600 adds --baud 9600.
    if (options.stateFile) args.insert(args.end(), {"--state", options.stateFile->string()});
    if (options.baud != 0) args.insert(args.end(), {"--baud", std::to_string(options.baud)});
    for (const std::string& fault : options.faults) args.insert(args.end(), {"--fault", fault});
    return {.executable = options.executable, .arguments = std::move(args), .captureErrors = false};
}

}  // namespace

SimDevice::SimDevice(const SimDeviceOptions& options) : process_(processOptions(options)) {
    std::optional<std::string> port = process_.waitForPort(options.startTimeout);
    if (!port) {
        throw std::runtime_error("telvora-sim did not name its pty; it wrote \"" + process_.firstOutput() + "\"");
    }
    portPath_ = std::move(*port);
}

}  // namespace telvora::link::testing
