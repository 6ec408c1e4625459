// SCR_WRITE throughput on plain text that wraps and scrolls, against the null platform,
// beside libvterm fed the same bytes into a 25 x 80 screen and beside the write rules
// applied one byte at a time. Each benchmark runs 9 times; the summary at the end gives the
// median of the 9 rates (with the lowest and highest) and the ratio of the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <tarviksc32.h>

extern "C" {
#include <vterm.h>
}

#include "screen/backend/null/null_platform.h"
#include "screen/core/screen_registry.h"

namespace {

constexpr std::size_t input_size = 4u << 20;

// Printable ASCII lines of 90 to 110 characters, each ended by CR LF; the same every run.
const std::string& text_input() {
    static const std::string text = [] {
        std::mt19937 rng(20240611);
        std::uniform_int_distribution<int> line_length(90, 110);
        std::uniform_int_distribution<int> printable(32, 126);
        std::string out;
        out.reserve(input_size + 128);
        while (out.size() < input_size) {
            for (int n = line_length(rng); n > 0; --n) {
                out += static_cast<char>(printable(rng));
            }
            out += "\r\n";
        }
        return out;
    }();
    return text;
}

template <class Feed>
void feed_in_chunks(const std::string& text, std::size_t chunk, Feed feed) {
    for (std::size_t at = 0; at < text.size(); at += chunk) {
        feed(text.data() + at, std::min(chunk, text.size() - at));
    }
}

void BM_tarviksc32(benchmark::State& state) {
    tarviksc32::null_platform host;
    tarviksc32::screen_registry registry(host);
    const auto window = reinterpret_cast<tarviksc32::window_handle>(std::uintptr_t{1});
    registry.request(SCR_CREATE, window, 0, 0);
    registry.request(SCR_SIZE, window, 0, (400 << 16) | 640);
    const std::string& text = text_input();
    for (auto _ : state) {
        feed_in_chunks(text, static_cast<std::size_t>(state.range(0)), [&](const char* bytes, std::size_t count) {
            registry.request(SCR_WRITE, window, count, reinterpret_cast<std::intptr_t>(bytes));
        });
    }
    benchmark::DoNotOptimize(registry.registered_screen(window)->row_ptrs[0][0]);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_libvterm(benchmark::State& state) {
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    const std::string& text = text_input();
    for (auto _ : state) {
        feed_in_chunks(text, static_cast<std::size_t>(state.range(0)),
                       [&](const char* bytes, std::size_t count) { vterm_input_write(vt, bytes, count); });
    }
    vterm_free(vt);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The write rules one byte at a time into a 25 x 80 block, scrolling by one block move per
// line: what the copying of runs is measured against.
void BM_byte_loop(benchmark::State& state) {
    unsigned char block[25 * 80];
    std::memset(block, ' ', sizeof block);
    int row = 0;
    int col = 0;
    const auto advance = [&] {
        col = 0;
        if (row < 24) {
            ++row;
        } else {
            std::memmove(block, block + 80, 24 * 80);
            std::memset(block + 24 * 80, ' ', 80);
        }
    };
    const std::string& text = text_input();
    for (auto _ : state) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == 8 || byte == 127) {
                if (col > 0) {
                    block[row * 80 + --col] = ' ';
                }
            } else if (byte == 13) {
                col = 0;
            } else if (byte == 10) {
                advance();
            } else {
                block[row * 80 + col] = byte;
                if (++col == 80) {
                    advance();
                }
            }
        }
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

double lowest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
double highest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

// Nine runs of each, so one disturbed run on a shared machine moves the median little; the
// lowest and highest rates come as statistics of their own beside Google Benchmark's.
constexpr int repetitions = 9;

void repeated(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(repetitions)
        ->ComputeStatistics("min", lowest)
        ->ComputeStatistics("max", highest)
        ->Unit(benchmark::kMillisecond);
}

// Writes of 4 KiB (a host passing on what it has read) and of 64 bytes (a trickle).
BENCHMARK(BM_tarviksc32)->Arg(4096)->Arg(64)->Apply(repeated);
BENCHMARK(BM_libvterm)->Arg(4096)->Arg(64)->Apply(repeated);
BENCHMARK(BM_byte_loop)->Apply(repeated);

// A benchmark's rate in bytes per second over its repetitions.
struct rate_summary {
    double median = 0;
    double low = 0;
    double high = 0;
};

// Prints as usual and keeps, per benchmark, the median, lowest and highest bytes per second
// of its repetitions (or the one run's rate when it ran once) for the summary.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, rate_summary> rates;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("bytes_per_second");
            if (found == run.counters.end()) {
                continue;
            }
            const double value = found->second.value;
            // The function and its argument: the full name also carries the repetitions.
            const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            rate_summary& summary = rates[name];
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
                summary = {value, value, value};
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                summary.median = value;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                summary.low = value;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "max") {
                summary.high = value;
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto rate = [&](const std::string& name) {
        const auto found = reporter.rates.find(name);
        return found == reporter.rates.end() ? rate_summary{} : found->second;
    };
    const auto megabytes = [](const rate_summary& r) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", r.median / 1e6, r.low / 1e6, r.high / 1e6);
        return std::string(text);
    };
    std::printf("\nMB/s: median of the runs (lowest-highest)\n");
    std::printf("%-12s %26s %26s %8s\n", "write size", "tarviksc32", "libvterm", "ratio");
    for (const char* size : {"4096", "64"}) {
        const rate_summary ours = rate(std::string("BM_tarviksc32/") + size);
        const rate_summary theirs = rate(std::string("BM_libvterm/") + size);
        if (ours.median > 0 && theirs.median > 0) {
            std::printf("%-12s %26s %26s %7.1fx\n", size, megabytes(ours).c_str(), megabytes(theirs).c_str(),
                        ours.median / theirs.median);
        }
    }
    if (const rate_summary loop = rate("BM_byte_loop"); loop.median > 0) {
        std::printf("byte-by-byte loop: %s\n", megabytes(loop).c_str());
    }
    benchmark::Shutdown();
    return 0;
}
