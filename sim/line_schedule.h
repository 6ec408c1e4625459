#pragma once
// One direction of an emulated serial line: bytes queue in order and each takes ten bit
// times (start bit, 8 data bits, stop bit) to cross. A byte has crossed when its stop bit
// has: at baud B, the k-th byte (counting from 1) of a burst that found the line idle at t0
// has crossed at t0 + k * 10 / B seconds. Times are computed from t0, never accumulated
// byte by byte, so late polling delays a byte but never shifts the ones after it.
// With baud 0 the line is not emulated: every queued byte has crossed at once.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace telvora::sim {

using SteadyTime = std::chrono::steady_clock::time_point;

class LineSchedule {
public:
    explicit LineSchedule(std::uint32_t baud) : baud_(baud) {}

    // count bytes are handed to the line at now, behind any still queued.
    void enqueue(std::size_t count, SteadyTime now);
    // How many queued bytes, from the front, have crossed by now.
    std::size_t crossedBy(SteadyTime now) const;
    // The first count queued bytes were taken off the far end (count <= crossedBy(now)).
    void remove(std::size_t count);
    // When the first queued byte that has not crossed by now will have; nothing when no
    // such byte is queued.
    std::optional<SteadyTime> nextCrossing(SteadyTime now) const;
    std::size_t queued() const { return queued_; }

private:
    // Bytes sent back to back from start; the first `removed` of them are gone.
    struct Burst {
        SteadyTime start;
        std::size_t count = 0;
        std::size_t removed = 0;
    };

    std::chrono::nanoseconds timeFor(std::size_t bytes) const;  // rounded up
    std::size_t crossedIn(const Burst& burst, SteadyTime now) const;
    SteadyTime endOf(const Burst& burst) const { return burst.start + timeFor(burst.count); }

    std::uint32_t baud_;
    std::deque<Burst> bursts_;
    std::size_t queued_ = 0;
};

}  // namespace telvora::sim
