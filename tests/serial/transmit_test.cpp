// Sending: bytes go out in call order, strings without their NUL, byte values masked to 8 bits.

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

using Transmit = SerialPortTest;

TEST_F(Transmit, PutStringSendsTheCharactersWithoutTheNul) {
    openPort();
    EXPECT_EQ(SerialPutString(kPortId, "ABC"), 3);
    EXPECT_EQ(SerialPutByte(kPortId, 'x'), TARVIKHF32_OK);
    EXPECT_EQ(device.receive(5, 200), "ABCx");
}

TEST_F(Transmit, EmptyStringSendsNothing) {
    openPort();
    EXPECT_EQ(SerialPutString(kPortId, ""), 0);
    EXPECT_EQ(device.receive(1, 50), "");
}

TEST_F(Transmit, ARecordGoesOutInCallOrder) {
    // A transmitter record as the program sends it: control bytes and fields interleaved.
    openPort();
    SerialPutByte(kPortId, 1);
    SerialPutString(kPortId, "017");
    SerialPutByte(kPortId, 2);
    SerialPutString(kPortId, "4");
    SerialPutString(kPortId, "0000042");
    SerialPutString(kPortId, "DOOR 3");
    SerialPutByte(kPortId, 4);
    SerialPutByte(kPortId, 13);
    EXPECT_EQ(device.receive(22), std::string("\x01" "017" "\x02" "4" "0000042" "DOOR 3" "\x04\r"));
}

struct ByteCase {
    const char* name;
    std::int32_t value;
    unsigned char sent;
};

const ByteCase kByteCases[] = {
    {"Zero", 0, 0x00},          {"CarriageReturn", 13, 0x0D}, {"TwoFiftyFive", 255, 0xFF},
    {"TwoFiftySix", 256, 0x00}, {"ThreeHundred", 300, 0x2C},  {"MinusOne", -1, 0xFF},
};

class PutByte : public SerialPortTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(PutByte, SendsTheLowEightBits) {
    openPort();
    EXPECT_EQ(SerialPutByte(kPortId, GetParam().value), TARVIKHF32_OK);
    EXPECT_EQ(device.receive(2, 100), std::string(1, static_cast<char>(GetParam().sent)));
}

INSTANTIATE_TEST_SUITE_P(Table, PutByte, ::testing::ValuesIn(kByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transmit, HandshakeRoundTrip) {
    // The program's whole handshake against a device that answers the CR with its ready reply.
    openPort();
    EXPECT_EQ(SerialFlushInput(kPortId), TARVIKHF32_OK);
    EXPECT_EQ(SerialFlushOutput(kPortId), TARVIKHF32_OK);
    EXPECT_EQ(SerialSetTimeout(kPortId, 2), TARVIKHF32_OK);
    EXPECT_EQ(SerialPutByte(kPortId, 13), TARVIKHF32_OK);
    EXPECT_EQ(device.receive(1), "\r");
    device.send("READY\r");
    SerialWait(kPortId, 72);
    char reply[6];
    EXPECT_EQ(SerialGetBytes(kPortId, 6, reply), 6);
    EXPECT_EQ(std::string(reply, 6), "READY\r");
}

}  // namespace
}  // namespace tarvikhf32::test
