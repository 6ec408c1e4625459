#pragma once
// Moves bytes between the line and the engine at the pace of an emulated serial line,
// with every time passed in, so the pacing runs the same under a test's fake clock as
// under the real one. The pty loop only reads, writes and sleeps until nextWake().
//
// Inbound, bytes read from the pty reach the engine when they have crossed the line;
// outbound, reply bytes may be written to the pty when they have crossed it. Both
// buffers are bounded: fromLine takes no more than inboundRoom(), and the engine's
// output is taken only while the outbound queue has room.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "sim/device_engine.h"
#include "sim/line_schedule.h"

namespace telvora::sim {

struct PumpSettings {
    std::uint32_t baud = 0;  // 0: no pacing
    // A record left unfinished this long is dropped (DeviceEngine::lineIdle); 0: never.
    std::chrono::milliseconds idleReset{1000};
};

class DevicePump {
public:
    static constexpr std::size_t kInboundCapacity = 4096;
    static constexpr std::size_t kOutboundCapacity = 64 * 1024;

    DevicePump(DeviceEngine& engine, PumpSettings settings);

    std::size_t inboundRoom() const { return kInboundCapacity - inbound_.size(); }
    // Bytes read from the line at now; at most inboundRoom() of them are kept, and the
    // number kept is returned.
    std::size_t fromLine(std::span<const std::uint8_t> bytes, SteadyTime now);

    // Hands the engine every byte that has crossed by now, collects its replies and
    // drops a record the line has abandoned.
    void advance(SteadyTime now);

    // Reply bytes that have crossed by now and may be written to the line.
    std::vector<std::uint8_t> writable(SteadyTime now) const;
    // The first count writable bytes went out.
    void wrote(std::size_t count);

    // The earliest time at which advance() or writable() has something new to do, given
    // that writable(now) has been written (a blocked line is the caller's to wait for).
    std::optional<SteadyTime> nextWake(SteadyTime now) const;

private:
    std::optional<SteadyTime> idleDeadline() const;
    void collectOutput(SteadyTime now);

    DeviceEngine& engine_;
    PumpSettings settings_;
    std::deque<std::uint8_t> inbound_;
    LineSchedule inboundLine_;
    std::size_t arrived_ = 0;  // bytes at the front of inbound_ that crossed, not yet taken by the engine
    std::deque<std::uint8_t> outbound_;
    LineSchedule outboundLine_;
    SteadyTime lastArrival_{};
};

}  // namespace telvora::sim
