#pragma once
// telvora-sim's command line. Kept apart from main() so the option and fault syntax can be
// checked without starting a device.

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/device_pump.h"
#include "sim/fault_options.h"

namespace telvora::sim {

struct SimOptions {
    std::optional<std::filesystem::path> statePath;
    std::optional<std::filesystem::path> linkPath;
    PumpSettings pump;
    FaultOptions faults;
    bool help = false;
    bool version = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// args excludes the program name. Options take their value as the next argument or after
// '=' ("--baud 9600", "--baud=9600"). Throws UsageError with a one-line reason.
SimOptions parseCommandLine(std::span<const std::string_view> args);

// One --fault value: NAME or NAME=NUMBER (see usageText()). Throws UsageError.
void addFault(std::string_view option, FaultOptions& faults);

std::string usageText();

}  // namespace telvora::sim
