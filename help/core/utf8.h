// UTF-8 well-formedness, as the help file format requires it.
#pragma once

#include <string_view>

namespace telvora::help {

// True when text is well-formed UTF-8: no stray continuation bytes, no truncated or
// overlong sequences, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace telvora::help
