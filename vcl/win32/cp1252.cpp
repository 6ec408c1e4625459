/*
 * Converts between the model's code-page-1252 byte strings and the UTF-16 text that the W
 * functions take, always naming code page 1252 rather than the machine's ANSI page. The
 * single-character helpers go through the string functions and give '?' when a conversion yields
 * other than one unit.
 */
#include "vcl/win32/cp1252.h"

#include "vcl/win32/windows_api.h"

namespace vcl::win32 {

std::wstring ToWide(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    // Every byte has a character in 1252 (the five unassigned ones map to U+0081 and the
    // like), so the count stays the same.
    const int written = MultiByteToWideChar(kCodePage, 0, bytes.data(), size, text.data(), size);
    // A failed conversion returns 0, which leaves an empty string rather than a buffer of NULs.
    text.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return text;
}

std::string FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call has no buffer and only measures. WC_NO_BEST_FIT_CHARS with the default '?'
    // turns a missing character into '?' instead of a look-alike.
    const int needed =
        WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, "?", nullptr);
    if (needed <= 0) return {};
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), needed, "?", nullptr);
    return bytes;
}

char CharFromWide(wchar_t ch) {
    const std::string bytes = FromWide(std::wstring_view(&ch, 1));
    return bytes.size() == 1 ? bytes[0] : '?';
}

wchar_t WideFromChar(char ch) {
    const std::wstring text = ToWide(std::string_view(&ch, 1));
    return text.size() == 1 ? text[0] : L'?';
}

}  // namespace vcl::win32
