/*
 * Parses the leading decimal integer of a bounded field without reading past its end, and clamps
 * instead of overflowing.
 */
#include "link/decimal_field.h"

#include <limits>

namespace telvora::link {
namespace {

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int64_t readDecimalField(std::string_view field) {
    std::size_t at = 0;
    while (at < field.size() && isWhiteSpace(field[at])) ++at;

    bool negative = false;
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
        negative = field[at] == '-';
        ++at;
    }

    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t magnitude = 0;
    for (; at < field.size() && isDigit(field[at]); ++at) {
        const int digit = field[at] - '0';
        // Worked example: magnitude 922337203685477580 with digit 8 exceeds (limit-8)/10 =
        // 922337203685477579, so it clamps. Once the limit is reached, it stays there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // The most negative result is -INT64_MAX, so negating never overflows.
    return negative ? -magnitude : magnitude;
}

}  // namespace telvora::link
