// Opening, checking and closing ports, and what every operation does on a port that is not open.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

using OpenClose = SerialPortTest;

TEST_F(OpenClose, CheckAnswersZeroOnlyWhileThePortIsOpen) {
    EXPECT_NE(SerialCheck(kPortId), 0) << "before the first open";
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
    EXPECT_EQ(SerialCheck(kPortId), 0);
    EXPECT_NE(SerialCheck(kPortId + 1), 0) << "another id was never opened";
    EXPECT_EQ(SerialClose(kPortId), TARVIKHF32_OK);
    EXPECT_NE(SerialCheck(kPortId), 0) << "after close";
    EXPECT_EQ(SerialClose(kPortId), TARVIKHF32_E_NOT_OPEN) << "second close";
}

TEST_F(OpenClose, ReopensAfterClose) {
    // The program releases and reopens the port on every click.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK) << "round " << round;
        device.send("A");
        EXPECT_EQ(SerialGetByte(kPortId), 'A') << "round " << round;
        ASSERT_EQ(SerialClose(kPortId), TARVIKHF32_OK);
    }
}

TEST_F(OpenClose, HighestPortIdWorks) {
    const std::uint32_t last = TARVIKHF32_MAX_PORTS - 1;
    ASSERT_EQ(openAsProgramDoes(last), TARVIKHF32_OK);
    EXPECT_EQ(SerialCheck(last), 0);
    device.send("z");
    EXPECT_EQ(SerialGetByte(last), 'z');
}

TEST_F(OpenClose, OpeningAnOpenDeviceOrIdIsBusy) {
    ASSERT_EQ(openAsProgramDoes(0), TARVIKHF32_OK);
    EXPECT_EQ(openAsProgramDoes(0), TARVIKHF32_E_BUSY) << "the same id again";
    EXPECT_EQ(openAsProgramDoes(1), TARVIKHF32_E_BUSY) << "the same device under another id";
    EXPECT_NE(SerialCheck(1), 0);
    EXPECT_EQ(SerialCheck(0), 0) << "the first open is untouched";
    device.send("k");
    EXPECT_EQ(SerialGetByte(0), 'k');
}

TEST_F(OpenClose, DeviceHeldByAnotherDescriptorIsBusy) {
    // Another program holding the line takes the same lock that the library takes.
    const int other = open(device.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(openAsProgramDoes(), TARVIKHF32_E_BUSY);
    close(other);
    EXPECT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
}

// An unprivileged user for a suite run as root, which opens a tty whatever its exclusive-use
// flag says.
constexpr uid_t kNobody = 65534;
constexpr std::int32_t kCouldNotBecomeNobody = 1000;

// Runs fn in a child process and gives back the number it returns; the child ends there.
std::int32_t inChildProcess(const std::function<std::int32_t()>& fn) {
    int channel[2];
    if (pipe(channel) != 0) return kCouldNotBecomeNobody;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::int32_t result = fn();
        (void)!write(channel[1], &result, sizeof result);
        _exit(0);
    }
    close(channel[1]);
    std::int32_t result = kCouldNotBecomeNobody;
    if (read(channel[0], &result, sizeof result) != sizeof result) result = kCouldNotBecomeNobody;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return result;
}

// The open as an ordinary user, in a process of its own: the user nobody when the suite runs
// as root, else the user the suite runs as.
std::int32_t openAsOrdinaryUser() {
    return inChildProcess([] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return kCouldNotBecomeNobody;
        }
        return openAsProgramDoes();
    });
}

// A process that opens COM1 through the library and holds it until it is killed.
class HoldingProcess {
public:
    HoldingProcess() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const std::int32_t result = openAsProgramDoes();
            (void)!write(ready[1], &result, sizeof result);
            for (;;) pause();
        }
        close(ready[1]);
        if (pid_ > 0 && read(ready[0], &openResult_, sizeof openResult_) != sizeof openResult_) openResult_ = 1;
        close(ready[0]);
    }
    ~HoldingProcess() { kill(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    std::int32_t openResult() const { return openResult_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::int32_t openResult_ = 1;
};

TEST_F(OpenClose, LineOfAKilledProgramOpensForAnOrdinaryUser) {
    // The simulator keeps its end of the pty open when the program that held the line is killed.
    // The line must then open again for an ordinary user, as no living process holds it (root
    // ignores a tty's exclusive-use flag, so as root the opens run as the user nobody).
    ASSERT_EQ(chmod(device.path().c_str(), 0666), 0);
    HoldingProcess holder;
    ASSERT_EQ(holder.openResult(), TARVIKHF32_OK) << "the holder's open";

    const std::int32_t whileHeld = openAsOrdinaryUser();
    if (whileHeld == kCouldNotBecomeNobody) GTEST_SKIP() << "root cannot become the user nobody (uid 65534) here";
    EXPECT_EQ(whileHeld, TARVIKHF32_E_BUSY) << "a living process holds the line";

    holder.kill();
    EXPECT_EQ(openAsOrdinaryUser(), TARVIKHF32_OK) << "no living process holds the line";
}

// Paths that cannot name a device: past the system's limits, or through a file.
const std::string kPathTooLong = "/dev/" + std::string(5000, 'a');
const std::string kNameTooLong = "/dev/" + std::string(300, 'a');

struct OpenErrorCase {
    const char* name;
    std::uint32_t id;
    std::int32_t com;
    std::int32_t flags;
    std::int32_t baudCode;
    std::int32_t receiveQueue;
    std::int32_t transmitQueue;
    const char* com1Path;  // nullptr: the test's pty
    std::int32_t expected;
};

const OpenErrorCase kOpenErrors[] = {
    {"ComBelowRange", 0, -1, 0, 9, 512, 512, nullptr, TARVIKHF32_E_PORT_NUMBER},
    {"ComAboveRange", 0, 4, 0, 9, 512, 512, nullptr, TARVIKHF32_E_PORT_NUMBER},
    {"ComFarAboveRange", 0, 8, 0, 9, 512, 512, nullptr, TARVIKHF32_E_PORT_NUMBER},
    {"IdPastTable", TARVIKHF32_MAX_PORTS, 0, 0, 9, 512, 512, nullptr, TARVIKHF32_E_PORT_ID},
    {"IdHuge", 0xFFFFFFFFu, 0, 0, 9, 512, 512, nullptr, TARVIKHF32_E_PORT_ID},
    {"MissingDevice", 0, 0, 0, 9, 512, 512, "/dev/no-such-serial-device", TARVIKHF32_E_NO_DEVICE},
    {"PathTooLong", 0, 0, 0, 9, 512, 512, kPathTooLong.c_str(), TARVIKHF32_E_NO_DEVICE},
    {"NameTooLong", 0, 0, 0, 9, 512, 512, kNameTooLong.c_str(), TARVIKHF32_E_NO_DEVICE},
    {"PathThroughAFile", 0, 0, 0, 9, 512, 512, "/dev/null/ttyS0", TARVIKHF32_E_NO_DEVICE},
    {"NotATerminal", 0, 0, 0, 9, 512, 512, "/dev/null", TARVIKHF32_E_NOT_SERIAL},
    {"Directory", 0, 0, 0, 9, 512, 512, "/", TARVIKHF32_E_NOT_SERIAL},
    {"FlagsSet", 0, 0, 1, 9, 512, 512, nullptr, TARVIKHF32_E_ARGUMENT},
    {"UnknownRateCode", 0, 0, 0, 7, 512, 512, nullptr, TARVIKHF32_E_ARGUMENT},
    {"NegativeQueue", 0, 0, 0, 9, -1, 512, nullptr, TARVIKHF32_E_ARGUMENT},
    {"OversizedQueue", 0, 0, 0, 9, 512, 65537, nullptr, TARVIKHF32_E_ARGUMENT},
};

class OpenErrors : public SerialPortTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OpenErrors, FailWithTheirCodeAndLeaveThePortClosed) {
    const OpenErrorCase& c = GetParam();
    if (c.com1Path != nullptr) setenv("TARVIKHF32_COM1", c.com1Path, 1);
    EXPECT_EQ(SerialOpen(c.id, c.com, c.flags, 0, c.baudCode, 0, c.receiveQueue, c.transmitQueue, 0), c.expected);
    EXPECT_NE(SerialCheck(c.id), 0);
    if (c.id < TARVIKHF32_MAX_PORTS) {
        // Nothing is left half-open: the device is free for a proper open.
        setenv("TARVIKHF32_COM1", device.path().c_str(), 1);
        EXPECT_EQ(openAsProgramDoes(c.id), TARVIKHF32_OK);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpenErrors, ::testing::ValuesIn(kOpenErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenClose, UnreadableDeviceIsAPermissionError) {
    // Root opens any file, so the open runs as an ordinary user.
    char path[] = "/tmp/tarvikhf32-locked-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    chmod(path, 0);
    setenv("TARVIKHF32_COM1", path, 1);
    const std::int32_t result = openAsOrdinaryUser();
    unlink(path);
    if (result == kCouldNotBecomeNobody) GTEST_SKIP() << "root cannot become the user nobody (uid 65534) here";
    EXPECT_EQ(result, TARVIKHF32_E_PERMISSION);
}

TEST_F(OpenClose, ComNumberSelectsItsVariable) {
    setenv("TARVIKHF32_COM3", device.path().c_str(), 1);
    setenv("TARVIKHF32_COM1", "/dev/no-such-serial-device", 1);
    EXPECT_EQ(openAsProgramDoes(kPortId, 2), TARVIKHF32_OK);
    device.send("3");
    EXPECT_EQ(SerialGetByte(kPortId), '3');
    unsetenv("TARVIKHF32_COM3");
}

struct ClosedPortCase {
    const char* name;
    std::function<std::int32_t(std::uint32_t)> call;
    std::int32_t whenNotOpen;  // for an id inside the table
    std::int32_t whenBadId;
};

char gStringBuffer[26];
unsigned char gByteBuffer[6];

const ClosedPortCase kClosedPortCases[] = {
    {"Check", [](std::uint32_t id) { return SerialCheck(id); }, TARVIKHF32_E_NOT_OPEN, TARVIKHF32_E_PORT_ID},
    {"Close", [](std::uint32_t id) { return SerialClose(id); }, TARVIKHF32_E_NOT_OPEN, TARVIKHF32_E_PORT_ID},
    {"SetLine", [](std::uint32_t id) { return SerialSetLine(id, 7, 0, 3, 0, 4); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
    {"SetMode", [](std::uint32_t id) { return SerialSetMode(id, 0); }, TARVIKHF32_E_NOT_OPEN, TARVIKHF32_E_PORT_ID},
    {"FlushInput", [](std::uint32_t id) { return SerialFlushInput(id); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
    {"FlushOutput", [](std::uint32_t id) { return SerialFlushOutput(id); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
    {"SetTimeout", [](std::uint32_t id) { return SerialSetTimeout(id, 2); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
    {"PutByte", [](std::uint32_t id) { return SerialPutByte(id, 13); }, TARVIKHF32_E_NOT_OPEN, TARVIKHF32_E_PORT_ID},
    {"PutString", [](std::uint32_t id) { return SerialPutString(id, "AB"); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
    {"Wait", [](std::uint32_t id) { return SerialWait(id, 72); }, TARVIKHF32_E_NOT_OPEN, TARVIKHF32_E_PORT_ID},
    {"GetByte", [](std::uint32_t id) { return SerialGetByte(id); }, -1, -1},
    {"GetBytes", [](std::uint32_t id) { return SerialGetBytes(id, 6, gByteBuffer); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
    {"GetString", [](std::uint32_t id) { return SerialGetString(id, 26, gStringBuffer); }, TARVIKHF32_E_NOT_OPEN,
     TARVIKHF32_E_PORT_ID},
};

class ClosedPort : public SerialPortTest, public ::testing::WithParamInterface<ClosedPortCase> {};

TEST_P(ClosedPort, RefusesAndSendsNothing) {
    const ClosedPortCase& c = GetParam();
    // Another id holds the device open, so a call that wrongly used it would show on the line.
    ASSERT_EQ(openAsProgramDoes(1), TARVIKHF32_OK);
    device.send("x");
    EXPECT_EQ(c.call(0), c.whenNotOpen);
    EXPECT_EQ(c.call(TARVIKHF32_MAX_PORTS), c.whenBadId);
    EXPECT_EQ(device.receive(1, 50), "");
    EXPECT_EQ(SerialGetByte(1), 'x') << "the open port's input is untouched";
}

INSTANTIATE_TEST_SUITE_P(Table, ClosedPort, ::testing::ValuesIn(kClosedPortCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvikhf32::test
