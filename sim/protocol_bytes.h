#pragma once
// Control bytes of the device protocol, as they travel on the serial line.

#include <cstdint>

namespace telvora::sim {

inline constexpr std::uint8_t kNul = 0;
inline constexpr std::uint8_t kSoh = 1;   // starts a transmitter record (both directions)
inline constexpr std::uint8_t kStx = 2;   // separates ID and rate in a programming record
inline constexpr std::uint8_t kEtx = 3;   // dump request
inline constexpr std::uint8_t kEot = 4;   // ends a dump, and the text of a programming record
inline constexpr std::uint8_t kEnq = 5;   // starts a system record (both directions)
inline constexpr std::uint8_t kAck = 6;   // programming record stored
inline constexpr std::uint8_t kLf = 10;
inline constexpr std::uint8_t kCr = 13;   // handshake; ends a programming record and a dump text
inline constexpr std::uint8_t kNak = 21;  // programming record refused

}  // namespace telvora::sim
