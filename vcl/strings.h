#pragma once
// String conversions of the class library.
//
// StrToInt is strict. An integer text is, with nothing before or after it:
//   an optional sign ('+' or '-'), then one or more decimal digits ('0'..'9'),
// whose value lies within the signed 32-bit range. Blanks anywhere, hexadecimal forms,
// thousands separators and an empty text are not integers. Anything else raises
// EConvertError "'<text>' is not a valid integer value".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

std::int32_t StrToInt(std::string_view text);
// The same rule without raising: nullopt for a text StrToInt would refuse.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

std::string IntToStr(long long value);

// Removes every leading and trailing character whose code is 32 (blank) or below. Codes are
// taken unsigned, so characters of code 128 and above are ordinary characters and stay.
std::string Trim(std::string_view text);

}  // namespace vcl
