/*
 * Turns the values of one transmitter table entry into the fixed-width decimal fields of the
 * programming stream, and lays out each record as the byte and text pieces the serial service
 * receives. The range-checked builders return nothing instead of a field that would print wider
 * than its width. Planning code can then report the value rather than send it. The piece arrays
 * only point into their record, and lineBytes flattens them to the exact bytes on the line.
 */
#include "link/programming_stream.h"

#include <cstdio>

#include "link/control_bytes.h"
#include "link/decimal_field.h"

namespace telvora::link {
namespace {

// Prints value with at least width digits and fills the rest with leading zeros, so 42 with width
// 3 gives "042". snprintf cuts a longer number to Capacity characters, which is why callers check
// the range first.
template <std::size_t Capacity>
FixedText<Capacity> zeroPadded(std::uint32_t value, int width) {
    char printed[Capacity + 1];
    std::snprintf(printed, sizeof printed, "%0*u", width, static_cast<unsigned>(value));
    FixedText<Capacity> field;
    field.assign(printed);
    return field;
}

}  // namespace

IdField idField(int id) { return zeroPadded<IdField::capacity>(static_cast<std::uint32_t>(id), 3); }

std::optional<RateField> rateField(std::int32_t rateCode) {
    // A code of 10 or more would print two characters into a one-character field, so it yields
    // nothing.
    if (rateCode < 0 || rateCode > 9) return std::nullopt;
    return zeroPadded<RateField::capacity>(static_cast<std::uint32_t>(rateCode), 1);
}

std::optional<SevenDigitField> sevenDigitField(std::int64_t value) {
    if (value < 0 || value > kSevenDigitMax) return std::nullopt;
    return zeroPadded<SevenDigitField::capacity>(static_cast<std::uint32_t>(value), 7);
}

std::optional<SevenDigitField> capcodeField(std::string_view capcode) {
    return sevenDigitField(readDecimalField(capcode));
}

TextField textField(std::string_view pagerText, bool disabled) {
    TextField field;
    // A disabled ID with empty text still gets a record, made of twelve blanks. An enabled ID with
    // empty text stays empty, and the caller skips it.
    field.assign(pagerText.empty() && disabled ? std::string_view("            ") : pagerText);
    return field;
}

std::optional<std::size_t> firstControlCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // The cast to unsigned char keeps bytes from 0x80 up from reading as negative, so they
        // pass.
        if (byte < 0x20 || byte == 0x7F) return at;
    }
    return std::nullopt;
}

std::int32_t sentRateCode(std::int32_t rateCode, bool disabled) {
    if (disabled) return kRateNotSet;
    // A disabled ID ignores its stored code. Only the unset code is replaced; any other code, even
    // one out of range, passes on for rateField to reject.
    return rateCode == kRateNotSet ? kRateSlow : rateCode;
}

std::array<StreamPiece, 8> transmitterRecordPieces(const TransmitterRecord& record) {
    return {StreamPiece::ofByte(kSOH),
            StreamPiece::ofText(record.idField.c_str()),
            StreamPiece::ofByte(kSTX),
            StreamPiece::ofText(record.rateField.c_str()),
            StreamPiece::ofText(record.capcodeField.c_str()),
            StreamPiece::ofText(record.textField.c_str()),
            StreamPiece::ofByte(kEOT),
            StreamPiece::ofByte(kCR)};
}

std::array<StreamPiece, 5> systemRecordPieces(const SystemRecord& record) {
    return {StreamPiece::ofByte(kENQ), StreamPiece::ofByte(record.systemId), StreamPiece::ofByte(record.faultInterval),
            StreamPiece::ofText(record.level1.c_str()), StreamPiece::ofText(record.level2.c_str())};
}

std::string lineBytes(std::span<const StreamPiece> pieces) {
    std::string bytes;
    for (const StreamPiece& piece : pieces) {
        if (piece.kind == StreamPiece::Kind::Byte) {
            // Only the low eight bits go out, so a piece byte of 0x141 becomes 0x41.
            bytes.push_back(static_cast<char>(piece.byte & 0xff));
        } else {
            bytes += piece.text;
        }
    }
    return bytes;
}

}  // namespace telvora::link
