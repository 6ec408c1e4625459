#pragma once
// The dump stream the device sends in answer to a dump request.

#include <cstdint>
#include <vector>

#include "sim/device_state.h"
#include "sim/fault_options.h"

namespace telvora::sim {

// Appends the whole dump to out:
//   ENQ, System ID byte, fault byte, Level 1 (7 chars), Level 2 (7 chars),
//   then per stored ID in ascending order: SOH, ID (3 digits), rate (1 digit),
//   capcode (7 chars), text, CR;
//   then EOT.
// The CR after each text is where the program's string receive ends the text. The dump
// faults of `faults` change the stream as documented in FaultOptions.
void appendDump(const DeviceState& state, const FaultOptions& faults, std::vector<std::uint8_t>& out);

}  // namespace telvora::sim
