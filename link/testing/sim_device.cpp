#include "link/testing/sim_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace telvora::link::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kAnnouncement = "telvora-sim: listening on ";
// How long a stopped simulator gets to exit before it is killed.
constexpr int kStopTimeoutMs = 5'000;

std::vector<std::string> commandLine(const SimDeviceOptions& options) {
    std::vector<std::string> args{options.executable.string()};
    if (options.stateFile) args.insert(args.end(), {"--state", options.stateFile->string()});
    if (options.baud != 0) args.insert(args.end(), {"--baud", std::to_string(options.baud)});
    for (const std::string& fault : options.faults) args.insert(args.end(), {"--fault", fault});
    return args;
}

std::runtime_error failure(const std::string& what) { return std::runtime_error("telvora-sim: " + what); }

// The first line of fd, read until deadline; what came so far when it ends or falls silent.
std::string firstLine(int fd, Clock::time_point deadline) {
    std::string data;
    while (data.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd watched{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0) break;
        char buffer[256];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) break;
        data.append(buffer, static_cast<std::size_t>(count));
    }
    return data;
}

// Waits up to timeoutMs for the child to end; true when it has been reaped.
bool reap(pid_t pid, int timeoutMs) {
    const int pidFd = static_cast<int>(::pidfd_open(pid, 0));
    if (pidFd >= 0) {
        pollfd watched{pidFd, POLLIN, 0};
        ::poll(&watched, 1, timeoutMs);
        ::close(pidFd);
    }
    return ::waitpid(pid, nullptr, WNOHANG) == pid;
}

}  // namespace

SimDevice::SimDevice(const SimDeviceOptions& options) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw failure(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> args = commandLine(options);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    if (spawned != 0) {
        pid_ = -1;
        ::close(stdout_);
        throw failure("cannot start " + args[0] + ": " + std::strerror(spawned));
    }

    const std::string output = firstLine(stdout_, Clock::now() + options.startTimeout);
    const std::size_t end = output.find('\n');
    if (output.rfind(kAnnouncement, 0) != 0 || end == std::string::npos) {
        stop();
        throw failure("did not name its pty; it wrote \"" + output + "\"");
    }
    portPath_ = output.substr(kAnnouncement.size(), end - kAnnouncement.size());
}

SimDevice::~SimDevice() { stop(); }

void SimDevice::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!reap(pid_, kStopTimeoutMs)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    if (stdout_ >= 0) ::close(stdout_);
    stdout_ = -1;
}

}  // namespace telvora::link::testing
