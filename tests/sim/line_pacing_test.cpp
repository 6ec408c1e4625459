/*
 * Tests LineSchedule and DevicePump against explicit timestamps, so no real clock is involved.
 * LineSchedule gives each queued byte a fixed crossing time at 10 bits per byte, or crosses every
 * byte at once when the baud is 0. DevicePump joins a DeviceEngine to two such lines. fromLine()
 * queues inbound bytes, advance(now) delivers crossed ones to the engine and queues its replies,
 * writable(now) shows the reply bytes already crossed, wrote(n) removes them, and nextWake() gives
 * the next time advance should run. A partial record is also dropped after the idle reset.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "byte_strings.h"
#include "sim/device_engine.h"
#include "sim/device_pump.h"
#include "sim/line_schedule.h"

namespace telvora::sim {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;
using test::asBytes;
using test::asString;

const SteadyTime t0 = SteadyTime{} + 1h;  // a fake clock's reading; any origin will do

// The time the k-th byte of a burst started at t0 has crossed at 9600 baud, rounded up to
// the nanosecond: k * 10 / 9600 s.
SteadyTime crossingAt9600(std::uint64_t k) {
    // With k = 1, 10'000'000'000 / 9600 is 1041666.67 ns, and adding 9599 before dividing rounds
    // it up to 1041667 ns.
    return t0 + nanoseconds((k * 10'000'000'000ULL + 9599) / 9600);
}

// ---------------------------------------------------------------- LineSchedule

TEST(LineSchedule, WithoutBaudEveryByteHasCrossedAtOnce) {
    // A baud of 0 disables pacing, so every byte has crossed at once and no future crossing
    // remains.
    LineSchedule line(0);
    line.enqueue(500, t0);
    EXPECT_EQ(line.crossedBy(t0), 500u);
    EXPECT_FALSE(line.nextCrossing(t0).has_value());
}

class CrossingTimes : public testing::TestWithParam<std::uint64_t> {};

// Byte k crosses exactly at t0 + k byte times, however far into the burst, so there is no
// drift to accumulate.
TEST_P(CrossingTimes, ByteKCrossesAtT0PlusKByteTimes) {
    const std::uint64_t k = GetParam();
    LineSchedule line(9600);
    line.enqueue(200'000, t0);
    // One nanosecond before its crossing time, byte k has not yet counted.
    EXPECT_EQ(line.crossedBy(crossingAt9600(k) - 1ns), k - 1);
    EXPECT_EQ(line.crossedBy(crossingAt9600(k)), k);
    EXPECT_EQ(line.nextCrossing(crossingAt9600(k) - 1ns), crossingAt9600(k));
}

// The values run to the last byte of the 200'000-byte burst, where rounding drift would be
// largest.
INSTANTIATE_TEST_SUITE_P(At9600, CrossingTimes, testing::Values(1u, 2u, 3u, 7u, 960u, 9600u, 123'457u, 200'000u));

TEST(LineSchedule, OneSecondCarries960BytesAt9600) {
    LineSchedule line(9600);
    line.enqueue(2000, t0);
    // At 9600 baud, one second carries 9600 bits, or 960 ten-bit bytes; byte 961 crosses about 1
    // ms later.
    EXPECT_EQ(line.crossedBy(t0 + 1s), 960u);
}

TEST(LineSchedule, BytesHandedToABusyLineFollowTheQueuedOnes) {
    LineSchedule line(9600);
    line.enqueue(10, t0);
    // The line is still busy at byte 5, so the new ten bytes follow byte 10: byte 20 of the whole
    // stream crosses at crossingAt9600(20).
    line.enqueue(10, crossingAt9600(5));  // line busy until byte 10 has crossed
    EXPECT_EQ(line.crossedBy(crossingAt9600(20) - 1ns), 19u);
    EXPECT_EQ(line.crossedBy(crossingAt9600(20)), 20u);
}

TEST(LineSchedule, BytesHandedToAnIdleLineStartAfresh) {
    LineSchedule line(9600);
    line.enqueue(1, t0);
    const SteadyTime later = t0 + 1s;
    // Byte 1 crossed about 1 ms after t0, so the line is idle and the new burst is timed from
    // later, not from t0.
    line.enqueue(2, later);
    EXPECT_EQ(line.crossedBy(later), 1u);
    EXPECT_EQ(line.nextCrossing(later), later + (crossingAt9600(1) - t0));
    // Three bytes: the one from the first burst plus both new ones, two byte times after later.
    EXPECT_EQ(line.crossedBy(later + (crossingAt9600(2) - t0)), 3u);
}

TEST(LineSchedule, RemovedBytesNoLongerCount) {
    LineSchedule line(9600);
    line.enqueue(10, t0);
    // Removing the four crossed bytes leaves six queued; counts now cover only those six, but
    // their crossing times stay tied to t0.
    line.remove(line.crossedBy(crossingAt9600(4)));
    EXPECT_EQ(line.queued(), 6u);
    EXPECT_EQ(line.crossedBy(crossingAt9600(4)), 0u);
    EXPECT_EQ(line.crossedBy(crossingAt9600(6)), 2u);
    EXPECT_EQ(line.nextCrossing(crossingAt9600(6)), crossingAt9600(7));
}

// ---------------------------------------------------------------- DevicePump

PumpSettings pacedAt(std::uint32_t baud) {
    PumpSettings settings;
    settings.baud = baud;
    return settings;
}

PumpSettings resettingAfter(std::chrono::milliseconds idleReset) {
    PumpSettings settings;
    settings.idleReset = idleReset;
    return settings;
}

TEST(DevicePump, WithoutBaudRepliesAreWritableAtOnce) {
    DeviceEngine engine;
    // Default settings have baud 0, so the pump does no pacing.
    DevicePump pump(engine, {});
    pump.fromLine(asBytes("\r"), t0);
    pump.advance(t0);
    EXPECT_EQ(asString(pump.writable(t0)), "READY\r");
    pump.wrote(6);
    // wrote(6) removes the whole reply, and with no pacing there is no future wake.
    EXPECT_TRUE(pump.writable(t0).empty());
    EXPECT_FALSE(pump.nextWake(t0).has_value());
}

TEST(DevicePump, HandshakeAt9600TakesOneByteTimeInAndSixOut) {
    DeviceEngine engine;
    DevicePump pump(engine, pacedAt(9600));
    pump.fromLine(asBytes("\r"), t0);

    pump.advance(crossingAt9600(1) - 1ns);  // the CR is still on the line
    // advance() hands the engine only bytes that have crossed, so the CR has not reached it yet.
    EXPECT_EQ(engine.pendingOutput(), 0u);
    EXPECT_TRUE(pump.writable(crossingAt9600(1) - 1ns).empty());
    EXPECT_EQ(pump.nextWake(crossingAt9600(1) - 1ns), crossingAt9600(1));

    pump.advance(crossingAt9600(1));  // the CR has reached the device; the reply starts
    // Replies are timed from the moment the CR arrived, so reply byte j crosses at
    // crossingAt9600(1 + j), and all six are done at crossingAt9600(7).
    EXPECT_TRUE(pump.writable(crossingAt9600(1)).empty());
    EXPECT_EQ(asString(pump.writable(crossingAt9600(2))), "R");
    EXPECT_EQ(asString(pump.writable(crossingAt9600(7) - 1ns)), "READY");
    EXPECT_EQ(asString(pump.writable(crossingAt9600(7))), "READY\r");
}

TEST(DevicePump, LatePollingDelaysBytesButNeverShiftsTheSchedule) {
    DeviceState state;
    // Filling all 256 IDs with 25-character texts makes the largest possible dump.
    for (int id = 0; id < kTransmitterCount; ++id) {
        state.transmitters[static_cast<std::size_t>(id)] = {true, 4, "1234567", std::string(25, 'x')};
    }
    DeviceEngine engine(state);
    DevicePump pump(engine, pacedAt(9600));
    pump.fromLine(asBytes("\x03"), t0);
    pump.advance(crossingAt9600(1));

    // The 17-byte header, 256 records of 38 bytes and one EOT make 9746 bytes, about 10.2 s at
    // 9600 baud; 6000 polls of 0.9 to 3.7 ms span more than that.
    constexpr std::uint64_t kDumpSize = 17 + 256 * 38 + 1;
    // Poll at irregular intervals, as a busy machine would, and write whatever is due.
    std::size_t written = 0;
    SteadyTime now = crossingAt9600(1);
    for (int poll = 0; poll < 6000; ++poll) {
        now += nanoseconds(900'000 + (poll * 7919 % 5) * 700'000);  // 0.9 to 3.7 ms
        pump.advance(now);
        const std::size_t due = pump.writable(now).size();
        pump.wrote(due);
        written += due;
        // Exactly the bytes whose crossing time has come, counted from the reply's start.
        const auto sinceStart = static_cast<std::uint64_t>((now - crossingAt9600(1)).count());
        // The written count must equal the bytes whose crossing time, measured from the reply's
        // start, has passed, capped at the dump size; a late poll delivers more bytes at once
        // without moving later ones.
        ASSERT_EQ(written, std::min<std::uint64_t>(sinceStart * 9600 / 10'000'000'000ULL, kDumpSize)) << "poll " << poll;
    }
    EXPECT_EQ(written, kDumpSize);  // the whole dump went out
}

TEST(DevicePump, QuietLineDropsAPartialRecordSoTheNextCrIsAHandshake) {
    DeviceEngine engine;
    DevicePump pump(engine, resettingAfter(1000ms));
    pump.fromLine(asBytes("\x05"), t0);  // a system record that never comes
    pump.advance(t0);
    // With only a partial record pending, the next wake is the idle-reset deadline, 1000 ms after
    // the last byte.
    EXPECT_EQ(pump.nextWake(t0), t0 + 1000ms);

    pump.advance(t0 + 999ms);
    EXPECT_TRUE(engine.midRecord());
    // The record is dropped exactly at the deadline, not 1 ms before it.
    pump.advance(t0 + 1000ms);
    EXPECT_FALSE(engine.midRecord());

    pump.fromLine(asBytes("\r"), t0 + 2s);
    pump.advance(t0 + 2s);
    EXPECT_EQ(asString(pump.writable(t0 + 2s)), "READY\r");
}

TEST(DevicePump, WithoutIdleResetAPartialRecordWaitsForItsBytes) {
    DeviceEngine engine;
    // An idle reset of 0 ms turns the reset off, so no wake is scheduled for the partial record.
    DevicePump pump(engine, resettingAfter(0ms));
    pump.fromLine(asBytes("\x05"), t0);
    pump.advance(t0);
    EXPECT_FALSE(pump.nextWake(t0).has_value());
    pump.fromLine(asBytes("\r"), t0 + 1h);
    pump.advance(t0 + 1h);
    // The CR becomes the system record's System ID byte, so it draws no READY.
    EXPECT_TRUE(pump.writable(t0 + 1h).empty());  // the CR was the System ID
    EXPECT_TRUE(engine.midRecord());
}

TEST(DevicePump, BuffersStayBoundedWhenNothingIsWritten) {
    DeviceState state;
    state.transmitters[1] = {true, 4, "1234567", std::string(25, 'x')};
    DeviceEngine engine(state);
    // The line is unpaced, so every reply is writable at once; the first phase writes none of
    // them, to test the bounds.
    DevicePump pump(engine, {});
    const std::string requests(10'000, '\x03');

    // fromLine() takes only as many bytes as the inbound buffer can hold and returns that count.
    EXPECT_EQ(pump.fromLine(asBytes(requests), t0), DevicePump::kInboundCapacity);
    EXPECT_EQ(pump.inboundRoom(), 0u);
    for (int round = 0; round < 10; ++round) {
        pump.advance(t0);
    }
    // The outbound buffer plus the engine's pending output stay bounded even though advance() runs
    // ten times with nothing written.
    EXPECT_LT(pump.writable(t0).size(), DevicePump::kOutboundCapacity + DeviceEngine::kOutputLimit + 100);
    EXPECT_LT(pump.inboundRoom(), DevicePump::kInboundCapacity) << "the engine took every request";

    // Once the line drains, every waiting request is answered.
    std::size_t written = 0;
    // The round cap keeps a stalled pump from looping forever.
    for (int round = 0; round < 100 && !pump.writable(t0).empty(); ++round) {
        const std::size_t due = pump.writable(t0).size();
        written += due;
        pump.wrote(due);
        pump.advance(t0);
    }
    EXPECT_EQ(pump.inboundRoom(), DevicePump::kInboundCapacity);
    // Each accepted request draws one dump: 17 header bytes, one 38-byte record for ID 1, and EOT.
    EXPECT_EQ(written, DevicePump::kInboundCapacity * (17u + 38u + 1u));
}

}  // namespace
}  // namespace telvora::sim
