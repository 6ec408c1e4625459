/*
 * Runs the simulator as a child process for tests. The constructor spawns the executable with
 * stdout, and optionally stderr, sent into pipes. waitForPort reads the first stdout line and
 * takes the slave path from the announcement, errorOutput drains stderr, and waitForExit polls
 * waitpid until a deadline. pid_ becomes -1 once the child is reaped or lost. stop, also run by
 * the destructor, sends SIGTERM, falls back to SIGKILL after five seconds, then closes both pipes.
 */
#include "sim/testing/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace telvora::sim::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Matches the line main prints before the slave path.
constexpr std::string_view kAnnouncement = "telvora-sim: listening on ";
constexpr milliseconds kStopTimeout{5'000};
// How often a wait for the child's end looks again; short beside every timeout used.
constexpr milliseconds kReapInterval{2};

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    // Clamped so the value fits poll's int timeout, and a passed deadline gives 0, a check that
    // does not wait.
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Reads fd until `enough` says so, end of file, or the deadline.
template <typename Enough>
std::string readUntil(int fd, Clock::time_point deadline, Enough enough) {
    std::string data;
    // With fd -1, when stderr was not captured, an empty string comes back at once. Interrupted
    // calls retry; end of file, an error or the deadline ends the loop.
    while (fd >= 0 && !enough(data)) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // 0 means poll reached the deadline with nothing to read.
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        data.append(buffer, static_cast<std::size_t>(count));
    }
    return data;
}

int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    // Signal deaths are numbered as a shell does, e.g. SIGTERM (15) gives 143.
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

SimProcess::SimProcess(const SimProcessOptions& options) {
    int out[2];
    int err[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's pipe ends out of the child; the dup2 actions give the child
    // copies on descriptors 1 and 2 without that flag.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    if (options.captureErrors && ::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (options.captureErrors) posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> args{options.executable.string()};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number rather than setting errno, and it takes argv[0] as a
    // path without searching PATH.
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    ::close(out[1]);
    // The write ends were closed just above, so reads see end of file once the child's copies are
    // closed.
    stdout_ = out[0];
    if (options.captureErrors) {
        ::close(err[1]);
        stderr_ = err[0];
    }
    if (spawned != 0) {
        pid_ = -1;
        closeFd(stdout_);
        closeFd(stderr_);
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(spawned));
    }
}

SimProcess::~SimProcess() { stop(); }

std::optional<std::string> SimProcess::waitForPort(milliseconds timeout) {
    firstOutput_ = readUntil(stdout_, Clock::now() + timeout,
                             [](const std::string& data) { return data.find('\n') != std::string::npos; });
    const std::size_t end = firstOutput_.find('\n');
    // Nothing is returned when no full line arrived in time or the first line is not the
    // announcement; firstOutput_ keeps what was read. For example, "telvora-sim: listening on
    // /dev/pts/3\n" gives "/dev/pts/3".
    if (end == std::string::npos || firstOutput_.rfind(kAnnouncement, 0) != 0) return std::nullopt;
    return firstOutput_.substr(kAnnouncement.size(), end - kAnnouncement.size());
}

std::optional<int> SimProcess::waitForExit(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // WNOHANG keeps each try from blocking, so the deadline is checked between tries.
    while (!exitStatus_ && pid_ > 0) {
        int status = 0;
        const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
        if (reaped == pid_) {
            exitStatus_ = statusOf(status);
            pid_ = -1;
        } else if (reaped < 0 && errno != EINTR) {
            pid_ = -1;  // not our child any more: nothing left to wait for
        } else if (Clock::now() >= deadline) {
            break;
        } else {
            ::poll(nullptr, 0, static_cast<int>(std::min<long long>(kReapInterval.count(), millisecondsLeft(deadline))));
        }
    }
    return exitStatus_;
}

std::string SimProcess::errorOutput(milliseconds timeout) {
    // Reads until end of file or the timeout; an exited child closes its stderr, which ends the
    // read early.
    return readUntil(stderr_, Clock::now() + timeout, [](const std::string&) { return false; });
}

void SimProcess::signal(int number) {
    // A child already reaped has pid_ -1 and gets no signal.
    if (pid_ > 0) ::kill(pid_, number);
}

void SimProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // A successful wait reaps the child and clears pid_; after a timeout pid_ still names it.
        if (!waitForExit(kStopTimeout)) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            // This wait blocks, since SIGKILL cannot be caught.
            if (::waitpid(pid_, &status, 0) == pid_) exitStatus_ = statusOf(status);
            pid_ = -1;
        }
    }
    // closeFd resets each descriptor to -1, so a second stop, such as the destructor's after an
    // explicit call, closes nothing twice.
    closeFd(stdout_);
    closeFd(stderr_);
}

}  // namespace telvora::sim::testing
