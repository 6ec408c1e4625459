// End-to-end: the real telvora-sim on a real pseudo-terminal. Every wait is bounded by
// poll() with a timeout; nothing sleeps for a fixed time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "byte_strings.h"
#include "sim/state_file.h"
#include "sim/testing/sim_process.h"

namespace telvora::sim {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::programmingRecord;
using testing::SimProcess;

constexpr auto kTimeout = 10s;  // generous for sanitizer builds; only reached on failure

// Reads whatever fd offers until `enough` says so, EOF, or the deadline.
template <typename Enough>
std::string readUntil(int fd, Enough enough) {
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!enough(data)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(count));
    }
    return data;
}

// The executable under test, its standard error captured for the messages.
SimProcess startSim(std::vector<std::string> args) {
    return SimProcess({.executable = TELVORA_SIM_EXECUTABLE, .arguments = std::move(args), .captureErrors = true});
}

// The slave path from the first line of output.
std::string slavePath(SimProcess& sim) {
    const std::optional<std::string> port = sim.waitForPort(kTimeout);
    EXPECT_TRUE(port && port->rfind("/dev/pts/", 0) == 0) << sim.firstOutput();
    return port.value_or("");
}

// The program's end of the line.
class Port {
public:
    explicit Port(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << path;
        termios settings{};
        ::tcgetattr(fd_, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(fd_, TCSANOW, &settings);
    }
    ~Port() { ::close(fd_); }

    void send(std::string_view bytes) { EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    std::string receive(std::size_t count) {
        return readUntil(fd_, [count](const std::string& d) { return d.size() >= count; });
    }

private:
    int fd_;
};

class SimExecutable : public ::testing::Test {
protected:
    SimExecutable() {
        std::string pattern = (fs::temp_directory_path() / "telvora-sim-e2e-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~SimExecutable() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(SimExecutable, AnswersTheHandshakeAcrossReopensAndStopsCleanly) {
    const fs::path link = dir_ / "com1";
    SimProcess sim = startSim({"--link", link.string()});
    const std::string slave = slavePath(sim);
    ASSERT_FALSE(slave.empty());
    EXPECT_EQ(fs::read_symlink(link), slave);

    for (int click = 0; click < 2; ++click) {  // the program reopens the port on every click
        Port port(link.string());
        port.send("\r");
        EXPECT_EQ(port.receive(6), "READY\r") << "click " << click;
    }

    sim.signal(SIGTERM);
    EXPECT_EQ(sim.waitForExit(kTimeout), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(SimExecutable, PacedDeviceStoresRecordsInItsStateFileAndDumpsThem) {
    const fs::path stateFile = dir_ / "device.json";
    std::ofstream(stateFile) << R"({"system_id": 12, "fault_interval": 3, "level1": "1234567",
        "transmitters": [{"id": 7, "rate": 2, "capcode": "1234567", "text": "Front door"}]})";
    SimProcess sim = startSim({"--state", stateFile.string(), "--baud", "115200"});
    Port port(slavePath(sim));

    port.send(programmingRecord("003", "4", "0000042", "Gate"));
    EXPECT_EQ(port.receive(1), "\x06");
    const DeviceState saved = loadStateFile(stateFile);
    EXPECT_EQ(saved.transmitters[3], (TransmitterEntry{true, 4, "0000042", "Gate"}));
    EXPECT_EQ(saved.transmitters[7].text, "Front door");

    port.send("\x03");
    const std::string dump = std::string("\x05\x0c\x03", 3) + "1234567" + "0000000" +
                             test::dumpRecord("003", '4', "0000042", "Gate") +
                             test::dumpRecord("007", '2', "1234567", "Front door") + "\x04";
    EXPECT_EQ(port.receive(dump.size()), dump);

    sim.signal(SIGINT);
    EXPECT_EQ(sim.waitForExit(kTimeout), 0);
}

TEST_F(SimExecutable, BadStateFileStopsItWithExitCode2) {
    const fs::path stateFile = dir_ / "device.json";
    std::ofstream(stateFile) << R"({"system_id": "twelve"})";
    SimProcess sim = startSim({"--state", stateFile.string()});
    EXPECT_EQ(sim.waitForExit(kTimeout), 2);
    EXPECT_THAT(sim.errorOutput(kTimeout), ::testing::HasSubstr(stateFile.string() + ": system_id: must be an integer"));
}

// A number beyond what the JSON parser holds is a bad state file like any other: exit 2, and
// the message names the file and the key, not the parser's own exception.
TEST_F(SimExecutable, NumberTooLargeForTheParserIsABadStateFile) {
    const fs::path stateFile = dir_ / "device.json";
    std::ofstream(stateFile) << R"({"system_id": 1e400})";
    SimProcess sim = startSim({"--state", stateFile.string()});
    EXPECT_EQ(sim.waitForExit(kTimeout), 2);
    const std::string message = sim.errorOutput(kTimeout);
    EXPECT_THAT(message, ::testing::HasSubstr(stateFile.string() + ": system_id: the number cannot be read"));
    EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("json.exception")));
}

// A value of a million bytes, forty times a whole configuration but within the file limit.
TEST_F(SimExecutable, AHugeBadValueIsQuotedShort) {
    const fs::path stateFile = dir_ / "device.json";
    std::ofstream(stateFile) << R"({"level1": ")" << std::string(1'000'000, '7') << R"("})";
    SimProcess sim = startSim({"--state", stateFile.string()});
    EXPECT_EQ(sim.waitForExit(kTimeout), 2);
    const std::string message = sim.errorOutput(kTimeout);
    EXPECT_THAT(message, ::testing::HasSubstr(stateFile.string() + ": level1: must be seven digits, got \"777"));
    EXPECT_LT(message.size(), 400u);
}

// --state naming a symbolic link: saves go to the link's target and the link stays.
TEST_F(SimExecutable, StateFileBehindASymbolicLinkIsWrittenThrough) {
    fs::create_directory(dir_ / "kept");
    const fs::path target = dir_ / "kept" / "site.json";
    std::ofstream(target) << R"({"system_id": 12})";
    const fs::path link = dir_ / "device.json";
    fs::create_symlink(target, link);
    SimProcess sim = startSim({"--state", link.string()});
    Port port(slavePath(sim));

    port.send(programmingRecord("003", "4", "0000042", "Gate"));
    EXPECT_EQ(port.receive(1), "\x06");

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    const DeviceState saved = loadStateFile(target);
    EXPECT_EQ(saved.systemId, 12);
    EXPECT_EQ(saved.transmitters[3], (TransmitterEntry{true, 4, "0000042", "Gate"}));
}

// Saves interrupted by a kill leave temporary files; the next start removes the stale ones.
TEST_F(SimExecutable, StartRemovesTemporaryFilesOfKilledSaves) {
    const fs::path stateFile = dir_ / "device.json";
    std::ofstream(stateFile) << R"({"system_id": 12})";
    const fs::path leftOver = dir_ / ".device.json.tmp-Ab12Cd";
    const fs::path fresh = dir_ / ".device.json.tmp-Ef34Gh";  // as young as a save in progress
    std::ofstream(leftOver) << "{\"system";
    std::ofstream(fresh) << "{\"system";
    fs::last_write_time(leftOver, fs::last_write_time(leftOver) - std::chrono::hours(2));

    SimProcess sim = startSim({"--state", stateFile.string()});
    ASSERT_FALSE(slavePath(sim).empty());
    EXPECT_FALSE(fs::exists(leftOver));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(stateFile));
}

}  // namespace
}  // namespace telvora::sim
