// The support trace: a readable record of opens, closes, every byte in and out and timeouts.

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

class Trace : public SerialPortTest {
protected:
    void SetUp() override {
        SerialPortTest::SetUp();
        char path[] = "/tmp/tarvikhf32-trace-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        tracePath_ = path;
        setenv("TARVIKHF32_TRACE", path, 1);
    }
    void TearDown() override {
        SerialPortTest::TearDown();
        unlink(tracePath_.c_str());
    }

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
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(withoutTime(lines[0]), "COM1 open " + device.path() + " 9600 8N1, flow none, DTR/RTS up");
    EXPECT_EQ(withoutTime(lines[1]), "COM1 out  41 42 0D                                         |AB.|");
    EXPECT_EQ(withoutTime(lines[2]), "COM1 in   52 45 41 44 59 0D                                |READY.|");
    EXPECT_EQ(withoutTime(lines[3]), "COM1 timeout: SerialGetByte got no byte (line silent for 40 ms)");
    EXPECT_EQ(withoutTime(lines[4]), "COM1 close");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size() > 24 ? line.substr(23, 2) : "", "Z ") << "timestamp of: " << line;
    }
}

TEST_F(Trace, LongBurstsWrapAtSixteenBytes) {
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
    SerialPutString(kPortId, "0123456789ABCDEFGHIJ");
    SerialClose(kPortId);
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(withoutTime(lines[1]), "COM1 out  30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46  |0123456789ABCDEF|");
    EXPECT_EQ(withoutTime(lines[2]), "COM1 out  47 48 49 4A                                      |GHIJ|");
}

TEST_F(Trace, FailedOpenSaysWhy) {
    setenv("TARVIKHF32_COM2", "/dev/no-such-serial-device", 1);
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
    EXPECT_EQ(withoutTime(lines[1]), "COM1 open " + device.path() + " refused: already open as port id 0");
}

TEST_F(Trace, AppendsAcrossOpens) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
        SerialClose(kPortId);
    }
    EXPECT_EQ(traceLines().size(), 4u);
}

}  // namespace
}  // namespace tarvikhf32::test
