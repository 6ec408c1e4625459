#include "config/site_config.h"

#include <algorithm>
#include <cstdio>

namespace telvora::config {
namespace {

constexpr std::size_t kQuotedBytes = 32;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Cuts before a UTF-8 continuation byte, so a cut never splits a character.
std::size_t cutAt(std::string_view value, std::size_t limit) {
    while (limit > 0 && (static_cast<unsigned char>(value[limit]) & 0xC0) == 0x80) --limit;
    return limit;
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
    const bool cut = value.size() > kQuotedBytes + 8;
    const std::string_view shown = cut ? value.substr(0, cutAt(value, kQuotedBytes)) : value;
    std::string text = "\"";
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    text += cut ? "...\"" : "\"";
    if (cut) text += " (" + std::to_string(value.size()) + " bytes)";
    return text;
}

}  // namespace telvora::config
