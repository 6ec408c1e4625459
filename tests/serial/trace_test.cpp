// The support trace: a readable record of opens, closes, every byte in and out and timeouts.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

// Gives each test a fresh empty trace file from mkstemp. It is named in TARVIKHF32_TRACE after the
// base SetUp has unset that variable, and removed only after every port is closed.
class Trace : public SerialPortTest {
protected:
    void SetUp() override {
        SerialPortTest::SetUp();
        // mkstemp rewrites the XXXXXX in place, so it needs a writable array, not a pointer to a
        // literal.
        char path[] = "/tmp/tarvikhf32-trace-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        // Only the name is kept, and the library opens the file itself. These tests therefore
        // start with an existing empty regular file.
        close(fd);
        tracePath_ = path;
        setenv("TARVIKHF32_TRACE", path, 1);
    }
    void TearDown() override {
        SerialPortTest::TearDown();
        unlink(tracePath_.c_str());
    }

    // Rereads the whole file on each call; getline strips the line feeds.
    std::vector<std::string> traceLines() const {
        std::ifstream file(tracePath_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    std::string tracePath_;
};

// Each line is "<UTC time> COM<n> <event>"; the check ignores the time.
std::string withoutTime(const std::string& line) {
    // The time is everything before the first blank, and a line without a blank comes back whole.
    const auto blank = line.find(' ');
    return blank == std::string::npos ? line : line.substr(blank + 1);
}

TEST_F(Trace, RecordsASessionLineByLine) {
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
    SerialPutString(kPortId, "AB\r");
    device.send("READY\r");
    char reply[6];
    ASSERT_EQ(SerialGetBytes(kPortId, 6, reply), 6);
    EXPECT_EQ(SerialGetByte(kPortId), -1);
    SerialClose(kPortId);

    const std::vector<std::string> lines = traceLines();
    // Five lines: open, one out burst, one in burst, the timeout of the extra GetByte, and close.
    // The 6-byte read got all its bytes, so it logs no timeout.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(withoutTime(lines[0]), "COM1 open " + device.path() + " 9600 8N1, flow none, DTR/RTS up");
    EXPECT_EQ(withoutTime(lines[1]), "COM1 out  41 42 0D                                         |AB.|");
    EXPECT_EQ(withoutTime(lines[2]), "COM1 in   52 45 41 44 59 0D                                |READY.|");
    // 40 ms is two of the fixture's 20 ms timeout units.
    EXPECT_EQ(withoutTime(lines[3]), "COM1 timeout: SerialGetByte got no byte (line silent for 40 ms)");
    EXPECT_EQ(withoutTime(lines[4]), "COM1 close");
    for (const std::string& line : lines) {
        // Index 23 must be the 'Z' that ends a UTC stamp with milliseconds, followed by the blank.
        // A line of 24 characters or fewer gives "" and fails.
        EXPECT_EQ(line.size() > 24 ? line.substr(23, 2) : "", "Z ") << "timestamp of: " << line;
    }
}

TEST_F(Trace, LongBurstsWrapAtSixteenBytes) {
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
    SerialPutString(kPortId, "0123456789ABCDEFGHIJ");
    SerialClose(kPortId);
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 4u);
    // 20 bytes wrap as 16 plus 4, giving four lines with open and close. The hex column is padded
    // so that the |text| column lines up.
    EXPECT_EQ(withoutTime(lines[1]), "COM1 out  30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46  |0123456789ABCDEF|");
    EXPECT_EQ(withoutTime(lines[2]), "COM1 out  47 48 49 4A                                      |GHIJ|");
}

TEST_F(Trace, FailedOpenSaysWhy) {
    setenv("TARVIKHF32_COM2", "/dev/no-such-serial-device", 1);
    // COM index 1 is COM2. The -3 in the trace is this open's error code, and OS error 2 is
    // ENOENT. A failed open writes only this one line.
    EXPECT_EQ(openAsProgramDoes(kPortId, 1), TARVIKHF32_E_NO_DEVICE);
    unsetenv("TARVIKHF32_COM2");
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(withoutTime(lines[0]),
              "COM2 open /dev/no-such-serial-device failed with -3: OS error 2 (No such file or directory)");
}

TEST_F(Trace, OpenOfADeviceAnotherIdHoldsNamesThatId) {
    ASSERT_EQ(openAsProgramDoes(0), TARVIKHF32_OK);
    EXPECT_EQ(openAsProgramDoes(1), TARVIKHF32_E_BUSY);
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 2u);
    // Both ids map to COM1's path, so the second open is refused as busy, and the trace names the
    // id that holds it.
    EXPECT_EQ(withoutTime(lines[1]), "COM1 open " + device.path() + " refused: already open as port id 0");
}

TEST_F(Trace, AppendsAcrossOpens) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
        SerialClose(kPortId);
    }
    // Two opens and two closes give 4 lines, so each open appends to the file instead of
    // truncating it.
    EXPECT_EQ(traceLines().size(), 4u);
}

TEST_F(Trace, DeviceThatGoesAwayIsRecordedOnceAndAtClose) {
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
    device.hangUp();
    EXPECT_EQ(SerialGetByte(kPortId), -1);
    EXPECT_EQ(SerialPutByte(kPortId, 13), TARVIKHF32_E_DEVICE_GONE);
    EXPECT_EQ(SerialGetByte(kPortId), -1);
    SerialClose(kPortId);

    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(withoutTime(lines[1]),
              "COM1 error -11 in receive: the line hung up; the device has gone, every call answers -11 "
              "until the port is closed");
    EXPECT_EQ(withoutTime(lines[2]), "COM1 receive ended: SerialGetByte got no byte");
    // The first GetByte writes the error and the ended receive. The PutByte and the second GetByte
    // add no lines of their own and are only counted at close.
    EXPECT_EQ(withoutTime(lines[3]), "COM1 close, 2 calls refused since the device went away");
}

TEST_F(Trace, ControlCharactersCannotForgeLines) {
    // A device path is the user's text: a line feed in it must not start a line of its own, nor
    // an escape sequence reach the terminal of whoever reads the trace.
    setenv("TARVIKHF32_COM2", "/dev/none\n2026-01-01T00:00:00.000Z COM2 open /dev/ttyS0\x1b[2J", 1);
    EXPECT_EQ(openAsProgramDoes(kPortId, 1), TARVIKHF32_E_NO_DEVICE);
    unsetenv("TARVIKHF32_COM2");
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line feed and ESC appear as \x0A and \x1B escapes, so the trace keeps a single line.
    EXPECT_EQ(withoutTime(lines[0]),
              "COM2 open /dev/none\\x0A2026-01-01T00:00:00.000Z COM2 open /dev/ttyS0\\x1B[2J failed with -3: "
              "OS error 2 (No such file or directory)");
}

TEST_F(Trace, LongDevicePathIsCut) {
    const std::string path = "/dev/" + std::string(100000, 'a');
    setenv("TARVIKHF32_COM2", path.c_str(), 1);
    EXPECT_EQ(openAsProgramDoes(kPortId, 1), TARVIKHF32_E_NO_DEVICE);
    unsetenv("TARVIKHF32_COM2");
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 1u);
    // The path is 5 + 100000 = 100005 characters. The trace keeps the first 256, then "..." and
    // the full length; OS error 36 is ENAMETOOLONG.
    EXPECT_EQ(withoutTime(lines[0]), "COM2 open " + path.substr(0, 256) +
                                         "... (100005 characters) failed with -3: OS error 36 (File name too long)");
}

TEST_F(Trace, NewFileIsReadableByItsOwnerOnly) {
    // The trace holds everything that crossed the line.
    unlink(tracePath_.c_str());
    // A mask of 0 makes 0600 the mode the library asks for, not one narrowed by the test's own
    // mask; the old mask is restored right after the open.
    const mode_t oldMask = umask(0);
    const std::int32_t opened = openAsProgramDoes();
    umask(oldMask);
    ASSERT_EQ(opened, TARVIKHF32_OK);
    SerialClose(kPortId);
    struct stat info {};
    ASSERT_EQ(stat(tracePath_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The file was created by the library itself and still holds just open and close.
    EXPECT_EQ(traceLines().size(), 2u);
}

struct HostileTargetCase {
    const char* name;
    // Makes `path` what the case needs; returns a descriptor the test keeps open, or -1.
    std::function<int(const std::string& path, const std::string& aside)> make;
};

// make returns -2 when it cannot build the target, -1 when the test keeps no descriptor, or a
// descriptor to close. A write-only open of a FIFO without a reader blocks, which is why the open
// below runs asynchronously.
const HostileTargetCase kHostileTargets[] = {
    {"FifoWithoutReader",
     [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0600) == 0 ? -1 : -2; }},
    {"FifoWithReader",
     [](const std::string& path, const std::string&) {
         if (mkfifo(path.c_str(), 0600) != 0) return -2;
         // Non-blocking, so this read end opens at once with no writer present.
         return open(path.c_str(), O_RDONLY | O_NONBLOCK);
     }},
    {"SymbolicLinkToAFile",
     [](const std::string& path, const std::string& aside) {
         const int target = open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         if (target < 0 || symlink(aside.c_str(), path.c_str()) != 0) return -2;
         close(target);
         return -1;
     }},
};

class HostileTraceTarget : public Trace, public ::testing::WithParamInterface<HostileTargetCase> {};

TEST_P(HostileTraceTarget, IsRefusedAndThePortWorks) {
    unlink(tracePath_.c_str());
    const std::string aside = tracePath_ + "-target";
    const int kept = GetParam().make(tracePath_, aside);
    ASSERT_NE(kept, -2) << "could not make the trace target";

    // Run asynchronously so that a library open stuck on a readerless FIFO shows as a failure
    // instead of hanging the test.
    auto opening = std::async(std::launch::async, [] { return openAsProgramDoes(); });
    int released = -1;
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "SerialOpen blocked on the trace file";
        // Opening a read end lets a writer's blocked open of the FIFO return.
        released = open(tracePath_.c_str(), O_RDONLY | O_NONBLOCK);  // lets the open go on
        opening.wait();
    }
    // The port must open and work even when the trace target is refused.
    ASSERT_EQ(opening.get(), TARVIKHF32_OK);
    device.send("k");
    EXPECT_EQ(SerialGetByte(kPortId), 'k');
    SerialClose(kPortId);

    if (kept >= 0) {
        // A FIFO's reader hears a hang-up once a writer has come and gone: the library must not
        // even open a name that is no regular file (opening a device can act on it).
        pollfd reader{kept, POLLIN, 0};
        ASSERT_GE(poll(&reader, 1, 0), 0);
        EXPECT_EQ(reader.revents & POLLHUP, 0) << "the library opened the FIFO";
        char byte = 0;
        // With no data, read gives 0 at end of file or -1 with EAGAIN; either one passes.
        EXPECT_LE(read(kept, &byte, 1), 0) << "trace lines went into the FIFO";
        close(kept);
    }
    struct stat info {};
    if (stat(aside.c_str(), &info) == 0) {
        // A size of 0 means nothing was written through the link into the file it points to.
        EXPECT_EQ(info.st_size, 0) << "trace lines went through the link";
    }
    // Only the link's target is removed here; TearDown removes the FIFO or link at tracePath_.
    unlink(aside.c_str());
    if (released >= 0) close(released);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileTraceTarget, ::testing::ValuesIn(kHostileTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvikhf32::test
