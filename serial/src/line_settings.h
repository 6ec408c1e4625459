#pragma once
// Line settings and the decoding of the integer codes that SerialOpen and SerialSetLine take.
// Pure logic: no OS calls, so the tables below are tested directly.

#include <cstdint>
#include <optional>
#include <string>

namespace tarvikhf32 {

enum class Parity { None, Odd, Even };

struct LineSettings {
    std::int32_t baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool rtsCts = false;   // hardware flow control
    bool xonXoff = false;  // software flow control
    bool raiseDtrRts = true;

    // For the trace: "9600 8N1, flow none, DTR/RTS up".
    std::string describe() const;

    bool operator==(const LineSettings&) const = default;
};

inline constexpr std::int32_t kDefaultBaud = 9600;

// True for the rates the library can set: 110 ... 115200 as listed in the header.
bool isSupportedBaud(std::int32_t rate);

// SerialOpen's rate code (the rate's leading digits, 0 = configuredDefault); nullopt when the
// code names no rate.
std::optional<std::int32_t> baudFromOpenCode(std::int32_t code, std::int32_t configuredDefault);

// SerialSetLine's five arguments; nullopt when any of them is outside its range.
std::optional<LineSettings> decodeSetLine(std::int32_t speed, std::int32_t parity, std::int32_t data,
                                          std::int32_t stop, std::int32_t control);

}  // namespace tarvikhf32
