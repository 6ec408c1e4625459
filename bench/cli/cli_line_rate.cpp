// How close `telvora-cli send` and `telvora-cli load` come to the speed of the line. Runs the
// real executable against telvora-sim emulating a 9600-baud line and reports each command's
// whole run, from process start to exit (start-up, file reading and writing included),
// divided by the least time its bytes need on that line: the bytes in both directions (the
// protocol is stop-and-wait) times ten bit times. A full configuration: 256 records, each
// with a 25-character text.
//
//   cli_line_rate [--runs N]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "config/config_file.h"
#include "config/config_json.h"
#include "link/testing/sim_device.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using telvora::config::SiteConfig;

constexpr std::uint32_t kBaud = 9600;
// Handshake 7 (CR, READY CR); 256 records of 40 bytes, each with its ACK; the system record.
constexpr int kSendBytes = 7 + 256 * 41 + 17;
// Handshake 7, the dump request, the system record, 256 dump records of 38 bytes, EOT.
constexpr int kLoadBytes = 7 + 1 + 17 + 256 * 38 + 1;

double lineMinimum(int bytes) { return bytes * 10.0 / kBaud; }

SiteConfig fullConfiguration() {
    SiteConfig site;
    site.systemId = 12;
    site.faultInterval = 3;
    site.level1 = "1234567";
    for (int id = 0; id < telvora::config::kTransmitterCount; ++id) {
        std::string text = "Transmitter " + std::to_string(id);
        text.resize(telvora::config::kMaxTextLength, '*');
        char capcode[8];
        std::snprintf(capcode, sizeof capcode, "%07d", 1000000 + id);
        site.transmitters[static_cast<std::size_t>(id)] = telvora::config::Transmitter{4, capcode, text};
    }
    return site;
}

// Runs telvora-cli with args, its output thrown away; seconds from start to exit.
double timedRun(std::vector<std::string> args) {
    args.insert(args.begin(), TELVORA_CLI_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) throw std::runtime_error("spawn");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("telvora-cli " + args[1] + " failed with status " + std::to_string(WEXITSTATUS(status)));
    }
    return seconds;
}

void report(const char* command, int bytes, double seconds) {
    std::printf("%-5s %5d bytes  minimum %6.3f s  measured %6.3f s  ratio %.4f\n", command, bytes, lineMinimum(bytes),
                seconds, seconds / lineMinimum(bytes));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::atoi(argv[2]);
    try {
        const fs::path dir = fs::temp_directory_path() / ("telvora-cli-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const SiteConfig site = fullConfiguration();
        telvora::config::replaceFile(dir / "site.json", telvora::config::formatSiteConfig(site));
        for (int run = 0; run < runs; ++run) {
            telvora::link::testing::SimDevice device(
                {.executable = TELVORA_SIM_EXECUTABLE, .stateFile = std::nullopt, .faults = {}, .baud = kBaud});
            setenv("TARVIKHF32_COM1", device.portPath().c_str(), 1);
            report("send", kSendBytes, timedRun({"send", (dir / "site.json").string(), "--com", "1", "--no-backup"}));
            // The system record crosses the line before the next command starts, as a person's
            // next command would wait for it.
            std::this_thread::sleep_for(std::chrono::duration<double>(lineMinimum(17) + 0.05));
            report("load", kLoadBytes, timedRun({"load", "--com", "1", "-o", (dir / "loaded.json").string()}));
            if (telvora::config::loadSiteConfig(dir / "loaded.json") != site) {
                throw std::runtime_error("the load did not give back what was sent");
            }
        }
        fs::remove_all(dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cli_line_rate: %s\n", error.what());
        return 1;
    }
    return 0;
}
