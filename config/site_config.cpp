#include "config/site_config.h"

#include <algorithm>
#include <cstdio>

namespace telvora::config {
namespace {

// A value up to this long is shown whole; a longer one is cut to the shorter length.
constexpr std::size_t kQuotedWhole = 40;
constexpr std::size_t kQuotedCut = 32;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A UTF-8 character's bytes from at (a stray continuation byte counts alone).
std::size_t characterLength(std::string_view value, std::size_t at) {
    std::size_t length = 1;
    if (static_cast<unsigned char>(value[at]) >= 0xC0) {
        while (at + length < value.size() && length < 4 &&
               (static_cast<unsigned char>(value[at + length]) & 0xC0) == 0x80) {
            ++length;
        }
    }
    return length;
}

std::string escapedByte(unsigned char byte) {
    if (byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\') return std::string(1, static_cast<char>(byte));
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

}  // namespace

bool isCapcode(std::string_view text) {
    return text.size() == kCapcodeLength && std::all_of(text.begin(), text.end(), isDigit);
}

std::optional<std::string> textProblem(std::string_view text) {
    if (text.empty() || text.size() > kMaxTextLength) {
        return "must be 1 to " + std::to_string(kMaxTextLength) + " characters, got " + std::to_string(text.size());
    }
    if (!std::all_of(text.begin(), text.end(), [](char c) { return isTextByte(static_cast<unsigned char>(c)); })) {
        return "must not hold NUL, EOT (U+0004) or CR";
    }
    return std::nullopt;
}

std::string textToUtf8(std::string_view bytes) {
    std::string utf8;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

std::optional<std::string> utf8ToText(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes.push_back(utf8[i]);
            continue;
        }
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[++i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
    }
    return bytes;
}

std::string shortQuote(std::string_view value) {
    // The shown text is counted as it will print, escapes included, so that a value of
    // control bytes is cut as short as one of letters.
    const auto shownUpTo = [&](std::size_t limit, std::size_t& used) {
        std::string shown;
        used = 0;
        while (used < value.size()) {
            const std::size_t length = characterLength(value, used);
            std::string piece;
            for (std::size_t k = used; k < used + length; ++k) piece += escapedByte(static_cast<unsigned char>(value[k]));
            if (shown.size() + piece.size() > limit) break;
            shown += piece;
            used += length;
        }
        return shown;
    };
    std::size_t used = 0;
    std::string shown = shownUpTo(kQuotedWhole, used);
    if (used == value.size()) return "\"" + shown + "\"";
    shown = shownUpTo(kQuotedCut, used);
    return "\"" + shown + "...\" (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace telvora::config
