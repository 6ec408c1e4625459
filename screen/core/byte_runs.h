#pragma once
// Finding runs of bytes that SCR_WRITE stores unchanged, so they can be copied in one go.
// Only four byte values act on the cursor instead of being stored.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarviksc32 {

inline constexpr unsigned char byte_backspace = 8;
inline constexpr unsigned char byte_line_feed = 10;
inline constexpr unsigned char byte_carriage_return = 13;
inline constexpr unsigned char byte_delete = 127;

constexpr bool is_stored_byte(unsigned char byte) {
    return byte != byte_backspace && byte != byte_line_feed && byte != byte_carriage_return &&
           byte != byte_delete;
}

// Number of leading bytes of bytes[0 .. limit) that are stored. Plain text is scanned 16
// bytes at a time where SSE2 is there (every x86-64), else 8 at a time in a word, where a
// word is looked at byte by byte only when it holds a byte below 14 or a 127.
inline std::size_t stored_run_length(const unsigned char* bytes, std::size_t limit) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i backspace = _mm_set1_epi8(static_cast<char>(byte_backspace));
    const __m128i line_feed = _mm_set1_epi8(static_cast<char>(byte_line_feed));
    const __m128i carriage_return = _mm_set1_epi8(static_cast<char>(byte_carriage_return));
    const __m128i del = _mm_set1_epi8(static_cast<char>(byte_delete));
    for (; i + 16 <= limit; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, backspace), _mm_cmpeq_epi8(chunk, line_feed)),
                                          _mm_or_si128(_mm_cmpeq_epi8(chunk, carriage_return), _mm_cmpeq_epi8(chunk, del)));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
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
