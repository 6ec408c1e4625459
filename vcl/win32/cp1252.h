#pragma once
// The model holds texts as bytes of code page 1252, as the table and the device keep them.
// The binding talks to the windows in UTF-16 (the W functions), converting with that code
// page explicitly, so a machine whose ANSI code page is another one still shows and stores
// the same bytes.

#include <string>
#include <string_view>

namespace vcl::win32 {

inline constexpr unsigned kCodePage = 1252;

std::wstring ToWide(std::string_view bytes);
// A character that code page 1252 lacks becomes '?'.
std::string FromWide(std::wstring_view text);
char CharFromWide(wchar_t ch);
wchar_t WideFromChar(char ch);

}  // namespace vcl::win32
