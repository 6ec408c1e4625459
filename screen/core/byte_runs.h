#pragma once
// Finding runs of bytes that SCR_WRITE stores unchanged, so they can be copied in one go.
// Only four byte values act on the cursor instead of being stored.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarviksc32 {

inline constexpr unsigned char byte_backspace = 8;
inline constexpr unsigned char byte_line_feed = 10;
inline constexpr unsigned char byte_carriage_return = 13;
inline constexpr unsigned char byte_delete = 127;

constexpr bool is_stored_byte(unsigned char byte) {
    return byte != byte_backspace && byte != byte_line_feed && byte != byte_carriage_return &&
           byte != byte_delete;
}

// Number of leading bytes of bytes[0 .. limit) that are stored, scanning eight at a time:
// a word is looked at byte by byte only when it holds a byte below 14 or a 127, which
// plain text never does.
inline std::size_t stored_run_length(const unsigned char* bytes, std::size_t limit) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= limit; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        const std::uint64_t below_14 = (word - ones * 14) & ~word & high_bits;
        const std::uint64_t x127 = word ^ (ones * byte_delete);
        const std::uint64_t is_127 = (x127 - ones) & ~x127 & high_bits;
        if ((below_14 | is_127) != 0) {
            for (std::size_t j = i; j < i + 8; ++j) {
                if (!is_stored_byte(bytes[j])) {
                    return j;
                }
            }
        }
    }
    while (i < limit && is_stored_byte(bytes[i])) {
        ++i;
    }
    return i;
}

}  // namespace tarviksc32
