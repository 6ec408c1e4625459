// Receiving: every receive ends on silence, byte values come through whole, flushes drop old
// input, and strings end at CR with a bounded discard of what does not fit.

#include <functional>
#include <string>

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

using Receive = SerialPortTest;

// On a silent line, each receive ends after the timeout. GetByte gives -1, GetBytes gives the
// short count (3 of 6), and GetString gives 0 because no CR came.
TEST_F(Receive, SilentLineGivesMinusOneOrAShortCount) {
    openPort();
    EXPECT_EQ(SerialGetByte(kPortId), -1);

    device.send("REA");
    unsigned char reply[6] = {};
    EXPECT_EQ(SerialGetBytes(kPortId, 6, reply), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), 3), "REA");

    char text[26];
    // Even with 0 returned, the text is NUL-terminated; here it holds nothing.
    EXPECT_EQ(SerialGetString(kPortId, 26, text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(Receive, EveryByteValueComesBackAsItself) {
    openPort();
    std::string all;
    // All 256 values in order, including NUL, CR and 0xFF, so any translation or terminator
    // handling would show as a mismatch.
    for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
    device.send(all);
    unsigned char got[256] = {};
    ASSERT_EQ(SerialGetBytes(kPortId, 256, got), 256);
    for (int value = 0; value < 256; ++value) EXPECT_EQ(got[value], value);
}

TEST_F(Receive, ByteTwoFiftyFiveIsNotNoByte) {
    openPort();
    device.send("\xff\xff");
    // 255 must stay distinct from the -1 of an empty line. The final -1 shows that both 0xFF bytes
    // were consumed, one by each call.
    EXPECT_EQ(SerialGetByte(kPortId), 255);
    unsigned char got = 0;
    EXPECT_EQ(SerialGetBytes(kPortId, 1, &got), 1);
    EXPECT_EQ(got, 255);
    EXPECT_EQ(SerialGetByte(kPortId), -1);
}

TEST_F(Receive, ZeroCountAsksForNothing) {
    openPort();
    device.send("Q");
    // A null buffer is accepted with count 0, and the 'Q' is left unread.
    EXPECT_EQ(SerialGetBytes(kPortId, 0, nullptr), 0);
    EXPECT_EQ(SerialGetByte(kPortId), 'Q');
}

TEST_F(Receive, ReadsContinueWhereTheLastEnded) {
    openPort();
    // The literals are split because a \x escape keeps taking hex digits: "\x01007" would not be
    // byte 1 followed by "007".
    device.send("\x01" "007" "2" "1234567");
    EXPECT_EQ(SerialGetByte(kPortId), 1);
    char id[3], rate[1], capcode[7];
    EXPECT_EQ(SerialGetBytes(kPortId, 3, id), 3);
    EXPECT_EQ(SerialGetBytes(kPortId, 1, rate), 1);
    EXPECT_EQ(SerialGetBytes(kPortId, 7, capcode), 7);
    EXPECT_EQ(std::string(id, 3) + std::string(rate, 1) + std::string(capcode, 7), "00721234567");
}

struct FlushCase {
    const char* name;
    // Brings the stale bytes as far as the case wants them before the flush.
    std::function<void(PtyDevice&)> staleBytesArrive;
};

// Stale input can sit in three places at flush time: in the OS queue (seen at the slave without
// reading), pulled into the library by SerialWait, or partly consumed after SerialGetByte takes
// the 'O'.
const FlushCase kFlushCases[] = {
    {"WaitingInTheOs", [](PtyDevice& device) { ASSERT_TRUE(device.waitUntilPortCanRead()); }},
    {"AlreadyReadIntoTheLibrary", [](PtyDevice&) { ASSERT_GT(SerialWait(kPortId, 1000), 0); }},
    {"PartlyConsumed", [](PtyDevice&) { ASSERT_EQ(SerialGetByte(kPortId), 'O'); }},
};

class FlushInput : public SerialPortTest, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(FlushInput, DropsEveryEarlierByte) {
    openPort();
    device.send("OLD REPLY\r");
    // An ASSERT inside the lambda only returns from the lambda; the failure is still recorded
    // against the test.
    GetParam().staleBytesArrive(device);
    EXPECT_EQ(SerialFlushInput(kPortId), TARVIKHF32_OK);
    device.send("NEW");
    char got[3] = {};
    EXPECT_EQ(SerialGetBytes(kPortId, 3, got), 3);
    EXPECT_EQ(std::string(got, 3), "NEW");
    // The -1 shows that nothing of the old reply follows "NEW".
    EXPECT_EQ(SerialGetByte(kPortId), -1);
}

INSTANTIATE_TEST_SUITE_P(Table, FlushInput, ::testing::ValuesIn(kFlushCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StringCase {
    const char* name;
    std::string sent;
    // The buffer size including the NUL, so the text holds at most size - 1 characters.
    std::int32_t size;
    // Characters stored plus one when a CR ended the string ("HELLO\r" gives 6; "ABCDEFGHIJ\r"
    // with size 5 stores "ABCD" and gives 5), or 0 when silence came first, with what did arrive
    // kept in the text.
    std::int32_t expected;
    std::string text;
    int nextByte;  // what SerialGetByte reads after the string; -1 for nothing
};

// SilenceWhileDropping: size 4 keeps "ABC", drops "DEFG", and silence then gives 0 with no CR
// seen.
const StringCase kStringCases[] = {
    {"EndsAtCr", "HELLO\r", 26, 6, "HELLO", -1},
    {"EmptyText", "\r", 26, 1, "", -1},
    {"CrIsConsumedNextByteStays", "PAGER 1\r\x01", 26, 8, "PAGER 1", 0x01},
    {"ExactlyFills", "ABCD\rZ", 5, 5, "ABCD", 'Z'},
    {"ExcessDroppedUpToCr", "ABCDEFGHIJ\rZ", 5, 5, "ABCD", 'Z'},
    {"SizeOneKeepsOnlyTheNul", "ABC\rZ", 1, 1, "", 'Z'},
    {"LineFeedIsText", "A\nB\r", 26, 4, "A\nB", -1},
    {"HighBytesAreText", "\xe9\xff\r", 26, 3, "\xe9\xff", -1},
    {"SilenceBeforeCr", "ABC", 26, 0, "ABC", -1},
    {"SilenceWhileDropping", "ABCDEFG", 4, 0, "ABC", -1},
    {"TwentyFiveCharacters", "ABCDEFGHIJKLMNOPQRSTUVWXY\r", 26, 26, "ABCDEFGHIJKLMNOPQRSTUVWXY", -1},
};

class GetString : public SerialPortTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(GetString, EndsAtCrOrSilence) {
    const StringCase& c = GetParam();
    openPort();
    device.send(c.sent);
    char buffer[32];
    // The '#' fill exposes writes past size: buffer[c.size] is the first byte the call must not
    // touch, and 32 leaves room beyond the largest size of 26.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(SerialGetString(kPortId, c.size, buffer), c.expected);
    EXPECT_EQ(std::string(buffer), c.text);
    EXPECT_EQ(buffer[c.size], '#') << "written past size";
    // Shows that the CR was consumed while the bytes after it stay unread.
    EXPECT_EQ(SerialGetByte(kPortId), c.nextByte);
}

INSTANTIATE_TEST_SUITE_P(Table, GetString, ::testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Receive, GetStringGivesUpOnAStreamWithoutCr) {
    // A device that babbles without a CR never goes silent; the string receive must still end,
    // and leave the rest of the stream unread.
    openPort();
    const std::size_t streamLength = 4000;
    device.send(std::string(streamLength, 'A'));
    char text[26];
    // Same 0 as silence; the text keeps the first 25 'A's, which is the size 26 less the NUL.
    EXPECT_EQ(SerialGetString(kPortId, 26, text), 0);
    EXPECT_EQ(std::string(text), std::string(25, 'A'));
    unsigned char rest[4000];
    const std::int32_t left = SerialGetBytes(kPortId, static_cast<std::int32_t>(streamLength), rest);
    EXPECT_GT(left, 0) << "the whole stream was read: the string receive has no limit";
}

TEST_F(Receive, WaitCountsWhatHasArrived) {
    openPort();
    EXPECT_EQ(SerialWait(kPortId, 10), 0);
    device.send("xyz");
    ASSERT_TRUE(device.waitUntilPortCanRead());
    // SerialWait counts the three bytes without consuming them, as the following GetBytes still
    // reads "xyz".
    EXPECT_EQ(SerialWait(kPortId, 72), 3);
    char got[3];
    EXPECT_EQ(SerialGetBytes(kPortId, 3, got), 3);
    EXPECT_EQ(std::string(got, 3), "xyz");
}

struct ArgumentCase {
    const char* name;
    std::function<std::int32_t()> call;
};

// Each call has one argument out of range. The timeout test below shows that 1 and 3600 are the
// accepted ends.
const ArgumentCase kBadArguments[] = {
    {"SetModeOne", [] { return SerialSetMode(kPortId, 1); }},
    {"TimeoutZero", [] { return SerialSetTimeout(kPortId, 0); }},
    {"TimeoutNegative", [] { return SerialSetTimeout(kPortId, -2); }},
    {"TimeoutOverAnHour", [] { return SerialSetTimeout(kPortId, 3601); }},
    {"WaitNegative", [] { return SerialWait(kPortId, -1); }},
    {"PutStringNull", [] { return SerialPutString(kPortId, nullptr); }},
    {"GetBytesNegative", [] { return SerialGetBytes(kPortId, -1, nullptr); }},
    {"GetBytesNullBuffer", [] { return SerialGetBytes(kPortId, 6, nullptr); }},
    {"GetStringSizeZero", [] { char b[4]; return SerialGetString(kPortId, 0, b); }},
    {"GetStringNullBuffer", [] { return SerialGetString(kPortId, 26, nullptr); }},
};

class BadArgument : public SerialPortTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(BadArgument, IsRefusedWithoutTouchingTheLine) {
    openPort();
    device.send("k");
    EXPECT_EQ(GetParam().call(), TARVIKHF32_E_ARGUMENT);
    // An empty receive shows nothing went out on the line, and the 'k' still readable shows the
    // input was neither read nor flushed.
    EXPECT_EQ(device.receive(1, 50), "");
    EXPECT_EQ(SerialGetByte(kPortId), 'k');
}

INSTANTIATE_TEST_SUITE_P(Table, BadArgument, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Receive, TimeoutLimitsAreAccepted) {
    openPort();
    EXPECT_EQ(SerialSetTimeout(kPortId, 1), TARVIKHF32_OK);
    EXPECT_EQ(SerialSetTimeout(kPortId, 3600), TARVIKHF32_OK);
    EXPECT_EQ(SerialSetTimeout(kPortId, 2), TARVIKHF32_OK);
    // With a timeout of 2, a silent line still gives -1 rather than hanging.
    EXPECT_EQ(SerialGetByte(kPortId), -1);
}

}  // namespace
}  // namespace tarvikhf32::test
