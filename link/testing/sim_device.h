#pragma once
// The virtual device as a child process: starts telvora-sim with the device's options, waits
// (bounded) for the line in which it names its pseudo-terminal, and stops it again. For the
// end-to-end suites and the line-rate benchmark, which drive the real serial library against
// it. The process handling is the simulator's own test helper (sim/testing/sim_process.h).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/testing/sim_process.h"

namespace telvora::link::testing {

struct SimDeviceOptions {
    std::filesystem::path executable;                 // telvora-sim
    std::optional<std::filesystem::path> stateFile;   // --state
    std::vector<std::string> faults;                  // one --fault each
    std::uint32_t baud = 0;                           // --baud; 0: bytes pass at once
    std::chrono::milliseconds startTimeout{10'000};   // for the "listening on" line
};

class SimDevice {
public:
    // Throws std::runtime_error when the simulator cannot be started, ends, or stays silent
    // for startTimeout instead of naming its pty.
    explicit SimDevice(const SimDeviceOptions& options);

    // The slave side, /dev/pts/N: what TARVIKHF32_COM<n> names.
    const std::string& portPath() const { return portPath_; }

private:
    sim::testing::SimProcess process_;
    std::string portPath_;
};

}  // namespace telvora::link::testing
