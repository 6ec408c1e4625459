#pragma once
// Control bytes of the device protocol, in both directions.

#include <cstdint>

namespace telvora::link {

inline constexpr std::uint8_t kSOH = 1;  // transmitter record
inline constexpr std::uint8_t kSTX = 2;  // start of a transmitter record's data (programming stream)
inline constexpr std::uint8_t kETX = 3;  // dump request
inline constexpr std::uint8_t kEOT = 4;  // end of the dump; end of a transmitter record's text
inline constexpr std::uint8_t kENQ = 5;  // system record
inline constexpr std::uint8_t kACK = 6;  // the device accepted a record
inline constexpr std::uint8_t kCR = 13;  // handshake probe; last byte of a transmitter record

}  // namespace telvora::link
