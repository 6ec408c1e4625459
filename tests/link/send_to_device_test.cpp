/*
 * Exercises sendToDevice and findSendProblems on a bench whose fake port answers READY and then
 * whatever each test queues. A send first checks the table and the four system-box texts, and
 * refuses before any serial call if something will not fit. Otherwise it opens the port and shakes
 * hands, then writes each record that has text or is disabled, in ascending ID order. It reads one
 * acknowledgement per record and ends with the system record built from the boxes. Tests compare
 * the call log or the bytes after the handshake, the status and message lines, and which rate
 * codes were written back.
 */
#include "link/send_to_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link_test_support.h"

namespace telvora::link {
namespace {

using namespace std::string_literals;
using testing::Incoming;
using testing::kReadyReply;
using testing::LinkBench;
using Strings = std::vector<std::string>;

const std::string kAck = "\x06";
const SystemBoxTexts kZeroBoxes{"0", "0", "", ""};
// What kZeroBoxes becomes: system ID and fault interval 0 as raw bytes, and each empty level box
// as seven zeros.
const std::string kZeroSystemRecord = "\x05\x00\x00"s "0000000" "0000000";

void setRow(TransmitterTable& table, int id, std::int32_t rate, const char* capcode, const char* text,
            std::int32_t disabled) {
    table.RateCode[id] = rate;
    table.Capcode[id].assign(capcode);
    table.PagerText[id].assign(text);
    table.DisabledFlag[id] = disabled;
}

// Callers pass fields already padded as the send writes them, such as "003" and "0000033".
std::string record(const char* id, const char* rate, const char* capcode, const char* text) {
    return "\x01"s + id + "\x02" + rate + capcode + text + "\x04\r";
}

class SendToDevice : public ::testing::Test {
protected:
    // The device acknowledges every record unless told otherwise.
    SendResult send(const SystemBoxTexts& boxes = kZeroBoxes, const Incoming& answers = Incoming::bytes(std::string(256, '\x06'))) {
        bench.serial.receive(kReadyReply + answers);
        return sendToDevice(bench.fields(), 1, bench.window, bench.table, boxes, testing::strictInteger);
    }

    // What went out after the handshake's carriage return.
    std::string stream() const {
        const std::string& sent = bench.serial.sent();
        // A stream without the leading CR is marked rather than cut, so a missing handshake shows
        // in the mismatch.
        return sent.rfind("\r", 0) == 0 ? sent.substr(1) : "(no handshake) " + sent;
    }

    LinkBench bench;
};

TEST_F(SendToDevice, EightCallsPerRecordThenTheSystemRecord) {
    setRow(bench.table, 5, 4, "42", "HELLO", 0);
    EXPECT_EQ(send(SystemBoxTexts{"12", "3", "", ""}).outcome, SendOutcome::Done);
    // The 6-byte READY reply is read after the wait. Each record is eight writes plus one getByte
    // for its acknowledgement. The system record's five writes end the send with no read after
    // them. Boxes "12" and "3" go out as bytes 12 and 3, and both empty levels as seven zeros.
    const Strings expected = {
        "check(0)", "open(0,0,0,0,9,0,512,512,0)", "setMode(0,0)", "flushInput(0)", "flushOutput(0)",
        "setTimeout(0,2)", "putByte(0,13)", "wait(0,72)", "getBytes(0,6)",
        "putByte(0,1)", "putString(0,\"005\")", "putByte(0,2)", "putString(0,\"4\")", "putString(0,\"0000042\")",
        "putString(0,\"HELLO\")", "putByte(0,4)", "putByte(0,13)", "getByte(0)",
        "putByte(0,5)", "putByte(0,12)", "putByte(0,3)", "putString(0,\"0000000\")", "putString(0,\"0000000\")"};
    EXPECT_EQ(bench.serial.callTexts(), expected);
    EXPECT_EQ(bench.window.statuses,
              (Strings{"Trying to connect to device ", "Connected to Device ", "Done Sending to Device "}));
}

TEST_F(SendToDevice, EveryResultButCheckReachesLastStatusInOrder) {
    // Check is pinned to 0 while each other call returns a distinct value that the fake compares
    // with lastStatus before the next call.
    bench.serial.distinctResults = true;
    bench.serial.checkResult = 0;
    bench.serial.watchedStatus = &bench.lastStatus;
    setRow(bench.table, 1, 2, "1", "A", 0);
    send();
    testing::expectEveryResultStoredInOrder(bench.serial, LinkBench::kUnsetStatus, bench.lastStatus);
}

// fill sets up the table, stream is every byte expected after the handshake, and rateCodesAfter
// lists the only rate codes the send may write back.
struct StreamCase {
    const char* name;
    std::function<void(TransmitterTable&)> fill;
    SystemBoxTexts boxes;
    std::string stream;
    std::vector<std::pair<int, std::int32_t>> rateCodesAfter;
};

class ProgrammingStream : public SendToDevice, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(ProgrammingStream, TableInBytesOut) {
    const StreamCase& c = GetParam();
    c.fill(bench.table);
    // Taken after fill, so the comparison below isolates what the send itself changed.
    const TransmitterTable before = bench.table;

    EXPECT_EQ(send(c.boxes).outcome, SendOutcome::Done);
    EXPECT_EQ(stream(), c.stream);

    // Only the rate codes of sent records may change.
    TransmitterTable expected = before;
    for (const auto& [id, rate] : c.rateCodesAfter) expected.RateCode[id] = rate;
    for (int id = 0; id < kTransmitterCount; ++id) {
        SCOPED_TRACE("row " + std::to_string(id));
        EXPECT_EQ(bench.table.RateCode[id], expected.RateCode[id]);
        EXPECT_EQ(bench.table.DisabledFlag[id], before.DisabledFlag[id]);
        EXPECT_EQ(bench.table.Capcode[id].view(), before.Capcode[id].view());
        EXPECT_EQ(bench.table.PagerText[id].view(), before.PagerText[id].view());
    }
}

// A row is sent only if its text is non-empty or it is disabled, so a capcode alone sends nothing.
// A disabled row goes out with rate 0, and empty text as twelve blanks; 0 is stored as its rate.
// An enabled rate of 0 goes out as 4, and 4 is stored. Blanks count as text. Rows go in ascending
// ID order whatever order they were filled in. Box values 12, 45 and 255 travel as the single
// bytes 0x0c, 0x2d and 0xff.
INSTANTIATE_TEST_SUITE_P(
    Tables, ProgrammingStream,
    ::testing::Values(
        StreamCase{"NothingToSend", [](TransmitterTable&) {}, kZeroBoxes, kZeroSystemRecord, {}},
        StreamCase{"CapcodeWithoutTextSendsNothing", [](TransmitterTable& t) { setRow(t, 3, 2, "5555555", "", 0); },
                   kZeroBoxes, kZeroSystemRecord, {}},
        StreamCase{"DisabledWithEmptyText", [](TransmitterTable& t) { setRow(t, 3, 2, "33", "", 1); }, kZeroBoxes,
                   record("003", "0", "0000033", "            ") + kZeroSystemRecord, {{3, 0}}},
        StreamCase{"DisabledWithText", [](TransmitterTable& t) { setRow(t, 4, 1, "", "ABC", 1); }, kZeroBoxes,
                   record("004", "0", "0000000", "ABC") + kZeroSystemRecord, {{4, 0}}},
        StreamCase{"UnsetRateGoesOutSlowAndStays", [](TransmitterTable& t) { setRow(t, 6, 0, "6", "HI", 0); },
                   kZeroBoxes, record("006", "4", "0000006", "HI") + kZeroSystemRecord, {{6, 4}}},
        StreamCase{"BlankTextIsText", [](TransmitterTable& t) { setRow(t, 8, 2, "8", "  ", 0); }, kZeroBoxes,
                   record("008", "2", "0000008", "  ") + kZeroSystemRecord, {}},
        StreamCase{"CapcodeFieldsInAscendingIdOrder",
                   [](TransmitterTable& t) {
                       setRow(t, 13, 1, "1234567", "D", 0);
                       setRow(t, 10, 1, "", "A", 0);
                       setRow(t, 12, 1, "12ab", "C", 0);
                       setRow(t, 11, 1, "42", "B", 0);
                   },
                   kZeroBoxes,
                   record("010", "1", "0000000", "A") + record("011", "1", "0000042", "B") +
                       record("012", "1", "0000012", "C") + record("013", "1", "1234567", "D") + kZeroSystemRecord,
                   {}},
        StreamCase{"TwentyFiveCharactersForTheLastId",
                   [](TransmitterTable& t) { setRow(t, 255, 2, "2552552", "ABCDEFGHIJKLMNOPQRSTUVWXY", 0); },
                   kZeroBoxes, record("255", "2", "2552552", "ABCDEFGHIJKLMNOPQRSTUVWXY") + kZeroSystemRecord, {}},
        StreamCase{"SystemRecordFromTheBoxes", [](TransmitterTable&) {}, SystemBoxTexts{"12", "45", "", "1234567"},
                   "\x05\x0c\x2d"s "0000000" "1234567", {}},
        StreamCase{"SystemRecordExtremes", [](TransmitterTable&) {}, SystemBoxTexts{"255", "0", "9999999", "42"},
                   "\x05\xff\x00"s "9999999" "0000042", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each parameter is the answer to ID 17's record, with acknowledgements around it: another byte,
// silence, an error code, or 0x86, which differs from the acknowledgement only in its top bit.
class NotAcknowledged : public SendToDevice, public ::testing::WithParamInterface<Incoming> {};

TEST_P(NotAcknowledged, StopsAtTheRecordAndNamesItsId) {
    setRow(bench.table, 5, 0, "5", "FIVE", 0);
    setRow(bench.table, 17, 0, "17", "SEVENTEEN", 0);
    setRow(bench.table, 18, 0, "18", "EIGHTEEN", 0);

    // The send stops at the first bad answer: ID 18's record never goes out and no system record
    // follows, so the last call is the failed read.
    EXPECT_EQ(send(kZeroBoxes, Incoming::bytes(kAck) + GetParam() + Incoming::bytes(kAck + kAck)).outcome,
              SendOutcome::NotAcknowledged);
    EXPECT_EQ(stream(), record("005", "4", "0000005", "FIVE") + record("017", "4", "0000017", "SEVENTEEN"));
    EXPECT_EQ(bench.serial.callTexts().back(), "getByte(0)");
    EXPECT_EQ(bench.window.statuses.back(), "Error processing id 017");
    // The rate stores up to the failing record outlast the send; the rest never happened.
    EXPECT_EQ(bench.table.RateCode[5], 4);
    EXPECT_EQ(bench.table.RateCode[17], 4);
    EXPECT_EQ(bench.table.RateCode[18], 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, NotAcknowledged,
                         ::testing::Values(Incoming::bytes("\x15"), Incoming::pause(), Incoming::error(-10),
                                           Incoming::bytes("\x86")));

struct RefusalCase {
    const char* name;
    std::function<void(TransmitterTable&)> fill;
    SystemBoxTexts boxes;
    Strings problems;
};

class Refusal : public SendToDevice, public ::testing::WithParamInterface<RefusalCase> {};

// findSendProblems is checked directly first. The same table must then make the send refuse with
// no serial call and no status line. It shows a single message: a fixed heading, then one line per
// problem.
TEST_P(Refusal, NothingGoesOutAndTheMessageNamesTheField) {
    const RefusalCase& c = GetParam();
    c.fill(bench.table);
    EXPECT_EQ(findSendProblems(bench.table, c.boxes, testing::strictInteger), c.problems);

    EXPECT_EQ(send(c.boxes).outcome, SendOutcome::Refused);
    EXPECT_TRUE(bench.serial.calls().empty());
    EXPECT_TRUE(bench.window.statuses.empty());
    std::string message = "Nothing was sent to the device:";
    for (const std::string& problem : c.problems) message += "\n" + problem;
    EXPECT_EQ(bench.window.messages, Strings{message});
}

void none(TransmitterTable&) {}

// The position is 1-based, so CR at index 2 of "AB\rCD" is position 3.
std::string controlProblem(const char* id, const char* named, int position) {
    return "Transmitter ID "s + id + ": the text holds the control character " + named + " at position " +
           std::to_string(position) + ", which cannot be sent";
}

// Box limits are 0 to 255 for system ID and fault interval, and 0 to 9999999 for levels. A box
// that does not convert is passed over here ("abc") and left to the conversion at send time.
// Capcode and text checks apply only to rows that will be sent, and a disabled row's rate is not
// checked. Problems come in ID order, with the capcode problem before the text problem of the same
// ID.
INSTANTIATE_TEST_SUITE_P(
    Values, Refusal,
    ::testing::Values(
        RefusalCase{"SystemIdAbove255", none, SystemBoxTexts{"300", "0", "", ""},
                    {"System ID 300 is not from 0 to 255"}},
        RefusalCase{"NegativeFaultInterval", none, SystemBoxTexts{"0", "-1", "", ""},
                    {"Fault interval -1 is not from 0 to 255"}},
        RefusalCase{"NegativeLevel", none, SystemBoxTexts{"0", "0", "-5", ""},
                    {"Level 1 capcode -5 is not from 0 to 9999999"}},
        RefusalCase{"LevelOfEightDigits", none, SystemBoxTexts{"0", "0", "", "10000000"},
                    {"Level 2 capcode 10000000 is not from 0 to 9999999"}},
        RefusalCase{"UnconvertibleBoxLeftToItsConversion", none, SystemBoxTexts{"abc", "0", "-5", ""},
                    {"Level 1 capcode -5 is not from 0 to 9999999"}},
        RefusalCase{"NegativeCapcodeOfASentRecord",
                    [](TransmitterTable& t) {
                        setRow(t, 2, 1, "-3", "", 0);  // skipped: nothing of it is sent
                        setRow(t, 17, 1, "-12", "TEXT", 0);
                        setRow(t, 18, 1, "-1", "", 1);
                    },
                    kZeroBoxes,
                    {"Transmitter ID 017: the capcode \"-12\" is not a number from 0 to 9999999",
                     "Transmitter ID 018: the capcode \"-1\" is not a number from 0 to 9999999"}},
        RefusalCase{"RateCodeOfTwoDigits",
                    [](TransmitterTable& t) {
                        setRow(t, 9, 12, "9", "NINE", 0);
                        setRow(t, 10, 12, "10", "", 1);  // a disabled ID goes out with rate 0
                    },
                    kZeroBoxes, {"Transmitter ID 009: the rate code 12 is not a single digit"}},
        // A text gets such bytes only from a load or a paste; each would reach the device
        // inside its record, which the device then refuses.
        RefusalCase{"ControlCharactersInTexts",
                    [](TransmitterTable& t) {
                        setRow(t, 1, 1, "1", "AB\rCD", 0);
                        setRow(t, 2, 1, "2", "\x01" "START", 0);
                        setRow(t, 3, 1, "3", "END\x04", 1);
                        // Only the first control character of a text is named, so these four give
                        // one problem at position 1.
                        setRow(t, 4, 1, "4", "\x03\x05\x06\x15", 0);
                        setRow(t, 5, 1, "5", "Tab\there", 0);
                        setRow(t, 6, 1, "6", "Del\x7f", 0);
                        setRow(t, 7, 1, "7", "\x1f", 0);
                        setRow(t, 8, 1, "8", "Caf\xe9 \x80\xff ~", 0);  // code page characters go
                        setRow(t, 9, 1, "-9", "Esc\x1b", 0);           // each problem of an ID is named
                    },
                    kZeroBoxes,
                    {controlProblem("001", "CR (0x0D)", 3),
                     controlProblem("002", "SOH (0x01)", 1),
                     controlProblem("003", "EOT (0x04)", 4),
                     controlProblem("004", "ETX (0x03)", 1),
                     controlProblem("005", "HT (0x09)", 4),
                     controlProblem("006", "DEL (0x7F)", 4),
                     controlProblem("007", "US (0x1F)", 1),
                     "Transmitter ID 009: the capcode \"-9\" is not a number from 0 to 9999999",
                     controlProblem("009", "ESC (0x1B)", 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits that pass: rate 9, capcode "+999999", system ID and fault 255, level 9999999, a level
// of "0", and row 0 enabled with an empty capcode and rate 0.
TEST(FindSendProblems, NoneForWhatFits) {
    TransmitterTable table;
    setRow(table, 0, 0, "", "A", 0);
    setRow(table, 255, 9, "+999999", "Z", 0);
    setRow(table, 254, 1, "", " !~\x80\xa0\xff ", 0);  // the printable ends of both halves
    setRow(table, 253, 1, "", "", 1);                    // twelve blanks
    EXPECT_TRUE(findSendProblems(table, SystemBoxTexts{"255", "255", "9999999", "0"}, testing::strictInteger).empty());
}

struct ConversionCase {
    const char* name;
    SystemBoxTexts boxes;
    std::string unconvertible;
};

class SystemBoxConversion : public SendToDevice, public ::testing::WithParamInterface<ConversionCase> {};

// The records go out and are acknowledged before any box is converted. A failure then sends no
// byte of the system record and reports the first box, in box order, that did not convert. The
// status stays "Connected to Device ".
TEST_P(SystemBoxConversion, FailureSendsNothingOfTheSystemRecord) {
    setRow(bench.table, 1, 2, "1", "ONE", 0);
    const SendResult result = send(GetParam().boxes);
    EXPECT_EQ(result.outcome, SendOutcome::ConversionFailed);
    EXPECT_EQ(result.unconvertibleText, GetParam().unconvertible);
    EXPECT_EQ(stream(), record("001", "2", "0000001", "ONE"));
    EXPECT_EQ(bench.serial.callTexts().back(), "getByte(0)");
    EXPECT_EQ(bench.window.statuses.back(), "Connected to Device ");
}

// An empty level box goes out as zeros, yet an empty system ID or a level of one blank fails
// conversion under strictInteger.
INSTANTIATE_TEST_SUITE_P(Boxes, SystemBoxConversion,
                         ::testing::Values(ConversionCase{"EmptySystemId", {"", "0", "", ""}, ""},
                                           ConversionCase{"FaultNotANumber", {"0", "x1", "", ""}, "x1"},
                                           ConversionCase{"BlankLevel", {"0", "0", " ", ""}, " "},
                                           ConversionCase{"SecondLevel", {"0", "0", "", "12a"}, "12a"},
                                           ConversionCase{"FirstInBoxOrder", {"a", "b", "c", "d"}, "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 1 is disabled with rate 2, so sending it would store 0; it stays 2 because the open failed
// before any record was written, and the open's result appears in the message.
TEST_F(SendToDevice, FailedHeadSendsNothingAndStoresNoRateCode) {
    setRow(bench.table, 1, 2, "1", "ONE", 1);
    bench.serial.openResult = -3;
    EXPECT_EQ(send().outcome, SendOutcome::PortError);
    EXPECT_EQ(bench.window.messages, Strings{"Init Port Error -3"});
    EXPECT_EQ(bench.table.RateCode[1], 2);
    EXPECT_TRUE(bench.serial.sent().empty());
}

}  // namespace
}  // namespace telvora::link
