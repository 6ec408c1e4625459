#pragma once
// The progress of a transfer on standard error: records so far, bytes on the line, and for a
// send the time left at the line rate. On a terminal one line redrawn in place with a bar;
// redirected, a plain line now and then, so a log stays short.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace telvora::cli {

// The device's line: 9600 baud, 10 bit times a byte (start, 8 data, stop).
inline constexpr std::uint32_t kLineBaud = 9600;

// Seconds the line needs for this many bytes.
double lineSeconds(std::uint64_t bytes, std::uint32_t baud = kLineBaud);

class ProgressMeter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    ProgressMeter(std::ostream& out, bool terminal, Clock clock = std::chrono::steady_clock::now);

    // A send of this many records, which with the handshake and the system record put
    // totalBytes on the line in both directions.
    void startSend(std::size_t records, std::uint64_t totalBytes);
    // A load: the device decides how many records come.
    void startLoad();
    void update(std::size_t records, std::uint64_t bytes);
    // Ends the line on a terminal; prints the last plain line when redirected.
    void finish();

    // The text of one update, without bar or line end; for the tests.
    std::string statusText(std::size_t records, std::uint64_t bytes) const;

private:
    std::string bar(std::size_t records) const;

    std::ostream& out_;
    bool terminal_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_{};
    std::string verb_;
    std::size_t totalRecords_ = 0;  // 0: not known (a load)
    std::uint64_t totalBytes_ = 0;
    std::size_t lastRecords_ = 0;
    std::uint64_t lastBytes_ = 0;
    std::size_t lastPrinted_ = 0;
    bool drawn_ = false;
};

}  // namespace telvora::cli
