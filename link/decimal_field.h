#pragma once
// Reading a decimal number out of a fixed-width protocol field or a capcode text.

#include <cstdint>
#include <string_view>

namespace telvora::link {

// Leading white space is skipped, one optional sign is taken, then digits up to the first
// other character or the end of the field; no digits give 0. A value beyond the int64 range
// saturates at its limit instead of overflowing. Never reads outside `field`.
std::int64_t readDecimalField(std::string_view field);

}  // namespace telvora::link
