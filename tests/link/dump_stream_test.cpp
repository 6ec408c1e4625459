/*
 * Tests two steps of reading a dump from the device. levelBoxText shows a seven-byte capcode only
 * when all seven bytes are digits and not all zeros. storeTransmitterRecord puts one received
 * record into the TransmitterTable row its id names. The store cases check that only that row
 * changes, that an id outside the table stores nothing and returns false, and how the rate,
 * capcode and text are converted.
 */
#include "link/dump_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace telvora::link {
namespace {

using namespace std::string_view_literals;

// Copies at most kCapcodeFieldLength bytes and leaves the rest zero, so a shorter input ends in
// NULs.
CapcodeBuffer capcodeOf(std::string_view seven) {
    CapcodeBuffer buffer{};
    std::copy_n(seven.begin(), std::min<std::size_t>(seven.size(), kCapcodeFieldLength), buffer.begin());
    return buffer;
}

TEST(LevelBoxText, SevenDigitsShownOtherwiseEmpty) {
    EXPECT_EQ(levelBoxText(capcodeOf("1234567")), "1234567");
    EXPECT_EQ(levelBoxText(capcodeOf("0000001")), "0000001");
    EXPECT_EQ(levelBoxText(capcodeOf("0000000")), "");
    EXPECT_EQ(levelBoxText(capcodeOf("12a4567")), "");
    EXPECT_EQ(levelBoxText(capcodeOf(" 123456")), "");
    EXPECT_EQ(levelBoxText(capcodeOf("123456\0"sv)), "");
    EXPECT_EQ(levelBoxText(capcodeOf("/:12345")), "");  // the neighbours of '0' and '9'
}

// Exactly kIdFieldLength bytes of id are copied, so every id passed must be at least that long.
// Only the first rate byte is set, and the text is copied up to kTextBufferSize - 1 bytes.
ReceivedTransmitterRecord received(std::string_view id, char rate, std::string_view capcode, std::string_view text) {
    ReceivedTransmitterRecord record;
    std::copy_n(id.begin(), kIdFieldLength, record.id.begin());
    record.rate[0] = rate;
    record.capcode = capcodeOf(capcode);
    std::copy_n(text.begin(), std::min(text.size(), kTextBufferSize - 1), record.text.begin());
    return record;
}

struct StoreCase {
    const char* name;
    ReceivedTransmitterRecord record;
    int storedAt;  // -1: stored nowhere
    std::int32_t rate;
    std::string capcode;
    std::string text;
    std::int32_t disabled;  // DisabledFlag of the stored row
};

class StoreTransmitterRecord : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreTransmitterRecord, WritesOnlyItsOwnRowWithinBounds) {
    const StoreCase& c = GetParam();
    // A flag no write would leave, so that every row shows whether it was written.
    constexpr std::int32_t kUntouchedFlag = 7;
    TransmitterTable table;
    table.DisabledFlag.fill(kUntouchedFlag);
    // The copy keeps each row's rate code from before the store, so untouched rows can be compared
    // exactly.
    const TransmitterTable before = table;

    // The return value is true exactly when some row was written.
    EXPECT_EQ(storeTransmitterRecord(table, c.record), c.storedAt >= 0);

    for (int id = 0; id < kTransmitterCount; ++id) {
        SCOPED_TRACE("row " + std::to_string(id));
        if (id == c.storedAt) {
            EXPECT_EQ(table.RateCode[id], c.rate);
            EXPECT_EQ(table.Capcode[id].view(), c.capcode);
            EXPECT_EQ(table.PagerText[id].view(), c.text);
            EXPECT_EQ(table.DisabledFlag[id], c.disabled);
        } else {
            EXPECT_EQ(table.DisabledFlag[id], kUntouchedFlag);
            EXPECT_EQ(table.RateCode[id], before.RateCode[id]);
            EXPECT_TRUE(table.Capcode[id].empty());
            EXPECT_TRUE(table.PagerText[id].empty());
        }
    }
}

// A rate of '0' or a non-digit reads 0 and stores DisabledFlag 1, while any other digit, even '3',
// is enabled. Ids are read as decimal fields, so " 12" is row 12 and "abc" is row 0. The capcode
// is stored without checking and ends at a NUL, and 27 characters of text are stored as 25. Ids
// 256, 300 and -12 fall outside the rows 0 to 255 and store nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, StoreTransmitterRecord,
    ::testing::Values(
        StoreCase{"Plain", received("007", '2', "1234567", "Front door"), 7, 2, "1234567", "Front door", 0},
        StoreCase{"LastId", received("255", '4', "0000001", "X"), 255, 4, "0000001", "X", 0},
        StoreCase{"RateZeroIsADisabledTransmitter", received("009", '0', "0000009", "X"), 9, 0, "0000009", "X", 1},
        StoreCase{"RateNotADigitReadsZero", received("009", 'x', "0000009", "X"), 9, 0, "0000009", "X", 1},
        StoreCase{"UnknownRateDigitIsEnabled", received("009", '3', "0000009", "X"), 9, 3, "0000009", "X", 0},
        StoreCase{"IdWithBlank", received(" 12", '1', "1111111", "Y"), 12, 1, "1111111", "Y", 0},
        StoreCase{"IdNotANumberIsZero", received("abc", '1', "1111111", "Y"), 0, 1, "1111111", "Y", 0},
        StoreCase{"CapcodeStoredUnchecked", received("003", '2', "12a45b7", "Z"), 3, 2, "12a45b7", "Z", 0},
        StoreCase{"CapcodeEndsAtNul", received("003", '2', "12\0" "4567"sv, "Z"), 3, 2, "12", "Z", 0},
        StoreCase{"TextCutToTwentyFive", received("010", '1', "1", std::string(27, 'T')), 10, 1, "1",
                  std::string(25, 'T'), 0},
        StoreCase{"IdAboveTable", received("300", '0', "1234567", "NOWHERE"), -1, 0, "", "", 0},
        StoreCase{"IdJustAboveTable", received("256", '2', "1234567", "NOWHERE"), -1, 0, "", "", 0},
        StoreCase{"NegativeId", received("-12", '2', "1234567", "NOWHERE"), -1, 0, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvora::link
