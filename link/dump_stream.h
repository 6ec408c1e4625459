#pragma once
// The dump stream, device to program: its receive buffers and what its fields become in the
// window. Pure functions: no serial calls.

#include <array>
#include <cstdint>
#include <string>

#include "model/transmitter_table.h"

namespace telvora::link {

inline constexpr std::int32_t kIdFieldLength = 3;
inline constexpr std::int32_t kRateFieldLength = 1;
inline constexpr std::int32_t kCapcodeFieldLength = 7;
// The text is asked for with room for 25 characters and the NUL, into a larger buffer.
inline constexpr std::int32_t kTextRequestSize = 26;
inline constexpr std::size_t kTextBufferSize = 28;

// Seven received capcode bytes and a NUL after them.
using CapcodeBuffer = std::array<char, kCapcodeFieldLength + 1>;

// The receive buffers of one transmitter record, exactly as the bytes came.
struct ReceivedTransmitterRecord {
    std::array<char, kIdFieldLength> id{};
    std::array<char, kRateFieldLength> rate{};
    CapcodeBuffer capcode{};
    std::array<char, kTextBufferSize> text{};  // NUL-terminated by the string receive
};

// What a Level box shows for a received capcode: the seven characters when all seven are
// ASCII digits and they are not "0000000", otherwise the empty text.
std::string levelBoxText(const CapcodeBuffer& capcode);

// Writes the record into row ID (the ID field read as a decimal number): RateCode from the
// rate field, Capcode and PagerText as bounded copies (a text beyond 25 characters is cut),
// and DisabledFlag: 1 when the rate reads 0 (how the device holds a disabled transmitter),
// 0 for any other rate. An ID outside 0..255 is stored nowhere; returns whether stored.
bool storeTransmitterRecord(TransmitterTable& table, const ReceivedTransmitterRecord& record);

}  // namespace telvora::link
