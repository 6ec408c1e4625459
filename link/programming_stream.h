#pragma once
// The programming stream, program to device: the working fields of a transmitter record,
// the two record kinds, and the order in which their pieces go to the serial service.
// Pure functions: no serial calls, no window.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/transmitter_table.h"

namespace telvora::link {

// Working buffers, sized with room for the NUL: 4, 2, 10 and 28 bytes.
using IdField = FixedText<3>;
using RateField = FixedText<1>;
using SevenDigitField = FixedText<9>;  // always exactly seven digits once formed
using TextField = FixedText<27>;       // 1 to 25 characters once formed

inline constexpr std::int64_t kSevenDigitMax = 9'999'999;
inline constexpr std::int32_t kRawByteMax = 255;

// "%03u" of a transmitter ID, 0..255.
IdField idField(int id);
// The rate code as one decimal digit; nothing for a code outside 0..9, which has no
// one-character field.
std::optional<RateField> rateField(std::int32_t rateCode);
// "%07u" of value; nothing when value is negative or above 9,999,999, where the printed
// number would not be exactly seven digits.
std::optional<SevenDigitField> sevenDigitField(std::int64_t value);
// The seven-digit field of a capcode text's leading number (see readDecimalField).
std::optional<SevenDigitField> capcodeField(std::string_view capcode);
// A copy of the pager text; twelve blanks for a disabled ID whose text is empty. An empty
// result means the ID has nothing to send.
TextField textField(std::string_view pagerText, bool disabled);
// Where a text first holds a byte that may not go on the line inside a record: a control
// character, 0x00 to 0x1F or 0x7F. The protocol's own bytes (SOH, STX, EOT, CR; ETX, ENQ,
// ACK, NAK) are among them and would break the record's framing, and a pager or display has
// no use for the others. Bytes from 0x80 on are characters of the code page and may go.
// Nothing when every byte may go.
std::optional<std::size_t> firstControlCharacter(std::string_view text);
// The rate code a sent record carries, which the table keeps afterwards: an unset code
// becomes slow (4), and a disabled ID always goes out with 0.
std::int32_t sentRateCode(std::int32_t rateCode, bool disabled);

struct TransmitterRecord {
    int id = 0;
    std::int32_t rateCode = 0;  // as sentRateCode gives it
    IdField idField;
    RateField rateField;
    SevenDigitField capcodeField;
    TextField textField;
};

struct SystemRecord {
    std::int32_t systemId = 0;       // 0..255, one raw byte
    std::int32_t faultInterval = 0;  // 0..255, one raw byte, hours
    SevenDigitField level1;
    SevenDigitField level2;
};

// One hand-over to the serial service: a byte for SerialPutByte or a text for SerialPutString.
// A text piece points into the record it was made from.
struct StreamPiece {
    enum class Kind { Byte, Text };
    Kind kind = Kind::Byte;
    std::int32_t byte = 0;
    const char* text = nullptr;

    static StreamPiece ofByte(std::int32_t value) { return {Kind::Byte, value, nullptr}; }
    static StreamPiece ofText(const char* value) { return {Kind::Text, 0, value}; }
};

// SOH, ID, STX, rate, capcode, text, EOT, CR: the eight calls of one transmitter record.
std::array<StreamPiece, 8> transmitterRecordPieces(const TransmitterRecord& record);
std::array<StreamPiece, 8> transmitterRecordPieces(TransmitterRecord&&) = delete;
// ENQ, System ID, fault interval, Level 1, Level 2.
std::array<StreamPiece, 5> systemRecordPieces(const SystemRecord& record);
std::array<StreamPiece, 5> systemRecordPieces(SystemRecord&&) = delete;

// The bytes the pieces put on the line: a byte piece's low eight bits, a text's characters.
std::string lineBytes(std::span<const StreamPiece> pieces);

}  // namespace telvora::link
