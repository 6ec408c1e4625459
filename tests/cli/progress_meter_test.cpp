/*
 * Tests ProgressMeter, which reports the progress of sends and loads to a stream. A FakeClock sets
 * the elapsed time, and time left depends only on the bytes still to go at the line rate. On a
 * terminal one line is redrawn with a bar; otherwise a plain line is written now and then.
 */
#include "cli/progress_meter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace telvora::cli {
namespace {

using namespace std::chrono_literals;

// The lambda captures this, so the FakeClock must outlive the meter; the test moves now forward by
// hand.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    ProgressMeter::Clock clock() {
        return [this] { return now; };
    }
};

TEST(ProgressMeter, TimeLeftIsWhatTheLineStillNeedsAtNineThousandSixHundredBaud) {
    EXPECT_DOUBLE_EQ(lineSeconds(960), 1.0);
    std::ostringstream out;
    FakeClock time;
    ProgressMeter meter(out, false, time.clock());
    meter.startSend(256, 10513);
    // lineSeconds(960) is 1 s, so 10513 - 5257 = 5256 bytes left take about 5.5 s, shown as 6.
    EXPECT_EQ(meter.statusText(128, 5257), "128 of 256 records sent, 5257 of 10513 bytes, 6 s left");
}

TEST(ProgressMeter, OnATerminalOneLineIsRedrawnWithABar) {
    std::ostringstream out;
    FakeClock time;
    ProgressMeter meter(out, true, time.clock());
    meter.startSend(4, 960);
    meter.update(1, 240);
    meter.update(4, 960);
    meter.finish();
    EXPECT_EQ(out.str(),
              "\r[######..................] 1 of 4 records sent, 240 of 960 bytes, 1 s left\x1b[K"
              "\r[########################] 4 of 4 records sent, 960 of 960 bytes, 0 s left\x1b[K\n");
}

TEST(ProgressMeter, RedirectedALoadGetsAPlainLineNowAndThen) {
    std::ostringstream out;
    FakeClock time;
    ProgressMeter meter(out, false, time.clock());
    meter.startLoad();
    // At 40 ms per record, lines appear after records 32 and 64 (1.28 s and 2.56 s, shown as 1 and
    // 3), and finish adds the final count at 2.8 s.
    for (std::size_t records = 1; records <= 70; ++records) {
        time.now += 40ms;
        meter.update(records, records * 38);
    }
    meter.finish();
    EXPECT_EQ(out.str(),
              "32 records received, 1216 bytes, 1 s\n"
              "64 records received, 2432 bytes, 3 s\n"
              "70 records received, 2660 bytes, 3 s\n");
}

}  // namespace
}  // namespace telvora::cli
