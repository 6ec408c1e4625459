// Starts a program and reports how long it takes to map its first top-level window, then its
// resident memory once it has settled. Used by startup.sh; not a test.
//
//   launch_until_mapped [--settle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]
//
// Prints one line "mapped_ms=<float> cpu_ms=<float> rss_kib=<int>" and ends the program with
// SIGTERM. cpu_ms is the processor time all the program's threads had used when it mapped,
// which a busy machine disturbs far less than the elapsed time.
// The window is recognised by its _NET_WM_PID, so the program's title does not matter.
// Without a window manager top-level windows are children of the root window, so selecting
// SubstructureNotify on the root sees their MapNotify as the server sends it: the time is
// exact to the event, not to a polling interval.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

struct Options {
    int settleMs = 1000;
    int timeoutMs = 20000;
    char** program = nullptr;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            if (i + 1 >= argc) return std::nullopt;
            options.program = argv + i + 1;
            return options;
        }
        if ((arg == "--settle-ms" || arg == "--timeout-ms") && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 600000) return std::nullopt;
            (arg == "--settle-ms" ? options.settleMs : options.timeoutMs) = static_cast<int>(value);
            continue;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<uint32_t> WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

// VmRSS in KiB, or -1 when the process is gone.
long ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Time on the processor of all threads, in ms, from the scheduler's nanosecond counters.
double CpuMs(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long runNs = 0;
        if (schedstat >> runNs) total += static_cast<double>(runNs) / 1.0e6;
    }
    return total;
}

void EndChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

// Waits for the MapNotify of a top-level window whose _NET_WM_PID is child. Returns the time
// it came, or nullopt when the child ended first or the deadline passed.
std::optional<double> WaitForMap(xcb_connection_t* connection, pid_t child, double deadline) {
    const xcb_atom_t pidAtom = InternAtom(connection, "_NET_WM_PID");
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const double at = NowMs();
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->override_redirect) continue;
            const std::optional<uint32_t> pid = WindowPid(connection, map->window, pidAtom);
            if (pid && static_cast<pid_t>(*pid) == child) return at;
        }
        if (xcb_connection_has_error(connection) != 0) return std::nullopt;
        if (waitpid(child, nullptr, WNOHANG) == child) return std::nullopt;
        const double left = deadline - NowMs();
        if (left <= 0) return std::nullopt;
        pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
        // Short slices so a child that dies early is noticed.
        poll(&waiting, 1, left < 100 ? static_cast<int>(left) + 1 : 100);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--settle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot open the X display (DISPLAY=%s)\n", std::getenv("DISPLAY"));
        xcb_disconnect(connection);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the server watches the root before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const double started = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        execvp(options->program[0], options->program);
        std::fprintf(stderr, "cannot run %s: %s\n", options->program[0], std::strerror(errno));
        _exit(127);
    }

    const std::optional<double> mapped = WaitForMap(connection, child, started + options->timeoutMs);
    if (!mapped) {
        std::fprintf(stderr, "%s mapped no window\n", options->program[0]);
        EndChild(child);
        xcb_disconnect(connection);
        return 1;
    }
    const double cpu = CpuMs(child);
    usleep(static_cast<useconds_t>(options->settleMs) * 1000);
    const long rss = ResidentKib(child);
    EndChild(child);
    xcb_disconnect(connection);
    if (rss < 0) {
        std::fprintf(stderr, "%s ended before its memory was read\n", options->program[0]);
        return 1;
    }
    std::printf("mapped_ms=%.2f cpu_ms=%.2f rss_kib=%ld\n", *mapped - started, cpu, rss);
    return 0;
}
