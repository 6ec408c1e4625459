#include "config/site_config.h"

#include <algorithm>
#include <cstdio>

namespace telvora::config {
namespace {

// A value up to this long is shown whole; a longer one is cut to the shorter length.
constexpr std::size_t kQuotedWhole = 40;
constexpr std::size_t kQuotedCut = 32;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

unsigned char byteAt(std::string_view value, std::size_t at) { return static_cast<unsigned char>(value[at]); }

// The length of the well-formed UTF-8 character at `at`, or 0 for a byte that starts none.
std::size_t characterLength(std::string_view value, std::size_t at) {
    const unsigned char lead = byteAt(value, at);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > value.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byteAt(value, at + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

std::string hexEscape(unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

// The character at `at` as a message shows it, and how many bytes it took. Control characters
// (C0, DEL, and C1, U+0080..U+009F, which some terminals obey as escapes), the quote, the
// backslash and bytes that are not UTF-8 are shown as \xNN; a C1 character by its code,
// which is the byte it stands for in a text of the line.
std::string shownCharacter(std::string_view value, std::size_t at, std::size_t& length) {
    length = characterLength(value, at);
    const unsigned char lead = byteAt(value, at);
    if (length == 0) {
        length = 1;
        return hexEscape(lead);
    }
    if (length == 1) {
        const bool plain = lead >= 0x20 && lead != 0x7F && lead != '"' && lead != '\\';
        return plain ? std::string(1, static_cast<char>(lead)) : hexEscape(lead);
    }
    if (lead == 0xC2 && byteAt(value, at + 1) < 0xA0) return hexEscape(byteAt(value, at + 1));
    return std::string(value.substr(at, length));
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
            std::size_t length = 0;
            const std::string piece = shownCharacter(value, used, length);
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

std::string shortQuoteText(std::string_view bytes) { return shortQuote(textToUtf8(bytes)); }

}  // namespace telvora::config
