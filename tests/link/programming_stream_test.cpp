/*
 * Checks the pure helpers that format programming records. The field builders give fixed-width
 * text, or nothing when a value does not fit. The text and rate helpers apply the disabled rules.
 * The piece lists for transmitter and system records become bytes through lineBytes.
 */
#include "link/programming_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace telvora::link {
namespace {

using namespace std::string_literals;

// An absent field becomes "(none)", so presence and text are checked in one comparison.
std::string textOf(const std::optional<SevenDigitField>& field) { return field ? field->c_str() : "(none)"; }
std::string textOf(const std::optional<RateField>& field) { return field ? field->c_str() : "(none)"; }

TEST(IdField, ZeroPaddedToThreeDigits) {
    EXPECT_STREQ(idField(0).c_str(), "000");
    EXPECT_STREQ(idField(5).c_str(), "005");
    EXPECT_STREQ(idField(17).c_str(), "017");
    EXPECT_STREQ(idField(255).c_str(), "255");
}

TEST(RateField, OneDigitOrNothing) {
    EXPECT_EQ(textOf(rateField(0)), "0");
    EXPECT_EQ(textOf(rateField(1)), "1");
    EXPECT_EQ(textOf(rateField(4)), "4");
    EXPECT_EQ(textOf(rateField(9)), "9");
    EXPECT_EQ(textOf(rateField(10)), "(none)");
    EXPECT_EQ(textOf(rateField(-1)), "(none)");
}

TEST(SevenDigitField, ExactlySevenDigitsOrNothing) {
    EXPECT_EQ(textOf(sevenDigitField(0)), "0000000");
    EXPECT_EQ(textOf(sevenDigitField(42)), "0000042");
    EXPECT_EQ(textOf(sevenDigitField(9'999'999)), "9999999");
    EXPECT_EQ(textOf(sevenDigitField(10'000'000)), "(none)");
    EXPECT_EQ(textOf(sevenDigitField(-1)), "(none)");
    // -4294967295 is 1 modulo 2^32, so a value narrowed to 32 bits before the range test would
    // come out as "0000001".
    EXPECT_EQ(textOf(sevenDigitField(-4'294'967'295LL)), "(none)");
}

struct CapcodeCase {
    const char* capcode;
    const char* field;
};

class CapcodeFieldTest : public ::testing::TestWithParam<CapcodeCase> {};

TEST_P(CapcodeFieldTest, LeadingNumberZeroPadded) {
    EXPECT_EQ(textOf(capcodeField(GetParam().capcode)), GetParam().field);
}

// Only the leading number counts: a leading blank and a plus sign are accepted, reading stops at
// the first non-digit, no digits give 0, and only a negative value yields nothing ("-0" is zero).
INSTANTIATE_TEST_SUITE_P(Capcodes, CapcodeFieldTest,
                         ::testing::Values(CapcodeCase{"", "0000000"}, CapcodeCase{"42", "0000042"},
                                           CapcodeCase{"12ab", "0000012"}, CapcodeCase{"1234567", "1234567"},
                                           CapcodeCase{" 7", "0000007"}, CapcodeCase{"+12", "0000012"},
                                           CapcodeCase{"abc", "0000000"}, CapcodeCase{"-12", "(none)"},
                                           CapcodeCase{"-0", "0000000"}));

// Control means below 0x20 or exactly 0x7F; bytes from 0x80 up pass. The result is a 0-based
// index, and the s literal keeps the embedded NUL so it is found at 1.
TEST(FirstControlCharacter, BytesBelowBlankAndDelete) {
    EXPECT_EQ(firstControlCharacter(""), std::nullopt);
    EXPECT_EQ(firstControlCharacter(" ~\x80\xff"), std::nullopt);
    EXPECT_EQ(firstControlCharacter("\x1f"), 0u);
    EXPECT_EQ(firstControlCharacter("ab\x7f\r"), 2u);
    EXPECT_EQ(firstControlCharacter("a\0b"s), 1u);
}

// Empty text becomes twelve blanks only when disabled. Longer text is cut to 27 characters, as the
// 40-character case shows.
TEST(TextField, CopiesTextOrTwelveBlanksForDisabledEmpty) {
    EXPECT_STREQ(textField("ABC", false).c_str(), "ABC");
    EXPECT_STREQ(textField("ABC", true).c_str(), "ABC");
    EXPECT_STREQ(textField("", true).c_str(), "            ");
    EXPECT_TRUE(textField("", false).empty());
    EXPECT_STREQ(textField("   ", false).c_str(), "   ");  // blanks are text
    EXPECT_STREQ(textField(std::string(40, 'x'), false).c_str(), std::string(27, 'x').c_str());
}

// An enabled rate of 0 goes out as 4; a disabled ID goes out as 0 whatever its rate.
TEST(SentRateCode, UnsetBecomesSlowAndDisabledGoesOutAsZero) {
    EXPECT_EQ(sentRateCode(0, false), 4);
    EXPECT_EQ(sentRateCode(2, false), 2);
    EXPECT_EQ(sentRateCode(3, false), 3);
    EXPECT_EQ(sentRateCode(0, true), 0);
    EXPECT_EQ(sentRateCode(1, true), 0);
}

// The optional fields are dereferenced, so callers pass only values every builder accepts.
TransmitterRecord recordOf(int id, std::int32_t rate, const char* capcode, const char* text) {
    TransmitterRecord record;
    record.id = id;
    record.rateCode = rate;
    record.idField = idField(id);
    record.rateField = *rateField(rate);
    record.capcodeField = *capcodeField(capcode);
    record.textField = textField(text, false);
    return record;
}

// 1 lead byte + 3 ID + 1 separator + 1 rate + 7 capcode + 1 text + 2 closing bytes = 16.
TEST(TransmitterRecordBytes, ShortestRecordIsSixteenBytes) {
    const TransmitterRecord record = recordOf(5, 4, "42", "A");
    EXPECT_EQ(lineBytes(transmitterRecordPieces(record)), "\x01"s "005" "\x02" "4" "0000042" "A" "\x04\r");
}

TEST(TransmitterRecordBytes, TwentyFiveCharacterTextGivesFortyBytes) {
    const TransmitterRecord record = recordOf(255, 1, "1234567", "ABCDEFGHIJKLMNOPQRSTUVWXY");
    const std::string bytes = lineBytes(transmitterRecordPieces(record));
    EXPECT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes, "\x01"s "255" "\x02" "1" "1234567" "ABCDEFGHIJKLMNOPQRSTUVWXY" "\x04\r");
}

// B marks a single byte and T a field text: lead, ID, separator, rate, capcode, text, then the two
// closing bytes.
TEST(TransmitterRecordPieces, ControlBytesGoAsBytesAndFieldsAsTexts) {
    const TransmitterRecord record = recordOf(17, 2, "", "HI");
    const auto pieces = transmitterRecordPieces(record);
    std::string kinds;
    for (const StreamPiece& piece : pieces) kinds += piece.kind == StreamPiece::Kind::Byte ? 'B' : 'T';
    EXPECT_EQ(kinds, "BTBTTTBB");
}

// System ID and fault interval go as raw bytes, not digits, so 255 and 45 become 0xff and 0x2d; 1
// + 1 + 1 + 7 + 7 = 17 bytes.
TEST(SystemRecordBytes, SeventeenBytesWithRawSystemIdAndFaultInterval) {
    const SystemRecord zero{0, 0, *sevenDigitField(0), *sevenDigitField(0)};
    EXPECT_EQ(lineBytes(systemRecordPieces(zero)), "\x05\x00\x00"s "0000000" "0000000");

    const SystemRecord full{255, 45, *sevenDigitField(42), *sevenDigitField(1234567)};
    const std::string bytes = lineBytes(systemRecordPieces(full));
    EXPECT_EQ(bytes.size(), 17u);
    EXPECT_EQ(bytes, "\x05\xff\x2d"s "0000042" "1234567");
}

}  // namespace
}  // namespace telvora::link
