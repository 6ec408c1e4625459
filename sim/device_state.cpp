/*
 * Checks capcodes and pager texts against the limits in device_state.h before they are stored.
 */
#include "sim/device_state.h"

#include <algorithm>

namespace telvora::sim {

bool isValidCapcode(std::string_view capcode) {
    return capcode.size() == kCapcodeLength &&
           std::all_of(capcode.begin(), capcode.end(), [](char c) { return isDigit(static_cast<std::uint8_t>(c)); });
}

bool isValidText(std::string_view text) {
    // Empty text is refused, and the length counts bytes, not characters.
    return !text.empty() && text.size() <= kMaxTextLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return isTextByte(static_cast<std::uint8_t>(c)); });
}

}  // namespace telvora::sim
