/*
 * Draws a transfer's progress. startSend or startLoad sets the verb, the totals and the start
 * time, each update either redraws the terminal line or prints a plain line, and finish ends the
 * run. A total of 0 records marks a load, which shows time spent and no bar.
 */
#include "cli/progress_meter.h"

#include <cmath>
#include <cstdio>

namespace telvora::cli {
namespace {

constexpr int kBarWidth = 24;
// Redirected output gets a line every this many records of a load, or every tenth of a send.
constexpr std::size_t kPlainLoadStep = 32;

}  // namespace

// Ten bit times per byte: 960 bytes at 9600 baud take 960 * 10 / 9600 = 1 s.
double lineSeconds(std::uint64_t bytes, std::uint32_t baud) { return static_cast<double>(bytes) * 10.0 / baud; }

ProgressMeter::ProgressMeter(std::ostream& out, bool terminal, Clock clock)
    : out_(out), terminal_(terminal), clock_(std::move(clock)) {}

void ProgressMeter::startSend(std::size_t records, std::uint64_t totalBytes) {
    verb_ = "sent";
    totalRecords_ = records;
    totalBytes_ = totalBytes;
    start_ = clock_();
}

void ProgressMeter::startLoad() {
    verb_ = "received";
    totalRecords_ = 0;
    totalBytes_ = 0;
    start_ = clock_();
}

std::string ProgressMeter::statusText(std::size_t records, std::uint64_t bytes) const {
    char text[160];
    const double elapsed = std::chrono::duration<double>(clock_() - start_).count();
    if (totalRecords_ == 0) {
        std::snprintf(text, sizeof text, "%zu records %s, %llu bytes, %.0f s", records, verb_.c_str(),
                      static_cast<unsigned long long>(bytes), elapsed);
    } else {
        // Clamped at zero, so a byte count past the planned total cannot wrap the unsigned
        // subtraction.
        const std::uint64_t left = bytes < totalBytes_ ? totalBytes_ - bytes : 0;
        std::snprintf(text, sizeof text, "%zu of %zu records %s, %llu of %llu bytes, %.0f s left", records,
                      totalRecords_, verb_.c_str(), static_cast<unsigned long long>(bytes),
                      static_cast<unsigned long long>(totalBytes_), std::ceil(lineSeconds(left)));
    }
    return text;
}

std::string ProgressMeter::bar(std::size_t records) const {
    if (totalRecords_ == 0) return {};
    // Integer scale to kBarWidth: 5 of 20 records give 5 * 24 / 20 = 6 marks and 18 dots.
    const std::size_t filled = records * kBarWidth / totalRecords_;
    return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] ";
}

void ProgressMeter::update(std::size_t records, std::uint64_t bytes) {
    lastRecords_ = records;
    lastBytes_ = bytes;
    if (terminal_) {
        // \r and erase-to-end: the line is redrawn in place.
        out_ << "\r" << bar(records) << statusText(records, bytes) << "\x1b[K" << std::flush;
        drawn_ = true;
        return;
    }
    // A send of 250 records prints every 25 records; below 10 records the division gives 0, so the
    // step becomes 1 and each record prints.
    const std::size_t step = totalRecords_ == 0 ? kPlainLoadStep : std::max<std::size_t>(1, totalRecords_ / 10);
    if (records >= lastPrinted_ + step) {
        out_ << statusText(records, bytes) << "\n" << std::flush;
        lastPrinted_ = records;
    }
}

void ProgressMeter::finish() {
    // Redirected, a final line is printed only when the last update fell between steps and was not
    // printed yet.
    if (terminal_) {
        if (drawn_) out_ << "\n" << std::flush;
    } else if (lastRecords_ != lastPrinted_) {
        out_ << statusText(lastRecords_, lastBytes_) << "\n" << std::flush;
    }
    drawn_ = false;
    // Reset so that the next run prints from its first step again.
    lastPrinted_ = 0;
}

}  // namespace telvora::cli
