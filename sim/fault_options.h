#pragma once
// Misbehaviour the virtual device can be told to show, so that the program's handling of a
// faulty device can be tried. All faults are independent and off by default.

#include <bitset>
#include <cstddef>
#include <optional>

#include "sim/device_state.h"

namespace telvora::sim {

struct FaultOptions {
    // The device hears nothing and says nothing, like an unplugged line: every byte is
    // ignored and the state never changes.
    bool silent = false;

    // The handshake is answered with "READY" and a NUL instead of "READY" and a CR.
    bool readyNul = false;

    // Well-formed programming records of these IDs are answered with NAK and not stored.
    std::bitset<kTransmitterCount> nakIds;

    // The dump stops after this many transmitter records: no further record and no EOT.
    std::optional<std::size_t> stopDumpAfter;

    // CR LF after every record of the dump, before the next lead byte (and before EOT).
    bool dumpNoise = false;

    // Texts in the dump are lengthened to kLongTextLength characters: for every record,
    // or only for the ID in longTextId.
    bool longTextAll = false;
    std::optional<int> longTextId;

    // Two transmitter records whose ID field is out of range: "300" before the first
    // stored record and "-12" after the last one.
    bool badIds = false;
};

inline constexpr std::size_t kLongTextLength = 30;
inline constexpr char kLongTextFiller = '*';  // appended to the stored text up to kLongTextLength

}  // namespace telvora::sim
