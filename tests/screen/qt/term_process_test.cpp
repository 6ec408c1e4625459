// tarvik-term as a process: started with its standard input closed, it must not take a
// descriptor of its own (Qt's event-loop wake-up, opened next, would get number 0) for the
// input it shows.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace {

// Where /proc/<pid>/fd/<fd> points, or "" when the descriptor is not open.
std::string descriptor_target(pid_t pid, const std::string& fd) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + fd, error);
    return error ? std::string() : target.string();
}

// Whether the process has opened an eventfd, which Qt's event dispatcher does as the
// application object is made.
bool has_event_loop_descriptor(pid_t pid) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (descriptor_target(pid, entry.path().filename().string()) == "anon_inode:[eventfd]") {
            return true;
        }
    }
    return false;
}

TEST(TermProcess, StartedWithStandardInputClosedReadsNullInsteadOfItsOwnDescriptors) {
    posix_spawn_file_actions_t actions;
    ASSERT_EQ(posix_spawn_file_actions_init(&actions), 0);
    ASSERT_EQ(posix_spawn_file_actions_addclose(&actions, 0), 0);
    char program[] = TARVIK_TERM_EXE;
    char* arguments[] = {program, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Up to the moment the event loop exists; a start that never gets there fails below.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!has_event_loop_descriptor(pid) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool started = has_event_loop_descriptor(pid);
    const std::string standard_input = descriptor_target(pid, "0");
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    ASSERT_TRUE(started) << "tarvik-term made no event loop";
    EXPECT_EQ(standard_input, "/dev/null");
}

}  // namespace
