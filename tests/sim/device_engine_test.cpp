/*
 * Drives DeviceEngine byte by byte. receive() takes input and returns how many bytes it accepted,
 * takeOutput() drains the replies, and state(), changeCount() and midRecord() show the effect.
 * Idle CR is answered with READY\r and byte 0x03 with a dump: header, stored IDs in ascending
 * order, then EOT. Programming records get ACK or NAK at their CR, system records change state
 * without a reply, and lineIdle() drops a partial record. Further cases prove that splitting input
 * changes nothing, that output waiting to be taken stays bounded, and that each FaultOptions
 * switch alters replies as expected.
 */
#include "sim/device_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_strings.h"

namespace telvora::sim {
namespace {

using test::asBytes;
using test::asString;
using test::dumpRecord;
using test::programmingRecord;

// An accepted programming record is answered with this single byte; a refused one with kNak.
const std::string kAck = "\x06";
const std::string kNak = "\x15";

// Expects every byte to be taken, which holds only while pending output is below the engine's
// limit, then drains the output so each call returns only the reply to this input.
std::string talk(DeviceEngine& engine, std::string_view input) {
    EXPECT_EQ(engine.receive(asBytes(input)), input.size());
    return asString(engine.takeOutput());
}

// Three stored IDs, including the first and the last.
DeviceState knownState() {
    DeviceState state;
    state.systemId = 12;
    state.faultInterval = 3;
    state.level1 = "1234567";
    state.transmitters[0] = {true, 4, "0000042", "A"};
    state.transmitters[7] = {true, 2, "1234567", "Front door"};
    // This text is exactly 25 characters, the longest a record may carry; the Text26Characters
    // case is refused.
    state.transmitters[255] = {true, 0, "7654321", "Twenty-five characters!!!"};
    return state;
}

// Header for knownState: 0x05, then systemId 12 and faultInterval 3 as raw bytes, then level1 and
// level2 as seven digits each; level2 keeps its all-zero default.
const std::string kKnownHeader = std::string("\x05\x0c\x03", 3) + "1234567" + "0000000";
const std::string kKnownRecord0 = dumpRecord("000", '4', "0000042", "A");
const std::string kKnownRecord7 = dumpRecord("007", '2', "1234567", "Front door");
const std::string kKnownRecord255 = dumpRecord("255", '0', "7654321", "Twenty-five characters!!!");
const std::string kEot = "\x04";

// ---------------------------------------------------------------- idle bytes and handshake

struct IdleCase {
    const char* name;
    std::string input;
    std::string reply;
};

void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class IdleBytes : public testing::TestWithParam<IdleCase> {};

TEST_P(IdleBytes, AnswersOnlyHandshakeAndDumpRequest) {
    DeviceEngine engine;
    // No input reaches midRecord, and none counts as a change.
    EXPECT_EQ(talk(engine, GetParam().input), GetParam().reply);
    EXPECT_FALSE(engine.midRecord());
    EXPECT_EQ(engine.changeCount(), 0u);
}

// Idle bytes other than CR and 0x03 get no reply and do not swallow a following CR; an empty
// device dumps a header of zeros and EOT, with no records.
INSTANTIATE_TEST_SUITE_P(
    Engine, IdleBytes,
    testing::Values(IdleCase{"Handshake", "\r", "READY\r"},
                    IdleCase{"TwoHandshakes", "\r\r", "READY\rREADY\r"},
                    IdleCase{"NoiseIgnored", std::string("\n\x04\x06\x15\x00\xffzq", 8), ""},
                    IdleCase{"NoiseThenHandshake", "\n\x06\r", "READY\r"},
                    IdleCase{"EmptyDeviceDump", "\x03", std::string("\x05\x00\x00", 3) + "00000000000000\x04"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- dump

TEST(EngineDump, SendsSystemRecordThenStoredIdsInAscendingOrderThenEot) {
    DeviceEngine engine(knownState());
    // IDs 0, 7 and 255 come out in that order, including both ends of the ID range.
    EXPECT_EQ(talk(engine, "\x03"), kKnownHeader + kKnownRecord0 + kKnownRecord7 + kKnownRecord255 + kEot);
}

TEST(EngineDump, SendsSystemBytesRawEvenWhenTheyLookLikeControlBytes) {
    DeviceState state;
    state.systemId = 4;        // EOT
    state.faultInterval = 13;  // CR
    DeviceEngine engine(state);
    // Both levels are all zeros by default; the raw 4 and 13 do not end the dump or act as a
    // handshake.
    EXPECT_EQ(talk(engine, "\x03"), std::string("\x05\x04\x0d", 3) + "0000000" + "0000000" + kEot);
}

// ---------------------------------------------------------------- programming stream

TEST(EngineProgramming, StoresAcknowledgedRecordsAndTheSystemRecord) {
    DeviceEngine engine;
    // The trailing system record carries raw bytes 0xff and 0x2d, stored below as systemId 255 and
    // faultInterval 45.
    const std::string stream = programmingRecord("005", "4", "0000042", "Kitchen") +
                               programmingRecord("017", "0", "0000000", "            ") +
                               std::string("\x05\xff\x2d", 3) + "1234567" + "0000000";
    EXPECT_EQ(talk(engine, stream), kAck + kAck);  // nothing answers the system record

    const DeviceState& state = engine.state();
    EXPECT_EQ(state.transmitters[5], (TransmitterEntry{true, 4, "0000042", "Kitchen"}));
    // A text of twelve spaces is stored untrimmed, and capcode 0000000 and rate 0 are accepted.
    EXPECT_EQ(state.transmitters[17], (TransmitterEntry{true, 0, "0000000", "            "}));
    EXPECT_FALSE(state.transmitters[6].present);
    EXPECT_EQ(state.systemId, 255);
    EXPECT_EQ(state.faultInterval, 45);
    EXPECT_EQ(state.level1, "1234567");
    EXPECT_EQ(state.level2, "0000000");
    // Each stored record counts once, the unanswered system record included: two records plus one
    // gives 3.
    EXPECT_EQ(engine.changeCount(), 3u);
}

TEST(EngineProgramming, LaterRecordReplacesTheIdsEntryAndShowsInTheDump) {
    DeviceEngine engine(knownState());
    // Storing ID 7 again replaces the whole entry rather than adding a second one.
    EXPECT_EQ(talk(engine, programmingRecord("007", "1", "7777777", "Back door")), kAck);
    EXPECT_EQ(talk(engine, "\x03"),
              kKnownHeader + kKnownRecord0 + dumpRecord("007", '1', "7777777", "Back door") + kKnownRecord255 + kEot);
}

struct GoodRecordCase {
    const char* name;
    std::string text;
};

void PrintTo(const GoodRecordCase& c, std::ostream* os) { *os << c.name; }

class GoodTexts : public testing::TestWithParam<GoodRecordCase> {};

TEST_P(GoodTexts, AreStoredByteForByte) {
    DeviceEngine engine;
    EXPECT_EQ(talk(engine, programmingRecord("255", "2", "1234567", GetParam().text)), kAck);
    EXPECT_EQ(engine.state().transmitters[255].text, GetParam().text);
}

// A fixed seven-digit capcode lets a text start with a digit; the text may hold high bytes and
// control bytes such as 0x01, 0x03, 0x05 and LF, but NUL is refused (see NulInText).
INSTANTIATE_TEST_SUITE_P(Engine, GoodTexts,
                         testing::Values(GoodRecordCase{"OneCharacter", "A"},
                                         GoodRecordCase{"TwentyFiveCharacters", std::string(25, 'x')},
                                         GoodRecordCase{"DigitsRightAfterCapcode", "8 floor"},
                                         GoodRecordCase{"HighBytesAndControls", "T\xfcr\x01\x02\x03\x05\n\xff"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- malformed records

struct MalformedCase {
    const char* name;
    std::string record;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedRecords : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecords, AreRefusedAtTheirCrAndChangeNothing) {
    DeviceEngine engine(knownState());
    // A bad record gets a single NAK when its CR arrives, however early the fault occurred in the
    // record.
    EXPECT_EQ(talk(engine, GetParam().record), kNak);
    EXPECT_EQ(engine.state(), knownState());
    EXPECT_EQ(engine.changeCount(), 0u);
    // The device is idle again: the next CR is a handshake.
    EXPECT_EQ(talk(engine, "\r"), "READY\r");
}

// The ID must be exactly three digits from 000 to 255, the rate one digit, the capcode seven
// digits, and the text 1 to 25 bytes without NUL. SOH, STX and EOT must frame the fields, with EOT
// directly before CR, and a CR anywhere, even inside the ID, ends the record.
INSTANTIATE_TEST_SUITE_P(
    Engine, MalformedRecords,
    testing::Values(
        MalformedCase{"IdOfTwoDigits", programmingRecord("07", "2", "1234567", "Text")},
        MalformedCase{"IdOfFourDigits", programmingRecord("0007", "2", "1234567", "Text")},
        MalformedCase{"IdWithLetter", programmingRecord("0A7", "2", "1234567", "Text")},
        MalformedCase{"Id256", programmingRecord("256", "2", "1234567", "Text")},
        MalformedCase{"Id999", programmingRecord("999", "2", "1234567", "Text")},
        MalformedCase{"NegativeId", programmingRecord("-12", "2", "1234567", "Text")},
        MalformedCase{"MissingStx", "\x01" "007" "2" "1234567" "Text" "\x04\r"},
        MalformedCase{"RateLetter", programmingRecord("007", "S", "1234567", "Text")},
        MalformedCase{"NoRate", programmingRecord("007", "", "1234567", "Text")},
        MalformedCase{"CapcodeOfSixDigits", programmingRecord("007", "2", "123456", "Text")},
        MalformedCase{"CapcodeWithLetter", programmingRecord("007", "2", "12345A7", "Text")},
        MalformedCase{"EmptyText", programmingRecord("007", "2", "1234567", "")},
        MalformedCase{"Text26Characters", programmingRecord("007", "2", "1234567", std::string(26, 'x'))},
        MalformedCase{"Text300Characters", programmingRecord("007", "2", "1234567", std::string(300, 'x'))},
        MalformedCase{"NulInText", programmingRecord("007", "2", "1234567", std::string("Te\0xt", 5))},
        MalformedCase{"MissingEot", "\x01" "007" "\x02" "2" "1234567" "Text" "\r"},
        MalformedCase{"ByteBetweenEotAndCr", "\x01" "007" "\x02" "2" "1234567" "Text" "\x04" "x\r"},
        MalformedCase{"CrInsideId", "\x01" "00\r"},
        MalformedCase{"CrRightAfterSoh", "\x01\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineMalformed, RecordWithoutCrIsAnsweredOnlyWhenACrComes) {
    DeviceEngine engine(knownState());
    // A record ended at EOT but not yet at CR gets no answer and leaves the engine mid-record.
    EXPECT_EQ(talk(engine, "\x01" "007" "\x02" "2" "1234567" "Text" "\x04"), "");
    EXPECT_TRUE(engine.midRecord());
    EXPECT_EQ(engine.state(), knownState());

    // The next record's bytes belong to the unfinished one: one NAK at the first CR, for both.
    EXPECT_EQ(talk(engine, programmingRecord("008", "2", "1234567", "Next")), kNak);
    EXPECT_EQ(engine.state(), knownState());
}

TEST(EngineMalformed, SystemRecordWithBadLevelIsRefusedAfterItsSixteenBytes) {
    DeviceEngine engine(knownState());
    const std::string record = std::string("\x05\x63\x07", 3) + "12345A7" + "0000000";
    // A system record has a fixed length, so all but its last byte draw nothing.
    EXPECT_EQ(talk(engine, record.substr(0, record.size() - 1)), "");
    // The last level byte completes the record and draws the NAK at once, with no CR needed.
    EXPECT_EQ(talk(engine, record.substr(record.size() - 1)), kNak);
    EXPECT_EQ(engine.state(), knownState());
    EXPECT_EQ(talk(engine, "\r"), "READY\r");
}

TEST(EngineMalformed, SystemRecordTakesAnyRawByteAsSystemIdAndFault) {
    DeviceEngine engine;
    // CR and ETX inside the record are data, not a handshake or a dump request.
    EXPECT_EQ(talk(engine, std::string("\x05\r\x03", 3) + "0000001" + "0000002" + "\r"), "READY\r");
    EXPECT_EQ(engine.state().systemId, 13);
    EXPECT_EQ(engine.state().faultInterval, 3);
    EXPECT_EQ(engine.state().level2, "0000002");
}

TEST(EngineMalformed, LineIdleDropsAPartialRecordWithoutAnswer) {
    DeviceEngine engine(knownState());
    EXPECT_EQ(talk(engine, "\x05\x01"), "");
    ASSERT_TRUE(engine.midRecord());
    // lineIdle() drops the partial system record without sending anything.
    engine.lineIdle();
    EXPECT_FALSE(engine.midRecord());
    EXPECT_EQ(engine.takeOutput().size(), 0u);
    EXPECT_EQ(talk(engine, "\r"), "READY\r");
    EXPECT_EQ(engine.state(), knownState());
}

// ---------------------------------------------------------------- chunking

// A whole session: handshake, two records, a refused record, the system record, a dump.
const std::string kSession = "\r" + programmingRecord("003", "1", "0000003", "Three") +
                             programmingRecord("200", "4", "0000200", std::string(25, 'z')) +
                             programmingRecord("300", "4", "0000200", "bad") + std::string("\x05\x01\x02", 3) +
                             "1111111" + "2222222" + "\x03";

// kSession contains a handshake, two valid records, a record with ID 300, a system record and a
// dump request; each parameter is a chunk size for splitting it.
class Chunking : public testing::TestWithParam<std::size_t> {};

TEST_P(Chunking, SplitInputBehavesLikeOneCall) {
    DeviceEngine whole;
    const std::string expected = talk(whole, kSession);

    DeviceEngine split;
    std::string reply;
    // The last chunk may be shorter than the parameter; substr clamps it to the end of the
    // session.
    for (std::size_t at = 0; at < kSession.size(); at += GetParam()) {
        reply += talk(split, std::string_view(kSession).substr(at, GetParam()));
    }
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(split.state(), whole.state());
    // The first nine bytes of the reply are READY\r (6 bytes) plus ACK, ACK, NAK, confirming that
    // the session meets every branch in order.
    EXPECT_EQ(expected.substr(0, 9), "READY\r" + kAck + kAck + kNak);
}

INSTANTIATE_TEST_SUITE_P(Engine, Chunking, testing::Values(1u, 2u, 3u, 7u, 16u, 17u));

// ---------------------------------------------------------------- bounded output

TEST(EngineBounds, StopsTakingInputWhileTooMuchOutputWaits) {
    DeviceEngine engine(knownState());
    // 2000 dump requests produce far more output than kOutputLimit, so receive() must stop part
    // way.
    const std::string requests(2000, '\x03');
    const std::size_t dumpSize = (kKnownHeader + kKnownRecord0 + kKnownRecord7 + kKnownRecord255 + kEot).size();

    std::size_t offered = engine.receive(asBytes(requests));
    EXPECT_LT(offered, requests.size());
    // A dump is produced whole, so pending output may pass the limit, but by less than one dump.
    EXPECT_LT(engine.pendingOutput(), DeviceEngine::kOutputLimit + dumpSize);

    // Once the output is taken the rest goes through: no request is lost.
    std::size_t received = engine.takeOutput().size();
    while (offered < requests.size()) {
        const std::size_t taken = engine.receive(asBytes(std::string_view(requests).substr(offered)));
        // After the output is drained, each call must accept at least one byte; without this check
        // the loop could spin forever.
        ASSERT_GT(taken, 0u);
        offered += taken;
        received += engine.takeOutput().size();
    }
    // Each request yields exactly one full dump, so no request was dropped or merged with another.
    EXPECT_EQ(received, requests.size() * dumpSize);
}

// ---------------------------------------------------------------- faults

struct FaultCase {
    const char* name;
    FaultOptions faults;
    std::string input;
    std::string reply;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// FaultOptions with one change from the defaults.
template <typename Change>
FaultOptions faultsWith(Change change) {
    // Starts from default FaultOptions and applies one lambda, so each case below differs from the
    // defaults in a single field.
    FaultOptions faults;
    change(faults);
    return faults;
}


class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, ChangeTheRepliesAsDocumented) {
    DeviceEngine engine(knownState(), GetParam().faults);
    EXPECT_EQ(talk(engine, GetParam().input), GetParam().reply);
}

// The long-text faults pad the dumped text with '*' to 30 bytes: "Front door" has 10, so it gets
// 20 stars; "A" gets 29; the 25-character text gets 5.
const std::string kLongText7 = "Front door" + std::string(20, '*');

// Stop-dump n sends the header and the first n records; EOT follows only when n exceeds the stored
// count, so 3 with three records has none. Dump noise puts CR LF after the header and after each
// record. Bad IDs adds records numbered 300 and -12 around the real ones. Ready-nul ends READY
// with NUL and leaves dumps unchanged.
INSTANTIATE_TEST_SUITE_P(
    Engine, Faults,
    testing::Values(
        FaultCase{"SilentIgnoresHandshake", faultsWith([](FaultOptions& f) { f.silent = true; }), "\r\r", ""},
        FaultCase{"SilentIgnoresDumpRequest", faultsWith([](FaultOptions& f) { f.silent = true; }), "\x03", ""},
        FaultCase{"ReadyNul", faultsWith([](FaultOptions& f) { f.readyNul = true; }), "\r",
                  std::string("READY\0", 6)},
        FaultCase{"ReadyNulLeavesDumpAlone", faultsWith([](FaultOptions& f) { f.readyNul = true; }), "\x03",
                  kKnownHeader + kKnownRecord0 + kKnownRecord7 + kKnownRecord255 + kEot},
        FaultCase{"NakIdRefusesOnlyThatId", faultsWith([](FaultOptions& f) { f.nakIds.set(17); }),
                  programmingRecord("017", "2", "1234567", "x") + programmingRecord("018", "2", "1234567", "x"),
                  kNak + kAck},
        FaultCase{"StopDumpAfterOne", faultsWith([](FaultOptions& f) { f.stopDumpAfter = 1; }), "\x03",
                  kKnownHeader + kKnownRecord0},
        FaultCase{"StopDumpAfterZero", faultsWith([](FaultOptions& f) { f.stopDumpAfter = 0; }), "\x03", kKnownHeader},
        FaultCase{"StopDumpAfterAllStored", faultsWith([](FaultOptions& f) { f.stopDumpAfter = 3; }), "\x03",
                  kKnownHeader + kKnownRecord0 + kKnownRecord7 + kKnownRecord255},
        FaultCase{"StopDumpBeyondStored", faultsWith([](FaultOptions& f) { f.stopDumpAfter = 4; }), "\x03",
                  kKnownHeader + kKnownRecord0 + kKnownRecord7 + kKnownRecord255 + kEot},
        FaultCase{"DumpNoise", faultsWith([](FaultOptions& f) { f.dumpNoise = true; }), "\x03",
                  kKnownHeader + "\r\n" + kKnownRecord0 + "\r\n" + kKnownRecord7 + "\r\n" + kKnownRecord255 + "\r\n" +
                      kEot},
        FaultCase{"LongTextForEveryRecord", faultsWith([](FaultOptions& f) { f.longTextAll = true; }), "\x03",
                  kKnownHeader + dumpRecord("000", '4', "0000042", "A" + std::string(29, '*')) +
                      dumpRecord("007", '2', "1234567", kLongText7) +
                      dumpRecord("255", '0', "7654321", "Twenty-five characters!!!*****") + kEot},
        FaultCase{"LongTextForOneId", faultsWith([](FaultOptions& f) { f.longTextId = 7; }), "\x03",
                  kKnownHeader + kKnownRecord0 + dumpRecord("007", '2', "1234567", kLongText7) + kKnownRecord255 + kEot},
        FaultCase{"BadIdsAroundTheStoredRecords", faultsWith([](FaultOptions& f) { f.badIds = true; }), "\x03",
                  kKnownHeader + dumpRecord("300", '1', "9999999", "Bad ID 300") + kKnownRecord0 + kKnownRecord7 +
                      kKnownRecord255 + dumpRecord("-12", '1', "9999999", "Bad ID -12") + kEot}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineFaults, SilentDeviceStoresNothing) {
    DeviceEngine engine(knownState(), faultsWith([](FaultOptions& f) { f.silent = true; }));
    // A silent device neither answers nor stores the record.
    EXPECT_EQ(talk(engine, programmingRecord("001", "2", "1234567", "x")), "");
    EXPECT_EQ(engine.state(), knownState());
}

TEST(EngineFaults, NakIdStoresNothingForThatId) {
    DeviceEngine engine(knownState(), faultsWith([](FaultOptions& f) { f.nakIds.set(17); }));
    // A refused ID is not stored either, so the NAK matches the state.
    EXPECT_EQ(talk(engine, programmingRecord("017", "2", "1234567", "x")), kNak);
    EXPECT_EQ(engine.state(), knownState());
}

}  // namespace
}  // namespace telvora::sim
