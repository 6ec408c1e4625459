#pragma once
// The program's only copy of the per-transmitter configuration: four columns indexed by
// transmitter ID. Shared by the record editor (which the user edits) and the device link
// (which loads and sends it), and free of any GUI or OS dependency.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telvora {

inline constexpr int kTransmitterCount = 256;

// Rate codes as the device knows them.
inline constexpr std::int32_t kRateNotSet = 0;
inline constexpr std::int32_t kRateFast = 1;
inline constexpr std::int32_t kRateMedium = 2;
inline constexpr std::int32_t kRateSlow = 4;

constexpr bool isTransmitterId(long long id) { return id >= 0 && id < kTransmitterCount; }

// A NUL-terminated text in a buffer of Capacity characters plus the NUL. Every write is a
// bounded copy: text beyond Capacity is cut, and the NUL is always in place.
template <std::size_t Capacity>
class FixedText {
public:
    static constexpr std::size_t capacity = Capacity;

    const char* c_str() const { return bytes_.data(); }
    std::string_view view() const { return std::string_view(bytes_.data()); }
    bool empty() const { return bytes_[0] == '\0'; }

    // Copies text up to its first NUL or Capacity characters, whichever comes first.
    void assign(std::string_view text) {
        std::size_t n = 0;
        while (n < text.size() && n < Capacity && text[n] != '\0') {
            bytes_[n] = text[n];
            ++n;
        }
        bytes_[n] = '\0';
    }

private:
    std::array<char, Capacity + 1> bytes_{};
};

using Capcode = FixedText<7>;     // 8-byte buffer
using PagerText = FixedText<25>;  // 26-byte buffer

// Row i is transmitter ID i. Callers index with IDs checked by isTransmitterId.
struct TransmitterTable {
    std::array<std::int32_t, kTransmitterCount> RateCode{};
    std::array<std::int32_t, kTransmitterCount> DisabledFlag{};
    std::array<telvora::Capcode, kTransmitterCount> Capcode{};
    std::array<telvora::PagerText, kTransmitterCount> PagerText{};
};

}  // namespace telvora
