#pragma once
// The device's memory kept between runs of the simulator, in the configuration file format
// that telvora-cli reads and writes (config/, docs/config-format.md): a backup made by the
// CLI seeds the simulator, and a state file can be sent to a device. Unversioned state files
// of older simulators are read as well; the next save writes the current version.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/device_state.h"

namespace telvora::sim {

class StateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws StateFileError naming every offending value, one a line, e.g.
// "transmitters[2].capcode: must be seven digits, got \"42\"".
DeviceState parseState(std::string_view json);
std::string formatState(const DeviceState& state);

// A missing file gives the empty device; an unreadable or invalid one throws
// StateFileError, each of its lines led by "state file <path>: ".
DeviceState loadStateFile(const std::filesystem::path& path);

// Replaces the file as a whole: writes a temporary file beside it and renames it over the
// old one, so a reader sees the old or the new state, never a mix. A path that is a symbolic
// link is written through to its target. Throws StateFileError when any step fails; the old
// file is then left as it was.
void saveStateFile(const std::filesystem::path& path, const DeviceState& state);

// Removes the temporary files that saves of a killed simulator left beside path (only stale
// ones: not a save that another simulator on the same file has in progress). Returns how many.
int removeStaleSaves(const std::filesystem::path& path);

}  // namespace telvora::sim
