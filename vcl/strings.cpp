/*
 * Integer parsing, formatting and trimming. StrToInt wraps TryStrToInt and turns its nullopt into
 * EConvertError.
 */
#include "vcl/strings.h"

#include <limits>

#include "vcl/exception.h"

namespace vcl {

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // An empty text or a lone sign has no digits.
    if (pos == text.size()) return std::nullopt;

    // Accumulate as a negative number so that the most negative value fits as well.
    constexpr long long lowest = std::numeric_limits<std::int32_t>::min();
    // Example "-2147483648": value reaches exactly lowest, is kept because the sign is negative,
    // and fits.
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        // Checking after each digit keeps long long from overflowing on long strings of digits.
        if (value < lowest) return std::nullopt;
    }
    if (!negative) {
        value = -value;
        // Example "2147483648": the accumulated -2147483648 negates to 2147483648, which is above
        // the maximum, so the result is nullopt.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = TryStrToInt(text)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string Trim(std::string_view text) {
    // Comparing as unsigned keeps bytes from 128 to 255 from counting as control characters.
    auto isBlankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankOrControl(text[first])) ++first;
    while (last > first && isBlankOrControl(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace vcl
