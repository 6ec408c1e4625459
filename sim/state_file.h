#pragma once
// The device's memory kept in a JSON file between runs of the simulator:
//
//   {
//     "system_id": 12,                 integer 0..255
//     "fault_interval": 3,             integer 0..255 (hours)
//     "level1": "1234567",             seven digits; "0000000" = unset
//     "level2": "0000000",
//     "transmitters": [                one object per stored ID, in any order, IDs unique
//       {"id": 7, "rate": 2, "capcode": "1234567", "text": "Front door"}
//     ]                                id 0..255, rate 0..9, capcode seven digits,
//   }                                  text 1..25 characters
//
// Every key may be left out (the empty device's value is taken); unknown keys are errors,
// so that a misspelt key is not silently ignored. Texts are bytes on the line; in the file
// each byte is the character of the same code (U+0000..U+00FF), so any byte survives.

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

// Throws StateFileError naming the offending value, e.g. "transmitters[2].capcode: ...".
DeviceState parseState(std::string_view json);
std::string formatState(const DeviceState& state);

// A missing file gives the empty device; an unreadable or invalid one throws
// StateFileError with the path in its message.
DeviceState loadStateFile(const std::filesystem::path& path);

// Replaces the file as a whole: writes a temporary file beside it, flushes it to disk and
// renames it over the old one, so a reader sees the old or the new state, never a mix.
// Throws StateFileError when any step fails; the old file is then left as it was.
void saveStateFile(const std::filesystem::path& path, const DeviceState& state);

}  // namespace telvora::sim
