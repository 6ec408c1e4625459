#pragma once
// telvora-sim as a child process, for the suites and benchmarks that drive the real executable:
// start it, read (bounded) the line that names its pty, wait (bounded) for it to end, stop it.
// Every wait has a deadline; none depends on pidfds or on any other recent kernel or C
// library interface, only on waitpid and poll.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace telvora::sim::testing {

struct SimProcessOptions {
    std::filesystem::path executable;  // telvora-sim
    std::vector<std::string> arguments;
    // Pipe its standard error to errorOutput(); otherwise it goes where this process's goes
    // (where a sanitizer's report is seen). Read it, or a chatty child blocks once the pipe fills.
    bool captureErrors = false;
};

class SimProcess {
public:
    // Starts the executable with its standard output piped to this object. Throws
    // std::runtime_error when it cannot be started.
    explicit SimProcess(const SimProcessOptions& options);
    // stop()
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The pty named by its first line of output, "telvora-sim: listening on <path>", read
    // within timeout; nothing when the first line says something else, or none came in time
    // (firstOutput() then holds what did come).
    std::optional<std::string> waitForPort(std::chrono::milliseconds timeout);
    const std::string& firstOutput() const { return firstOutput_; }

    // Its exit status once it has ended, waiting up to timeout: the exit code, or 128 plus the
    // signal's number when a signal ended it. Nothing while it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    // What it wrote on standard error until it closed it or timeout passed (captureErrors only).
    std::string errorOutput(std::chrono::milliseconds timeout);

    void signal(int number);

    // SIGTERM, then SIGKILL if it has not ended within 5 s; reaps it. Safe to repeat.
    void stop();

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    std::optional<int> exitStatus_;
    std::string firstOutput_;
};

}  // namespace telvora::sim::testing
