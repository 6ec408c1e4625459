#pragma once
// What the virtual device remembers: one entry per transmitter ID plus the system-wide
// settings. Every writer keeps the invariants below; isValid* tell whether a value may be
// stored (used by the programming-record parser and the state-file loader alike).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/protocol_bytes.h"

namespace telvora::sim {

inline constexpr int kTransmitterCount = 256;      // IDs 0..255
inline constexpr std::size_t kCapcodeLength = 7;   // exactly seven ASCII digits
inline constexpr std::size_t kMaxTextLength = 25;  // pager text, 1..25 bytes
inline constexpr int kMaxRate = 9;                 // the rate travels as one ASCII digit
inline constexpr std::string_view kUnsetLevel = "0000000";

struct TransmitterEntry {
    bool present = false;  // false: the device holds no record for this ID
    int rate = 0;          // 0..9; the program sends 4 slow, 2 medium, 1 fast, 0 disabled
    std::string capcode;   // kCapcodeLength ASCII digits when present
    std::string text;      // 1..kMaxTextLength bytes when present, see isValidText

    bool operator==(const TransmitterEntry&) const = default;
};

struct DeviceState {
    std::uint8_t systemId = 0;
    std::uint8_t faultInterval = 0;  // hours; stored as received, no range check
    std::string level1{kUnsetLevel};
    std::string level2{kUnsetLevel};
    std::array<TransmitterEntry, kTransmitterCount> transmitters{};

    bool operator==(const DeviceState&) const = default;
};

constexpr bool isDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Seven ASCII digits: a transmitter capcode or a Level 1 / Level 2 capcode.
bool isValidCapcode(std::string_view capcode);

// A byte that may stand in a pager text. NUL cannot come through the program's serial
// library, EOT would end the text of a programming record and CR would end the text in
// the dump, so those three never do; every other byte value is kept as it came.
constexpr bool isTextByte(std::uint8_t byte) { return byte != kNul && byte != kEot && byte != kCr; }

// 1..kMaxTextLength text bytes.
bool isValidText(std::string_view text);

}  // namespace telvora::sim
