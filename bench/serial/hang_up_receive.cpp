// What a receive costs on a silent line and on a line whose device has gone (the far end of a
// pty closed, as when the simulator is killed or a USB adapter is pulled out): the time the
// call takes and the processor time of the calling thread, for each receive operation under the
// program's own settings (timeout 2 units of 1000 ms). A silent line should cost its timeout in
// time and next to no processor; a hung-up line next to nothing of either.
//
//   serial_hang_up_receive [--runs N]
//
// Each run opens COM1 on a fresh pty. "hung up, first call" is the call that meets the hang-up;
// "hung up, later call" is the one after it, on the port that already knows.

#include <pty.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tarvikhf32.h"

namespace {

using std::chrono::duration;

constexpr std::uint32_t kPortId = 0;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Cost {
    double wallMs;
    double cpuMs;
};

Cost measure(const std::function<void()>& call) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    call();
    const double cpuMs = (threadCpuSeconds() - cpuStart) * 1000.0;
    return Cost{duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count(), cpuMs};
}

struct Receive {
    const char* name;
    std::function<void()> call;
};

char gText[26];
unsigned char gBytes[6];

const Receive kReceives[] = {
    {"SerialGetByte", [] { SerialGetByte(kPortId); }},
    {"SerialGetBytes(6)", [] { SerialGetBytes(kPortId, 6, gBytes); }},
    {"SerialGetString(26)", [] { SerialGetString(kPortId, 26, gText); }},
    {"SerialWait(2000)", [] { SerialWait(kPortId, 2000); }},
};

enum class Line { Silent, HungUpFirstCall, HungUpLaterCall };

// One run: a fresh pty as COM1, the line in the state asked for, one measured call.
bool runOnce(const Receive& receive, Line line, Cost& cost) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return false;
    close(slave);
    setenv("TARVIKHF32_COM1", name, 1);
    if (SerialOpen(kPortId, 0, 0, 0, 9, 0, 512, 512, 0) != TARVIKHF32_OK) {
        close(master);
        return false;
    }
    if (line != Line::Silent) close(master);
    if (line == Line::HungUpLaterCall) SerialGetByte(kPortId);
    cost = measure(receive.call);
    SerialClose(kPortId);
    if (line == Line::Silent) close(master);
    return true;
}

void report(const char* receiveName, const char* lineName, std::vector<Cost>& costs) {
    auto byWall = [](const Cost& a, const Cost& b) { return a.wallMs < b.wallMs; };
    auto byCpu = [](const Cost& a, const Cost& b) { return a.cpuMs < b.cpuMs; };
    std::sort(costs.begin(), costs.end(), byWall);
    const double wallMedian = costs[costs.size() / 2].wallMs;
    const double wallMax = costs.back().wallMs;
    std::sort(costs.begin(), costs.end(), byCpu);
    const double cpuMedian = costs[costs.size() / 2].cpuMs;
    const double cpuMax = costs.back().cpuMs;
    std::printf("| %-19s | %-22s | %10.3f | %10.3f | %10.3f | %10.3f |\n", receiveName, lineName, wallMedian,
                wallMax, cpuMedian, cpuMax);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: serial_hang_up_receive [--runs N]\n");
            return 2;
        }
    }
    // The program's own settings: the default unit (1000 ms) and the default 2 units.
    unsetenv("TARVIKHF32_TIMEOUT_UNIT_MS");
    unsetenv("TARVIKHF32_TRACE");

    const std::pair<Line, const char*> lines[] = {
        {Line::Silent, "silent"},
        {Line::HungUpFirstCall, "hung up, first call"},
        {Line::HungUpLaterCall, "hung up, later call"},
    };
    std::printf("%d runs each; median and worst\n\n", runs);
    std::printf("| %-19s | %-22s | %10s | %10s | %10s | %10s |\n", "receive", "line", "time ms", "worst ms",
                "CPU ms", "worst CPU");
    std::printf("|---------------------|------------------------|-----------:|-----------:|-----------:|-----------:|\n");
    for (const Receive& receive : kReceives) {
        for (const auto& [line, lineName] : lines) {
            std::vector<Cost> costs;
            for (int run = 0; run < runs; ++run) {
                Cost cost{};
                if (!runOnce(receive, line, cost)) {
                    std::fprintf(stderr, "serial_hang_up_receive: could not open a pty as COM1\n");
                    return 1;
                }
                costs.push_back(cost);
            }
            report(receive.name, lineName, costs);
        }
    }
    return 0;
}
