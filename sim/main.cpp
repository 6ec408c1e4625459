// telvora-sim: a virtual paging and alert unit on a pseudo-terminal.

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "sim/command_line.h"
#include "sim/device_engine.h"
#include "sim/device_loop.h"
#include "sim/device_pump.h"
#include "sim/pseudo_terminal.h"
#include "sim/state_file.h"

namespace {

using namespace telvora::sim;
namespace fs = std::filesystem;

constexpr int kExitRuntime = 1;
constexpr int kExitUsage = 2;

// A symlink to the slave for as long as the device runs.
class SlaveLink {
public:
    SlaveLink(fs::path link, const std::string& slavePath) : link_(std::move(link)) {
        std::error_code error;
        // A link left by a device that was killed is replaced; anything else is not ours.
        if (fs::is_symlink(fs::symlink_status(link_, error))) {
            fs::remove(link_, error);
        }
        fs::create_symlink(slavePath, link_);  // throws fs::filesystem_error
    }
    ~SlaveLink() {
        std::error_code error;
        fs::remove(link_, error);
    }
    SlaveLink(const SlaveLink&) = delete;
    SlaveLink& operator=(const SlaveLink&) = delete;

private:
    fs::path link_;
};

// Each line of a message led by the program's name.
void printError(std::string_view message) {
    std::size_t start = 0;
    do {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        std::cerr << "telvora-sim: " << message.substr(start, end - start) << '\n';
        start = end + 1;
    } while (start < message.size());
}

int stopSignalFd() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "sigprocmask");
    }
    const int fd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "signalfd");
    }
    return fd;
}

int run(const SimOptions& options) {
    DeviceState initial;
    if (options.statePath) {
        try {
            initial = loadStateFile(*options.statePath);
        } catch (const StateFileError& error) {
            printError(error.what());
            return kExitUsage;
        }
        // Saves of a simulator that was killed leave their temporary files behind.
        removeStaleSaves(*options.statePath);
    }
    DeviceEngine engine(std::move(initial), options.faults);
    DevicePump pump(engine, options.pump);

    // Blocked before anything else, so a stop request is never lost.
    const int stopFd = stopSignalFd();
    PseudoTerminal pty;
    std::optional<SlaveLink> link;
    if (options.linkPath) {
        link.emplace(*options.linkPath, pty.slavePath());
    }
    std::cout << "telvora-sim: listening on " << pty.slavePath() << std::endl;

    const auto saveState = [&] {
        if (!options.statePath) {
            return;
        }
        try {
            saveStateFile(*options.statePath, engine.state());
        } catch (const StateFileError& error) {
            // The device keeps working from memory; the next change tries again.
            printError(error.what());
        }
    };
    runDeviceLoop(pty.masterFd(), stopFd, engine, pump, saveState);
    close(stopFd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        options = parseCommandLine(args);
    } catch (const UsageError& error) {
        std::cerr << "telvora-sim: " << error.what() << '\n';
        return kExitUsage;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "telvora-sim " TELVORA_VERSION "\n";
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << "telvora-sim: " << error.what() << '\n';
        return kExitRuntime;
    }
}
