// The OS-neutral decoding behind the operations: rate codes, set-line arguments, configuration
// values and the trace's byte columns.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "config.h"
#include "line_settings.h"
#include "trace.h"

namespace tarvikhf32 {
namespace {

struct OpenCodeCase {
    std::int32_t code;
    std::optional<std::int32_t> rate;
};
// Lets gtest name a failing case by its code instead of dumping the struct's bytes.
void PrintTo(const OpenCodeCase& c, std::ostream* os) { *os << "code " << c.code; }

class OpenRateCode : public ::testing::TestWithParam<OpenCodeCase> {};

TEST_P(OpenRateCode, NamesItsRate) {
    // A code is the rate's leading digits, 9 for 9600 or 115 for 115200; code 0 returns the
    // fallback passed second, here 4800, and codes like 7, 96, the full 9600 or a negative name no
    // rate.
    EXPECT_EQ(baudFromOpenCode(GetParam().code, 4800), GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenRateCode,
                         ::testing::Values(OpenCodeCase{0, 4800}, OpenCodeCase{3, 300}, OpenCodeCase{6, 600},
                                           OpenCodeCase{12, 1200}, OpenCodeCase{24, 2400},
                                           OpenCodeCase{48, 4800}, OpenCodeCase{9, 9600},
                                           OpenCodeCase{19, 19200}, OpenCodeCase{38, 38400},
                                           OpenCodeCase{57, 57600}, OpenCodeCase{115, 115200},
                                           OpenCodeCase{7, std::nullopt}, OpenCodeCase{96, std::nullopt},
                                           OpenCodeCase{9600, std::nullopt}, OpenCodeCase{-9, std::nullopt}));

struct SetLineCase {
    std::int32_t speed, parity, data, stop, control;
    LineSettings expected;
};
void PrintTo(const SetLineCase& c, std::ostream* os) { *os << c.expected.describe(); }

// Arguments follow LineSettings' field order: baud, data bits, parity, stop bits, RTS/CTS,
// XON/XOFF, raise DTR/RTS.
LineSettings settings(std::int32_t baud, int dataBits, Parity parity, int stopBits, bool rtsCts, bool xonXoff,
                      bool raise) {
    return LineSettings{baud, dataBits, parity, stopBits, rtsCts, xonXoff, raise};
}

class SetLineDecoding : public ::testing::TestWithParam<SetLineCase> {};

TEST_P(SetLineDecoding, GivesTheSettings) {
    const SetLineCase& c = GetParam();
    const auto decoded = decodeSetLine(c.speed, c.parity, c.data, c.stop, c.control);
    ASSERT_TRUE(decoded.has_value());
    // The descriptions are compared first so a mismatch reads as text; the equality then checks
    // the whole struct.
    EXPECT_EQ(decoded->describe(), c.expected.describe());
    EXPECT_EQ(*decoded, c.expected);
}

// From the rows: speed 0 is 110, 4 is 1200, 7 is 9600, 8 is 19200, 11 is 115200; parity 0, 1, 2
// are none, odd, even; data 0 to 3 give 5 to 8 bits; stop 0 and 1 give 1 and 2; control bit 1 is
// RTS/CTS, 2 is XON/XOFF, 4 raises DTR/RTS, so 7 sets all three.
INSTANTIATE_TEST_SUITE_P(
    Table, SetLineDecoding,
    ::testing::Values(SetLineCase{7, 0, 3, 0, 4, settings(9600, 8, Parity::None, 1, false, false, true)},
                      SetLineCase{0, 1, 0, 1, 0, settings(110, 5, Parity::Odd, 2, false, false, false)},
                      SetLineCase{11, 2, 2, 0, 1, settings(115200, 7, Parity::Even, 1, true, false, false)},
                      SetLineCase{4, 0, 1, 0, 2, settings(1200, 6, Parity::None, 1, false, true, false)},
                      SetLineCase{8, 0, 3, 0, 7, settings(19200, 8, Parity::None, 1, true, true, true)}));

TEST(LineSettingsDescription, ReadsLikeALineSetup) {
    // Default settings are 9600, 8 data bits, no parity, 1 stop bit, no flow control, DTR/RTS
    // raised.
    EXPECT_EQ(LineSettings{}.describe(), "9600 8N1, flow none, DTR/RTS up");
    EXPECT_EQ(settings(115200, 7, Parity::Even, 2, true, true, false).describe(),
              "115200 7E2, flow RTS/CTS+XON/XOFF, DTR/RTS down");
}

struct NumberCase {
    const char* text;
    std::int32_t expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << (c.text ? c.text : "(unset)") << '"'; }

class TimeoutUnit : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TimeoutUnit, ParsesOrFallsBack) { EXPECT_EQ(parseTimeoutUnitMs(GetParam().text), GetParam().expected); }

// Only plain decimal text from 1 to 60000 is taken; unset, empty, zero, negative, a suffix, a
// leading space or a value too large for the type all fall back to 1000.
INSTANTIATE_TEST_SUITE_P(Table, TimeoutUnit,
                         ::testing::Values(NumberCase{nullptr, 1000}, NumberCase{"", 1000}, NumberCase{"20", 20},
                                           NumberCase{"1", 1}, NumberCase{"60000", 60000},
                                           NumberCase{"60001", 1000}, NumberCase{"0", 1000},
                                           NumberCase{"-5", 1000}, NumberCase{"20ms", 1000},
                                           NumberCase{" 20", 1000}, NumberCase{"99999999999", 1000}));

class DefaultBaud : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DefaultBaud, ParsesOrFallsBack) { EXPECT_EQ(parseDefaultBaud(GetParam().text), GetParam().expected); }

// 110, 19200 and 115200 are taken, while 9601 and text fall back to 9600, like an unset value.
INSTANTIATE_TEST_SUITE_P(Table, DefaultBaud,
                         ::testing::Values(NumberCase{nullptr, 9600}, NumberCase{"19200", 19200},
                                           NumberCase{"115200", 115200}, NumberCase{"110", 110},
                                           NumberCase{"9601", 9600}, NumberCase{"fast", 9600}));

TEST(DevicePath, ConfiguredPathWinsOverTheDefault) {
    // A non-empty configured path wins; a null or empty one gives the default, which differs
    // between port numbers.
    EXPECT_EQ(devicePathFor(0, "/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(devicePathFor(0, nullptr), defaultDevicePath(0));
    EXPECT_EQ(devicePathFor(3, ""), defaultDevicePath(3));
    EXPECT_NE(defaultDevicePath(0), defaultDevicePath(1));
}

TEST(TraceColumns, ShowHexAndPrintableCharacters) {
    const std::uint8_t bytes[] = {'R', 'E', 'A', 'D', 'Y', 13, 0, 0xFF, 0x7F, ' '};
    const auto lines = hexDumpLines(bytes, sizeof bytes);
    ASSERT_EQ(lines.size(), 1u);
    // Bytes outside printable ASCII, here 13, 0, 0xFF and 0x7F, show as '.', while the space is
    // kept; the hex column is padded so the '|' column starts at the same place on a short line.
    EXPECT_EQ(lines[0], "52 45 41 44 59 0D 00 FF 7F 20                    |READY.... |");
}

TEST(TraceColumns, SplitEverySixteenBytes) {
    std::uint8_t bytes[33];
    // i % 26 restarts the alphabet at byte 26, so 33 bytes split 16, 16 and 1 over three lines.
    for (int i = 0; i < 33; ++i) bytes[i] = static_cast<std::uint8_t>('a' + i % 26);
    const auto lines = hexDumpLines(bytes, sizeof bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(lines[0].find('|')), "|abcdefghijklmnop|");
    EXPECT_EQ(lines[1].substr(lines[1].find('|')), "|qrstuvwxyzabcdef|");
    // The lone byte 'g' is hex 67, followed by 47 spaces of padding, so the text column starts 49
    // characters in, as on a full line.
    EXPECT_EQ(lines[2], "67" + std::string(47, ' ') + "|g|");
    EXPECT_TRUE(hexDumpLines(bytes, 0).empty());
}

TEST(TraceTimestamp, IsUtcWithMilliseconds) {
    using namespace std::chrono;
    // Milliseconds are zero-padded to three digits, 7 giving ".007", and a date at midnight gives
    // ".000".
    const auto when = sys_days{year{2026} / December / 12} + hours{13} + minutes{6} + seconds{24} + milliseconds{7};
    EXPECT_EQ(utcTimestamp(when), "2026-12-12T13:06:24.007Z");
    EXPECT_EQ(utcTimestamp(sys_days{year{1999} / January / 1}), "1999-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace tarvikhf32
