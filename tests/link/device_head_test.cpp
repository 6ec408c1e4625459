/*
 * Tests openAndHandshake, the head of a load or a send, on a LinkBench: a fake serial service that
 * records each call as text, a window that records statuses and messages, and a stored last
 * status. Each run builds a fresh SerialSession from the bench's fields. It compares the exact
 * call sequence, what the window showed and the status left behind. Parameterised cases feed
 * scripted replies and check how many carriage returns are sent before contact is decided.
 */
#include "link/device_head.h"

#include <gtest/gtest.h>

#include <climits>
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

// Copies up to six bytes and leaves the rest zero, so a shorter text ends in NULs.
std::array<unsigned char, kReadyReplyLength> replyOf(std::string_view six) {
    std::array<unsigned char, kReadyReplyLength> reply{};
    for (std::size_t i = 0; i < reply.size() && i < six.size(); ++i) reply[i] = static_cast<unsigned char>(six[i]);
    return reply;
}

// isReadyReply is true only when all six bytes arrived and they are not exactly "READY\0". Any
// smaller count is false, including zero and negative counts.
TEST(IsReadyReply, OnlyReadyFollowedByNulFails) {
    EXPECT_TRUE(isReadyReply(6, replyOf("READY\r"sv)));
    EXPECT_TRUE(isReadyReply(6, replyOf("READYX"sv)));
    EXPECT_TRUE(isReadyReply(6, replyOf("HELLO!"sv)));
    EXPECT_TRUE(isReadyReply(6, replyOf("READ\0\0"sv)));  // a shorter text differs too
    EXPECT_TRUE(isReadyReply(6, replyOf("\0\0\0\0\0\0"sv)));
    EXPECT_TRUE(isReadyReply(6, replyOf("ready\0"sv)));
    EXPECT_FALSE(isReadyReply(6, replyOf("READY\0"sv)));
    EXPECT_FALSE(isReadyReply(5, replyOf("READY\r"sv)));
    EXPECT_FALSE(isReadyReply(0, replyOf("HELLO!"sv)));
    EXPECT_FALSE(isReadyReply(-10, replyOf("HELLO!"sv)));
}

// The COM number has one subtracted without a range check, so 0 gives -1 and INT_MIN comes out as
// INT_MAX.
TEST(PortNumberOf, ComOneIsPortZeroWithoutRangeCheck) {
    EXPECT_EQ(portNumberOf(1), 0);
    EXPECT_EQ(portNumberOf(4), 3);
    EXPECT_EQ(portNumberOf(0), -1);
    EXPECT_EQ(portNumberOf(9), 8);
    EXPECT_EQ(portNumberOf(INT_MIN), INT_MAX);
}

class DeviceHead : public ::testing::Test {
protected:
    // The default COM number 1 maps to serial port 0, which every expected call text uses.
    HeadOutcome run(HeadKind kind, std::int32_t comNumber = 1) {
        const LinkFields fields = bench.fields();
        SerialSession session(fields);
        return openAndHandshake(session, comNumber, kind, bench.window);
    }

    LinkBench bench;
};

// One handshake attempt on port 0: flush both directions, set the timeout, send byte 13 (a
// carriage return), wait, then read six bytes.
const Strings kOneAttempt = {"flushInput(0)", "flushOutput(0)", "setTimeout(0,2)", "putByte(0,13)", "wait(0,72)",
                             "getBytes(0,6)"};

Strings join(Strings head, const Strings& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Only a load puts setLine between open and setMode. The stored status 6 is the result of the
// final getBytes.
TEST_F(DeviceHead, LoadSetsTheLineUpBetweenOpenAndMode) {
    bench.serial.receive(kReadyReply);
    EXPECT_EQ(run(HeadKind::Load), HeadOutcome::Connected);
    EXPECT_EQ(bench.serial.callTexts(),
              join({"check(0)", "open(0,0,0,0,9,0,512,512,0)", "setLine(0,7,0,3,0,4)", "setMode(0,0)"}, kOneAttempt));
    EXPECT_EQ(bench.window.statuses, (Strings{"Trying to connect to device ", "Connected to Device "}));
    EXPECT_EQ(bench.lastStatus, 6);
}

TEST_F(DeviceHead, SendNeverSetsTheLineUp) {
    bench.serial.receive(kReadyReply);
    EXPECT_EQ(run(HeadKind::Send), HeadOutcome::Connected);
    EXPECT_EQ(bench.serial.callTexts(), join({"check(0)", "open(0,0,0,0,9,0,512,512,0)", "setMode(0,0)"}, kOneAttempt));
    EXPECT_EQ(bench.window.statuses, (Strings{"Trying to connect to device ", "Connected to Device "}));
}

// A check result of 0 means the port is already open, so it is closed before open; COM4 opens port
// 3.
TEST_F(DeviceHead, PortHeldOpenIsReleasedBeforeOpening) {
    bench.serial.checkResult = 0;
    bench.serial.receive(kReadyReply);
    run(HeadKind::Send, 4);
    const Strings calls = bench.serial.callTexts();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(Strings(calls.begin(), calls.begin() + 3),
              (Strings{"check(0)", "close(0)", "open(0,3,0,0,9,0,512,512,0)"}));
}

// When open fails, only the message with its code is shown. No status is shown, no further call is
// made, and the code stays as the last status.
TEST_F(DeviceHead, OpenErrorShowsTheCodeAndEndsTheClick) {
    bench.serial.openResult = -2;
    bench.serial.receive(kReadyReply);
    EXPECT_EQ(run(HeadKind::Load), HeadOutcome::PortError);
    EXPECT_EQ(bench.window.messages, (Strings{"Init Port Error -2"}));
    EXPECT_TRUE(bench.window.statuses.empty());
    EXPECT_EQ(bench.serial.callTexts(), (Strings{"check(0)", "open(0,0,0,0,9,0,512,512,0)"}));
    EXPECT_EQ(bench.lastStatus, -2);
}

// Distinct results give each call its own value, and watchedStatus lets the fake note the last
// status at every call. The first reply, "READY\0", forces a second attempt, so both attempts'
// calls are checked.
TEST_F(DeviceHead, EveryResultButCheckReachesLastStatusInOrder) {
    bench.serial.distinctResults = true;
    bench.serial.checkResult = 0;
    bench.serial.watchedStatus = &bench.lastStatus;
    bench.serial.receive(Incoming::bytes("READY\0"sv) + kReadyReply);
    run(HeadKind::Load);
    testing::expectEveryResultStoredInOrder(bench.serial, LinkBench::kUnsetStatus, bench.lastStatus);
}

// carriageReturnsSent is everything written to the port, and lastStatus here is the window's final
// status text, not a number.
struct ReplyCase {
    const char* name;
    Incoming reply;
    HeadOutcome outcome;
    std::string carriageReturnsSent;
    std::string lastStatus;
};

class HandshakeReply : public DeviceHead, public ::testing::WithParamInterface<ReplyCase> {};

// Every case shows exactly two statuses: the connecting text, then the outcome's text.
TEST_P(HandshakeReply, DecidesContactWithinTwoAttempts) {
    const ReplyCase& c = GetParam();
    bench.serial.receive(c.reply);
    EXPECT_EQ(run(HeadKind::Send), c.outcome);
    EXPECT_EQ(bench.serial.sent(), c.carriageReturnsSent);
    ASSERT_FALSE(bench.window.statuses.empty());
    EXPECT_EQ(bench.window.statuses.back(), c.lastStatus);
    EXPECT_EQ(bench.window.statuses.size(), 2u);
}

const char* const kConnected = "Connected to Device ";
const char* const kNoContact = "Error communicating with device";

// A rejected or short first reply costs a second carriage return. A good second reply connects,
// while a bad second one gives NoContact after two attempts; no case sends a third.
INSTANTIATE_TEST_SUITE_P(
    Replies, HandshakeReply,
    ::testing::Values(
        ReplyCase{"ReadyCr", kReadyReply, HeadOutcome::Connected, "\r", kConnected},
        ReplyCase{"OtherSixByteText", Incoming::bytes("HELLO!"), HeadOutcome::Connected, "\r", kConnected},
        ReplyCase{"ReadyNulTwice", Incoming::bytes("READY\0READY\0"sv), HeadOutcome::NoContact, "\r\r", kNoContact},
        ReplyCase{"Silent", Incoming(), HeadOutcome::NoContact, "\r\r", kNoContact},
        ReplyCase{"FiveBytesTwice", Incoming::bytes("READY") + Incoming::pause() + Incoming::bytes("READY"),
                  HeadOutcome::NoContact, "\r\r", kNoContact},
        ReplyCase{"ReadyNulThenReadyCr", Incoming::bytes("READY\0READY\r"sv), HeadOutcome::Connected, "\r\r",
                  kConnected},
        ReplyCase{"ShortThenReadyCr", Incoming::bytes("REA") + Incoming::pause() + kReadyReply,
                  HeadOutcome::Connected, "\r\r", kConnected}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvora::link
