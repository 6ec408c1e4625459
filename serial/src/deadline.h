#pragma once
// The one way the library measures waits: a point on the monotonic clock, so a change of the
// wall clock never stretches or cuts a timeout.

#include <algorithm>
#include <chrono>

namespace tarvikhf32 {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(int ms) : end_(Clock::now() + std::chrono::milliseconds(std::max(ms, 0))) {}

    // Milliseconds left, rounded up so that a poll with this value never wakes before the
    // deadline; 0 once it has passed.
    int remainingMs() const {
        const auto left = end_ - Clock::now();
        if (left <= Clock::duration::zero()) return 0;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

    bool expired() const { return Clock::now() >= end_; }

private:
    Clock::time_point end_;
};

}  // namespace tarvikhf32
