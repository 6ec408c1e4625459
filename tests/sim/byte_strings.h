#pragma once
// Protocol bytes written as strings in tests: "\x01" "007" "\x02" ... reads like the line.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::sim::test {

inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string asString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A programming record as the program sends it.
inline std::string programmingRecord(std::string_view id, std::string_view rate, std::string_view capcode,
                                     std::string_view text) {
    return "\x01" + std::string(id) + "\x02" + std::string(rate) + std::string(capcode) + std::string(text) +
           "\x04\r";
}

// A transmitter record as the device dumps it.
inline std::string dumpRecord(std::string_view id, char rate, std::string_view capcode, std::string_view text) {
    return "\x01" + std::string(id) + rate + std::string(capcode) + std::string(text) + "\r";
}

}  // namespace telvora::sim::test
