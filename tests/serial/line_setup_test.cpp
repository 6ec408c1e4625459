// The line settings the library leaves on the device, read back from the pty with tcgetattr.

#include <termios.h>

#include <functional>

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

// Uses EXPECT, not ASSERT, because gtest's fatal assertions only compile in functions returning
// void; on failure the zeroed struct comes back, so the checks that follow fail visibly.
termios lineSettings(int fd) {
    termios settings{};
    EXPECT_EQ(tcgetattr(fd, &settings), 0);
    return settings;
}

speed_t outputSpeed(int fd) {
    const termios settings = lineSettings(fd);
    return cfgetospeed(&settings);
}

// Raw: no echo, no line editing, no signals, no CR/LF translation, no output processing.
void expectRaw(const termios& t) {
    // Each mask must come out zero; any bit left on lets the terminal driver echo, edit, signal on
    // or translate bytes the program expects to pass untouched.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // CREAD must be on for the receiver to take bytes in, and CLOCAL so the line does not depend
    // on modem control signals a pty never gives.
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
}

void expect9600EightNoneOneNoFlow(const termios& t) {
    EXPECT_EQ(cfgetispeed(&t), B9600);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
}

struct SetupCase {
    const char* name;
    std::function<void()> setUp;
};

// Each entry is one way the program brings a port up, and every one must leave the same raw 9600
// 8N1 line. Set-line codes 7, 0, 3, 0, 4 decode to 9600, no parity, 8 data bits, 1 stop bit,
// DTR/RTS raised.
const SetupCase kDeviceSetups[] = {
    // A send opens the port and goes on.
    {"OpenAlone", [] { ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK); }},
    // A load sets the line after the open.
    {"OpenThenSetLine",
     [] {
         ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
         ASSERT_EQ(SerialSetLine(kPortId, 7, 0, 3, 0, 4), TARVIKHF32_OK);
         ASSERT_EQ(SerialSetMode(kPortId, 0), TARVIKHF32_OK);
     }},
    {"OpenWithDefaultRateCode", [] { ASSERT_EQ(SerialOpen(kPortId, kCom1, 0, 0, 0, 0, 512, 512, 0), TARVIKHF32_OK); }},
};

class DeviceLineSettings : public SerialPortTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(DeviceLineSettings, AreRaw9600EightNoneOne) {
    GetParam().setUp();
    // Read through the test's own descriptor to the same tty, so this is what is really set on the
    // device.
    const termios t = lineSettings(device.slaveFd());
    expectRaw(t);
    expect9600EightNoneOneNoFlow(t);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceLineSettings, ::testing::ValuesIn(kDeviceSetups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialPortTest, ControlBytesPassUnchangedBothWays) {
    // The bytes a cooked terminal would eat or change: CR, LF, ^C, ^D, XON, XOFF, DEL, ^Z, 255.
    openPort();
    const std::string controls("\r\n\x03\x04\x11\x13\x7f\x1a\xff", 9);
    device.send(controls);
    char in[9] = {};
    EXPECT_EQ(SerialGetBytes(kPortId, 9, in), 9);
    EXPECT_EQ(std::string(in, 9), controls);
    // Each char goes through unsigned char so 0xff reaches SerialPutByte as 255, not as a negative
    // value where char is signed.
    for (const char c : controls) SerialPutByte(kPortId, static_cast<unsigned char>(c));
    EXPECT_EQ(device.receive(9), controls);
}

TEST_F(SerialPortTest, SetLineAppliesEveryChoice) {
    openPort();
    // 115200 baud, 8 data bits, no parity, 2 stop bits, RTS/CTS and XON/XOFF.
    ASSERT_EQ(SerialSetLine(kPortId, 11, 0, 3, 1, 3), TARVIKHF32_OK);
    const termios t = lineSettings(device.slaveFd());
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    // Control 3 is bits 1 and 2, so RTS/CTS and both XON/XOFF flags must be on together.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    expectRaw(t);

    // Going back to 9600 8N1 shows each earlier choice is cleared, not only added: CSTOPB,
    // CRTSCTS, IXON and IXOFF must all be off again.
    ASSERT_EQ(SerialSetLine(kPortId, 7, 0, 3, 0, 4), TARVIKHF32_OK);
    expect9600EightNoneOneNoFlow(lineSettings(device.slaveFd()));
}

TEST_F(SerialPortTest, SettingsTheDeviceCannotHoldAreRefusedWhole) {
    // A pty always keeps 8 data bits and no parity, as a UART without 7-bit support would.
    openPort();
    // Rate 11 is 115200 and 2, 2 ask for even parity with 7 data bits; the pty cannot hold those,
    // so nothing is applied and even the rate stays 9600.
    EXPECT_EQ(SerialSetLine(kPortId, 11, 2, 2, 0, 0), TARVIKHF32_E_NOT_SERIAL);
    const termios t = lineSettings(device.slaveFd());
    expect9600EightNoneOneNoFlow(t);
    expectRaw(t);
}

TEST_F(SerialPortTest, ConfiguredDefaultRateServesRateCodeZero) {
    // Rate code 0 takes its rate from TARVIKHF32_BAUD; the explicit code 9 used by
    // openAsProgramDoes ignores it.
    setenv("TARVIKHF32_BAUD", "19200", 1);
    ASSERT_EQ(SerialOpen(kPortId, kCom1, 0, 0, 0, 0, 512, 512, 0), TARVIKHF32_OK);
    EXPECT_EQ(outputSpeed(device.slaveFd()), B19200);
    SerialClose(kPortId);
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK) << "rate code 9 is 9600 whatever the default";
    EXPECT_EQ(outputSpeed(device.slaveFd()), B9600);
}

struct SetLineCase {
    const char* name;
    std::int32_t speed, parity, data, stop, control;
};

// Valid codes are speed 0 to 11, parity 0 to 2, data 0 to 3, stop 0 to 1 and control bits within
// 7; each row breaks one field, negative or one past its bound.
const SetLineCase kBadSetLines[] = {
    {"SpeedNegative", -1, 0, 3, 0, 4}, {"SpeedPastTable", 12, 0, 3, 0, 4}, {"ParityNegative", 7, -1, 3, 0, 4},
    {"ParityThree", 7, 3, 3, 0, 4},    {"DataNegative", 7, 0, -1, 0, 4},   {"DataFour", 7, 0, 4, 0, 4},
    {"StopNegative", 7, 0, 3, -1, 0},  {"StopTwo", 7, 0, 3, 2, 4},         {"ControlUnknownBit", 7, 0, 3, 0, 8},
    {"ControlNegative", 7, 0, 3, 0, -1},
};

class BadSetLine : public SerialPortTest, public ::testing::WithParamInterface<SetLineCase> {};

TEST_P(BadSetLine, IsRefusedAndChangesNothing) {
    const SetLineCase& c = GetParam();
    openPort();
    const termios before = lineSettings(device.slaveFd());
    EXPECT_EQ(SerialSetLine(kPortId, c.speed, c.parity, c.data, c.stop, c.control), TARVIKHF32_E_ARGUMENT);
    const termios after = lineSettings(device.slaveFd());
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

INSTANTIATE_TEST_SUITE_P(Table, BadSetLine, ::testing::ValuesIn(kBadSetLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvikhf32::test
