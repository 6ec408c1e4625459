#pragma once
// The virtual device as a child process: starts telvora-sim, waits (bounded) for the line in
// which it names its pseudo-terminal, and stops it again. For the end-to-end suites and the
// line-rate benchmark, which drive the real serial library against it.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
    ~SimDevice();
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    // The slave side, /dev/pts/N: what TARVIKHF32_COM<n> names.
    const std::string& portPath() const { return portPath_; }

private:
    void stop();

    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string portPath_;
};

}  // namespace telvora::link::testing
