/*
 * Times one direction of an emulated serial line. enqueue groups bytes into bursts, each starting
 * when it found the line idle. crossedBy counts crossed bytes from each burst's start time, remove
 * drops taken bytes from the front, and nextCrossing tells when to look again. The bursts deque
 * and queued_ are shared by all of these, and remove expects no more than crossedBy reported.
 */
#include "sim/line_schedule.h"

#include <algorithm>

namespace telvora::sim {
namespace {

// A byte lasts 10/B seconds at B baud, so this numerator over the baud gives nanoseconds. Products
// use 128 bits so bytes times this numerator cannot overflow.
constexpr unsigned __int128 kBitTimesPerByteNs = 10ULL * 1'000'000'000ULL;  // 10 bits, in ns * baud

}  // namespace

std::chrono::nanoseconds LineSchedule::timeFor(std::size_t bytes) const {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(bytes) * kBitTimesPerByteNs;
    // Rounds up so a byte never counts as crossed before its stop bit, e.g. one byte at 9600 baud
    // is 1041666.67 ns, reported as 1041667 ns.
    return std::chrono::nanoseconds(static_cast<std::int64_t>((scaled + baud_ - 1) / baud_));
}

std::size_t LineSchedule::crossedIn(const Burst& burst, SteadyTime now) const {
    if (now < burst.start) {
        return 0;
    }
    const auto elapsed = static_cast<unsigned __int128>((now - burst.start).count());
    // Rounds down, e.g. 2083333 ns at 9600 baud is 1.99999 bytes, counted as 1, and the result is
    // capped at the burst's size.
    const unsigned __int128 crossed = elapsed * baud_ / kBitTimesPerByteNs;
    return static_cast<std::size_t>(std::min<unsigned __int128>(crossed, burst.count));
}

void LineSchedule::enqueue(std::size_t count, SteadyTime now) {
    if (count == 0) {
        return;
    }
    queued_ += count;
    // Without emulation, every byte joins one untimed burst, which crossedBy ignores in favour of
    // queued_.
    if (baud_ == 0) {
        if (bursts_.empty()) {
            bursts_.push_back({now, 0, 0});
        }
        bursts_.back().count += count;
        return;
    }
    // A line still busy at now sends the new bytes straight after the queued ones.
    if (!bursts_.empty() && endOf(bursts_.back()) > now) {
        bursts_.back().count += count;
    } else {
        bursts_.push_back({now, count, 0});
    }
}

std::size_t LineSchedule::crossedBy(SteadyTime now) const {
    if (baud_ == 0) {
        return queued_;
    }
    std::size_t crossed = 0;
    for (const Burst& burst : bursts_) {
        const std::size_t inBurst = crossedIn(burst, now);
        // Subtracts bytes already removed. A new burst starts only after the previous one ended,
        // so a burst not yet finished means every later one has crossed nothing.
        crossed += inBurst - burst.removed;
        if (inBurst < burst.count) {
            break;
        }
    }
    return crossed;
}

void LineSchedule::remove(std::size_t count) {
    count = std::min(count, queued_);
    queued_ -= count;
    while (count > 0) {
        Burst& front = bursts_.front();
        // Takes from the oldest burst first. A fully removed burst is popped, so the deque holds
        // only bursts with bytes left.
        const std::size_t step = std::min(count, front.count - front.removed);
        front.removed += step;
        count -= step;
        if (front.removed == front.count) {
            bursts_.pop_front();
        }
    }
}

std::optional<SteadyTime> LineSchedule::nextCrossing(SteadyTime now) const {
    if (baud_ == 0) {
        return std::nullopt;
    }
    for (const Burst& burst : bursts_) {
        const std::size_t inBurst = crossedIn(burst, now);
        if (inBurst < burst.count) {
            // The next byte is number inBurst+1 from the burst's start, e.g. with 2 crossed it
            // crosses at start + timeFor(3).
            return burst.start + timeFor(inBurst + 1);
        }
    }
    return std::nullopt;
}

}  // namespace telvora::sim
