/*
 * Sits between the pty loop and DeviceEngine, holding inbound bytes in inbound_ and reply bytes in
 * outbound_, each paired with a LineSchedule that tells how many of them have crossed the emulated
 * line by a given time. advance moves crossed inbound bytes into arrived_ and feeds them to the
 * engine in chunks, collecting its replies into outbound_; writable and wrote then let the loop
 * send crossed replies. Every method takes the time from its caller, and nextWake combines both
 * schedules with the idle deadline.
 */
#include "sim/device_pump.h"

#include <algorithm>

namespace telvora::sim {

DevicePump::DevicePump(DeviceEngine& engine, PumpSettings settings)
    : engine_(engine), settings_(settings), inboundLine_(settings.baud), outboundLine_(settings.baud) {}

std::size_t DevicePump::fromLine(std::span<const std::uint8_t> bytes, SteadyTime now) {
    // Bytes beyond inboundRoom() are dropped, not queued; the caller learns how many were kept
    // from the return value.
    const std::size_t kept = std::min(bytes.size(), inboundRoom());
    inbound_.insert(inbound_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
    inboundLine_.enqueue(kept, now);
    return kept;
}

void DevicePump::advance(SteadyTime now) {
    const std::size_t crossed = inboundLine_.crossedBy(now);
    if (crossed > 0) {
        inboundLine_.remove(crossed);
        arrived_ += crossed;
        lastArrival_ = now;
    }
    // The engine may refuse bytes while its own output is full; those wait here, in order.
    while (arrived_ > 0) {
        // Collecting first empties the engine's queue so it can take input; while outbound_ is
        // full this does nothing and the engine may refuse part of the chunk.
        collectOutput(now);
        const std::size_t chunk = std::min<std::size_t>(arrived_, 256);
        std::uint8_t bytes[256];
        std::copy_n(inbound_.begin(), chunk, bytes);
        const std::size_t taken = engine_.receive(std::span<const std::uint8_t>(bytes, chunk));
        inbound_.erase(inbound_.begin(), inbound_.begin() + static_cast<std::ptrdiff_t>(taken));
        arrived_ -= taken;
        // A short take means the engine's output is full; the rest waits in inbound_ and arrived_,
        // and nextWake asks for a new advance once outbound_ has room.
        if (taken < chunk) {
            break;
        }
    }
    collectOutput(now);
    if (const auto deadline = idleDeadline(); deadline && now >= *deadline) {
        engine_.lineIdle();
    }
}

void DevicePump::collectOutput(SteadyTime now) {
    // Room is checked before taking and all of the engine's output is taken, so outbound_ can pass
    // kOutboundCapacity by one batch.
    if (engine_.pendingOutput() == 0 || outbound_.size() >= kOutboundCapacity) {
        return;
    }
    const std::vector<std::uint8_t> replies = engine_.takeOutput();
    outbound_.insert(outbound_.end(), replies.begin(), replies.end());
    outboundLine_.enqueue(replies.size(), now);
}

std::vector<std::uint8_t> DevicePump::writable(SteadyTime now) const {
    const std::size_t count = outboundLine_.crossedBy(now);
    return std::vector<std::uint8_t>(outbound_.begin(), outbound_.begin() + static_cast<std::ptrdiff_t>(count));
}

void DevicePump::wrote(std::size_t count) {
    // Clamped to what is queued so a larger count cannot erase past the end.
    count = std::min(count, outbound_.size());
    outbound_.erase(outbound_.begin(), outbound_.begin() + static_cast<std::ptrdiff_t>(count));
    outboundLine_.remove(count);
}

std::optional<SteadyTime> DevicePump::idleDeadline() const {
    // Bytes that have crossed but wait for the engine are not silence.
    if (settings_.idleReset.count() <= 0 || !engine_.midRecord() || arrived_ > 0 || inboundLine_.queued() > 0) {
        return std::nullopt;
    }
    return lastArrival_ + settings_.idleReset;
}

std::optional<SteadyTime> DevicePump::nextWake(SteadyTime now) const {
    std::optional<SteadyTime> wake;
    const auto consider = [&wake](std::optional<SteadyTime> time) {
        if (time && (!wake || *time < *wake)) {
            wake = time;
        }
    };
    consider(inboundLine_.nextCrossing(now));
    consider(outboundLine_.nextCrossing(now));
    consider(idleDeadline());
    if (arrived_ > 0 && outbound_.size() < kOutboundCapacity) {
        consider(now);  // the engine can take more now that the output has drained
    }
    return wake;
}

}  // namespace telvora::sim
