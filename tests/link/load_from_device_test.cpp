/*
 * Drives loadFromDevice against a fake serial service that replays a scripted dump, then checks
 * the outcome, the serial calls made, the status lines and box writes the window recorded, and the
 * transmitter table. Each test queues the READY reply ahead of its dump so the handshake passes.
 * Each test starts from a table with row 5 filled and row 7 disabled, so every check also shows
 * that rows a dump does not name keep their old values. Parameterised cases map byte streams to
 * boxes, rows and outcome, including silence, error codes and oversized fields.
 */
#include "link/load_from_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_test_support.h"

namespace telvora::link {
namespace {

using namespace std::string_view_literals;
using testing::Incoming;
using testing::kReadyReply;
using testing::LinkBench;
using Strings = std::vector<std::string>;

// Short names for the pieces a dump is built from; Incoming values join with + into one queued
// stream, and a pause stands for silence on the line at that point.
Incoming bytes(std::string_view text) { return Incoming::bytes(text); }
const Incoming kPause = Incoming::pause();
const Incoming kEot = Incoming::bytes("\x04");
const Incoming kEnq = Incoming::bytes("\x05");
const Incoming kSoh = Incoming::bytes("\x01");

// One transmitter record as the device sends it: SOH, ID, rate, capcode, text, CR.
Incoming record(std::string_view id, std::string_view rate, std::string_view capcode, std::string_view text) {
    // Fields carry no separators, so a short field shifts every later byte;
    // record("001","4","1111111","A") is SOH, 001, 4, 1111111, A, CR: 14 bytes.
    return kSoh + bytes(id) + bytes(rate) + bytes(capcode) + bytes(text) + bytes("\r");
}

// Disabled is the flag the load must leave, and it follows the received rate: rate 0 gives 1, any
// other rate gives 0.
struct Row {
    int id;
    std::int32_t rate;
    std::string capcode;
    std::string text;
    std::int32_t disabled;
};

// The table a load starts from: a load never clears it; ID 7 is disabled in the window.
TransmitterTable startingTable() {
    TransmitterTable table;
    table.RateCode[5] = 2;
    table.Capcode[5].assign("5555555");
    table.PagerText[5].assign("OLD");
    table.DisabledFlag[7] = 1;
    return table;
}

// Applies only the changed rows over the starting table, then compares all four columns of every
// row, so a stray write to any other ID fails with its row number in the trace.
void expectTable(const TransmitterTable& table, const std::vector<Row>& changedRows) {
    TransmitterTable expected = startingTable();
    for (const Row& row : changedRows) {
        expected.RateCode[row.id] = row.rate;
        expected.Capcode[row.id].assign(row.capcode);
        expected.PagerText[row.id].assign(row.text);
        expected.DisabledFlag[row.id] = row.disabled;
    }
    for (int id = 0; id < kTransmitterCount; ++id) {
        SCOPED_TRACE("row " + std::to_string(id));
        EXPECT_EQ(table.RateCode[id], expected.RateCode[id]);
        EXPECT_EQ(table.DisabledFlag[id], expected.DisabledFlag[id]);
        EXPECT_EQ(table.Capcode[id].view(), expected.Capcode[id].view());
        EXPECT_EQ(table.PagerText[id].view(), expected.PagerText[id].view());
    }
}

class LoadFromDevice : public ::testing::Test {
protected:
    LoadFromDevice() { bench.table = startingTable(); }

    // Every byte after the READY reply is read as the dump.
    LoadOutcome load(const Incoming& dump) {
        bench.serial.receive(kReadyReply + dump);
        return loadFromDevice(bench.fields(), 1, bench.window, bench.table);
    }

    LinkBench bench;
};

TEST_F(LoadFromDevice, RequestsTheDumpAfterTheHandshake) {
    // An EOT alone is a complete, empty dump. The request is the last three calls: input is
    // flushed, byte 3 goes out, and the first lead byte is read; the third call of all sets up the
    // line with the bench's 7.
    EXPECT_EQ(load(kEot), LoadOutcome::Received);
    const Strings calls = bench.serial.callTexts();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(Strings(calls.end() - 3, calls.end()), (Strings{"flushInput(0)", "putByte(0,3)", "getByte(0)"}));
    EXPECT_EQ(calls[2], "setLine(0,7,0,3,0,4)");
    EXPECT_EQ(bench.window.statuses,
              (Strings{"Trying to connect to device ", "Connected to Device ", "Data received from Device "}));
}

// Each field is asked for with its own count; the text with room for 25 characters and the
// NUL (a larger request would let a 26th character into the receive buffer).
TEST_F(LoadFromDevice, ReadsATransmitterRecordFieldByField) {
    EXPECT_EQ(load(record("001", "4", "1111111", "A") + kEot), LoadOutcome::Received);
    const Strings calls = bench.serial.callTexts();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(Strings(calls.end() - 6, calls.end()),
              (Strings{"getByte(0)", "getBytes(0,3)", "getBytes(0,1)", "getBytes(0,7)", "getString(0,26)",
                       "getByte(0)"}));
}

TEST_F(LoadFromDevice, FailedDumpSaysSo) {
    // Bytes that are neither a lead byte nor EOT fail the receive, after the connection has
    // already been reported.
    EXPECT_EQ(load(bytes("xyz")), LoadOutcome::ReceiveFailed);
    EXPECT_EQ(bench.window.statuses,
              (Strings{"Trying to connect to device ", "Connected to Device ", "Error receiving data "}));
}

TEST_F(LoadFromDevice, NoContactRequestsNothing) {
    // Each reply ends in NUL, not CR, so neither handshake attempt counts: two CRs go out, no dump
    // is requested, the queued record stays unread and the table is unchanged.
    bench.serial.receive(Incoming::bytes("READY\0READY\0"sv) + record("001", "4", "1111111", "A") + kEot);
    EXPECT_EQ(loadFromDevice(bench.fields(), 1, bench.window, bench.table), LoadOutcome::NoContact);
    EXPECT_EQ(bench.serial.sent(), "\r\r");
    EXPECT_EQ(bench.window.statuses.back(), "Error communicating with device");
    expectTable(bench.table, {});
}

TEST_F(LoadFromDevice, EveryResultButCheckReachesLastStatusInOrder) {
    // Every call gets its own result and the fake compares lastStatus before each call, so a
    // result stored late or out of order is caught.
    bench.serial.distinctResults = true;
    bench.serial.watchedStatus = &bench.lastStatus;
    load(kEnq + bytes("\x0c\x03" "1234567" "0000000") + record("002", "1", "2222222", "B") + kEot);
    testing::expectEveryResultStoredInOrder(bench.serial, LinkBench::kUnsetStatus, bench.lastStatus);
    EXPECT_EQ(bench.lastStatus, 4);
}

// One dump, the box writes it must cause, in order, and only the rows that differ from the
// starting table.
struct DumpCase {
    const char* name;
    Incoming dump;
    LoadOutcome outcome;
    Strings boxWrites;
    std::vector<Row> changedRows;
};

class DumpStream : public LoadFromDevice, public ::testing::WithParamInterface<DumpCase> {};

// Box writes are compared as a whole sequence, so a box that must stay untouched is one missing
// from the list, not an empty write.
TEST_P(DumpStream, FillsTableAndBoxes) {
    const DumpCase& c = GetParam();
    EXPECT_EQ(load(c.dump), c.outcome);
    EXPECT_EQ(bench.window.boxWrites, c.boxWrites);
    expectTable(bench.table, c.changedRows);
}

// Dumps without a system record must write no box at all.
const Strings kNoBoxes;

// System ID and fault interval are single bytes shown as unsigned decimals (0xff gives 255). A
// level of seven zeros or with a non-digit writes an empty box, while 0000001 is shown as
// received. Bytes are read by position, so a fault interval of 4 or an EOT inside a capcode is
// data. A silent or error-coded system ID leaves SysTxt unwritten but the dump goes on. Silence or
// an error where a lead byte or other field is due fails the load, and rows stored before it stay.
// An ID outside 0 to 255 has its whole record read and dropped.
INSTANTIATE_TEST_SUITE_P(
    Dumps, DumpStream,
    ::testing::Values(
        DumpCase{"EotAlone", kEot, LoadOutcome::Received, kNoBoxes, {}},
        DumpCase{"SystemRecord", kEnq + bytes("\x0c\x03" "1234567" "0000000") + kEot, LoadOutcome::Received,
                 {"SysTxt=12", "FltTxt=3", "Lev1Txt=1234567", "Lev2Txt="}, {}},
        DumpCase{"SystemValuesShownAsReceived", kEnq + bytes("\xff\x2d" "0000001" "9999999") + kEot,
                 LoadOutcome::Received, {"SysTxt=255", "FltTxt=45", "Lev1Txt=0000001", "Lev2Txt=9999999"}, {}},
        DumpCase{"LetterInLevelEmptiesItsBoxOnly", kEnq + bytes("\x01\x02" "12a4567" "7654321") + kEot,
                 LoadOutcome::Received, {"SysTxt=1", "FltTxt=2", "Lev1Txt=", "Lev2Txt=7654321"}, {}},
        DumpCase{"TransmitterRecordWithARateIsEnabled", record("007", "2", "1234567", "Front door") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{7, 2, "1234567", "Front door", 0}}},
        DumpCase{"RateZeroIsStoredAsADisabledTransmitter", record("009", "0", "0000009", "X") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{9, 0, "0000009", "X", 1}}},
        DumpCase{"RateZeroKeepsADisabledTransmitterDisabled", record("007", "0", "0000007", "Y") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{7, 0, "0000007", "Y", 1}}},
        DumpCase{"LaterRecordReplacesEarlier",
                 record("005", "1", "1111111", "FIRST") + record("005", "4", "0000005", "SECOND") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{5, 4, "0000005", "SECOND", 0}}},
        DumpCase{"CrAndLfBetweenRecordsSkipped",
                 bytes("\r\n") + record("001", "1", "1111111", "A") + bytes("\r\n\r\n") +
                     record("002", "2", "2222222", "B") + bytes("\n") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{1, 1, "1111111", "A", 0}, {2, 2, "2222222", "B", 0}}},
        DumpCase{"CapcodeOfSixBytesThenSilence",
                 record("001", "4", "1111111", "A") + kSoh + bytes("002" "4" "222222") + kPause +
                     record("003", "4", "3333333", "C") + kEot,
                 LoadOutcome::ReceiveFailed, kNoBoxes, {{1, 4, "1111111", "A", 0}}},
        DumpCase{"TextWithoutItsEnd", kSoh + bytes("008" "1" "8888888" "ABC") + kPause + kEot,
                 LoadOutcome::ReceiveFailed, kNoBoxes, {}},
        DumpCase{"SilenceWhereALeadByteIsExpected", record("001", "4", "1111111", "A"), LoadOutcome::ReceiveFailed,
                 kNoBoxes, {{1, 4, "1111111", "A", 0}}},
        DumpCase{"FaultIntervalFourDoesNotEndTheDump",
                 kEnq + bytes("\x09\x04" "0000000" "0000000") + record("003", "2", "3333333", "C") + kEot,
                 LoadOutcome::Received, {"SysTxt=9", "FltTxt=4", "Lev1Txt=", "Lev2Txt="},
                 {{3, 2, "3333333", "C", 0}}},
        DumpCase{"FaultIntervalOneIsNotARecord", kEnq + bytes("\x09\x01" "1234567" "7654321") + kEot,
                 LoadOutcome::Received, {"SysTxt=9", "FltTxt=1", "Lev1Txt=1234567", "Lev2Txt=7654321"}, {}},
        DumpCase{"MissingFaultByteFailsAfterBothLevels",
                 kEnq + bytes("\x09") + kPause + bytes("1234567" "7654321") + record("003", "2", "3333333", "C") + kEot,
                 LoadOutcome::ReceiveFailed, {"SysTxt=9", "Lev1Txt=1234567", "Lev2Txt=7654321"}, {}},
        DumpCase{"MissingSystemIdDoesNotEndTheDump", kEnq + kPause + bytes("\x03" "1234567" "0000000") + kEot,
                 LoadOutcome::Received, {"FltTxt=3", "Lev1Txt=1234567", "Lev2Txt="}, {}},
        DumpCase{"ShortLevelCapcodeFails",
                 kEnq + bytes("\x01\x02" "123") + kPause + bytes("4567" "7654321") + kEot,
                 LoadOutcome::ReceiveFailed, {"SysTxt=1", "FltTxt=2"}, {}},
        DumpCase{"IdAboveTableReadWholeAndDropped",
                 record("300", "2", "\x04\x01" "34567", "NOWHERE") + record("004", "1", "4444444", "KEPT") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{4, 1, "4444444", "KEPT", 0}}},
        DumpCase{"NegativeIdReadWholeAndDropped",
                 record("-12", "2", "1234567", "\x04") + record("004", "1", "4444444", "KEPT") + kEot,
                 LoadOutcome::Received, kNoBoxes, {{4, 1, "4444444", "KEPT", 0}}},
        DumpCase{"LongTextCutToTwentyFive",
                 record("010", "2", "1010101", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123") + record("011", "1", "1111111", "N") +
                     kEot,
                 LoadOutcome::Received, kNoBoxes,
                 {{10, 2, "1010101", "ABCDEFGHIJKLMNOPQRSTUVWXY", 0}, {11, 1, "1111111", "N", 0}}},
        DumpCase{"ErrorCodeInsteadOfLeadByteEndsTheDump",
                 record("001", "4", "1111111", "A") + Incoming::error(-10) + record("002", "4", "2222222", "B") +
                     kEot,
                 LoadOutcome::ReceiveFailed, kNoBoxes, {{1, 4, "1111111", "A", 0}}},
        DumpCase{"ErrorCodeInsteadOfSystemIdLeavesItsBox",
                 kEnq + Incoming::error(-10) + bytes("\x03" "1234567" "0000000") + kEot, LoadOutcome::Received,
                 {"FltTxt=3", "Lev1Txt=1234567", "Lev2Txt="}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A well-formed dump four times the table's size, with an extra LF after each record, must still
// finish inside the byte budget; only the last pass's texts remain.
TEST_F(LoadFromDevice, RepeatedFullDumpsFitTheBudget) {
    // Every ID with the longest fields, CR LF after each record, sent four times over.
    Incoming dump = kEnq + bytes("\x0c\x03" "1234567" "7654321");
    std::vector<Row> rows;
    for (int pass = 0; pass < 4; ++pass) {
        for (int id = 0; id < kTransmitterCount; ++id) {
            // Zero-pads to three digits: 7 gives "00"+"7", 42 gives "0"+"42", and 100 and above
            // get no padding.
            const std::string idField = std::string(id < 100 ? "0" : "") + (id < 10 ? "0" : "") + std::to_string(id);
            const std::string text = "TRANSMITTER " + idField + " PASS " + std::to_string(pass) + " XXXXXX";
            dump += record(idField, "2", "1234567", text) + bytes("\n");
            if (pass == 3) rows.push_back({id, 2, "1234567", text, 0});
        }
    }
    EXPECT_EQ(load(dump + kEot), LoadOutcome::Received);
    expectTable(bench.table, rows);
}

TEST_F(LoadFromDevice, EndlessNoiseEndsInAFailure) {
    // Call logging is off for the endless input; the bound below uses only the call count.
    bench.serial.logCalls = false;
    bench.serial.receive(kReadyReply);
    // Bytes that never form a lead byte keep coming, so only the byte budget can end the load; the
    // calls must stay within that budget plus 20.
    bench.serial.receiveForever("x");
    EXPECT_EQ(loadFromDevice(bench.fields(), 1, bench.window, bench.table), LoadOutcome::ReceiveFailed);
    EXPECT_EQ(bench.window.statuses.back(), "Error receiving data ");
    EXPECT_LE(bench.serial.callCount(), static_cast<std::size_t>(kDumpByteBudget) + 20);
}

TEST_F(LoadFromDevice, EndlessRecordsWithoutEotEndInAFailure) {
    bench.serial.logCalls = false;
    bench.serial.receive(kReadyReply);
    // Each repeat is a complete, valid record for ID 42, so nothing fails on format; the load must
    // still stop without an EOT and keep what it stored.
    bench.serial.receiveForever("\x01" "042" "2" "4242424" "FOREVER\r");
    EXPECT_EQ(loadFromDevice(bench.fields(), 1, bench.window, bench.table), LoadOutcome::ReceiveFailed);
    expectTable(bench.table, {{42, 2, "4242424", "FOREVER", 0}});
}

}  // namespace
}  // namespace telvora::link
