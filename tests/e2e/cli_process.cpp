/*
 * Runs telvora-cli with posix_spawn, its standard output and error on two pipes, and the test's
 * own environment with the given variables set over it. Both pipes are read until each reaches end
 * of file or a 60-second deadline passes. The optional signal is sent once standard error shows
 * its text. A child still holding a pipe at the deadline is killed, and every started child is
 * reaped before its exit status is recorded.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

// The test process's environment, the base of every child's environment.
extern char** environ;

namespace telvora::testing {
namespace {

constexpr auto kDeadline = std::chrono::seconds(60);  // only reached when something hangs

// Copies every entry whose name is not in extra, then appends extra, so each overridden name
// appears once. An entry without '=' is taken whole as its name.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (extra.find(name) == extra.end()) entries.push_back(text);
    }
    for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers point into texts, so texts must outlive their use and stay unmodified. The trailing
// null pointer ends the array, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

CliRun runCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
              const CliSignal& signal) {
    int out[2];
    int err[2];
    // All ends are close-on-exec. The child's dup2 copies to 1 and 2 do not carry the flag, so
    // only those two stay open in the CLI. If a pipe fails, the result is an empty CliRun with
    // status -1.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> argv{TELVORA_CLI_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = environmentWith(environment);
    pid_t pid = -1;
    // The temporary pointer vectors live until the end of this full expression, which covers the
    // whole call.
    const int spawned =
        ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers(argv).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);

    CliRun run;
    // Starts as true when no signal was asked for, so the check never fires.
    bool signalled = signal.number == 0;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    pollfd watched[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    // Counts the pipes not yet at end of file. It starts at zero when the spawn failed, so the
    // loop is skipped.
    int open = spawned == 0 ? 2 : 0;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // The one-second poll keeps the deadline checked even while the child is silent.
        if (::poll(watched, 2, 1000) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (watched[i].fd < 0 || watched[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(watched[i].fd, buffer, sizeof buffer);
            // End of file or an error retires the pipe. Its negative fd makes poll ignore it from
            // then on.
            if (count <= 0) {
                watched[i].fd = -1;
                --open;
            } else {
                texts[i]->append(buffer, static_cast<std::size_t>(count));
            }
        }
        // Searches all of standard error gathered so far, so a text split across two reads still
        // matches.
        if (!signalled && run.err.find(signal.whenErrorShows) != std::string::npos) {
            ::kill(pid, signal.number);
            signalled = true;
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    if (spawned != 0) return run;
    // A pipe still open means the deadline ran out; SIGKILL makes sure waitpid returns.
    if (open > 0) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The status is -1 when the deadline ran out or the child ended by a signal. An exit status of
    // 130 therefore has to come from the CLI exiting by itself.
    run.exitStatus = open == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace telvora::testing
