#pragma once
// Readers for the two records of the programming stream, fed one byte at a time after
// their lead byte. Both keep only fixed-size fields, whatever arrives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/device_state.h"

namespace telvora::sim {

enum class ReadProgress { NeedMore, Complete };

struct ProgrammedTransmitter {
    int id = 0;
    TransmitterEntry entry;
};

// A transmitter record after its SOH: 3 ID digits (000..255), STX, 1 rate digit, 7 capcode
// digits, 1..25 text bytes, EOT, CR. The first CR after the SOH always closes the record,
// well-formed or not: a record that went wrong is still read up to its CR, so the device
// answers every record exactly once, at its CR. The fields are read by count, so a
// capcode digit too many becomes the first text byte.
class TransmitterRecordReader {
public:
    ReadProgress feed(std::uint8_t byte);
    // After Complete: the record, or nothing when it was malformed.
    std::optional<ProgrammedTransmitter> result() const;

private:
    void takeFieldByte(std::uint8_t byte);

    static constexpr std::size_t kIdDigits = 3;
    static constexpr std::size_t kStxAt = 3;
    static constexpr std::size_t kRateAt = 4;
    static constexpr std::size_t kCapcodeAt = 5;
    static constexpr std::size_t kTextAt = kCapcodeAt + kCapcodeLength;

    std::size_t position_ = 0;  // bytes taken so far, counted up to kTextAt only
    bool malformed_ = false;
    bool textEnded_ = false;  // EOT seen
    std::array<char, kIdDigits> id_{};
    char rate_ = '0';
    std::array<char, kCapcodeLength> capcode_{};
    std::array<char, kMaxTextLength> text_{};
    std::size_t textLength_ = 0;
};

// A system record after its ENQ: System ID byte, fault byte (both raw, any value), then
// 7 + 7 Level capcode digits. Read strictly by count: it ends after its 16th byte.
class SystemRecordReader {
public:
    static constexpr std::size_t kLength = 16;

    ReadProgress feed(std::uint8_t byte);
    struct Settings {
        std::uint8_t systemId = 0;
        std::uint8_t faultInterval = 0;
        std::string level1;
        std::string level2;
    };
    // After Complete: the settings, or nothing when a Level capcode is not seven digits.
    std::optional<Settings> result() const;

private:
    std::array<std::uint8_t, kLength> bytes_{};
    std::size_t count_ = 0;
};

}  // namespace telvora::sim
