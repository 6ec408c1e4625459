// Sending: bytes go out in call order, strings without their NUL, byte values masked to 8 bits.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>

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

// A NUL-terminated text of exactly `length` 'A's (a whole number of 64 KiB pieces) that costs
// 64 KiB of memory whatever its length: one piece of shared memory mapped again and again,
// then a page of zeros for the NUL.
class RepeatedText {
public:
    static constexpr std::size_t kPiece = 64 * 1024;

    explicit RepeatedText(std::size_t length) : size_(length + kPiece) {
        const int piece = memfd_create("repeated-text", MFD_CLOEXEC);
        if (piece < 0 || ftruncate(piece, kPiece) != 0) return;
        void* first = mmap(nullptr, kPiece, PROT_READ | PROT_WRITE, MAP_SHARED, piece, 0);
        if (first != MAP_FAILED) {
            std::memset(first, 'A', kPiece);
            munmap(first, kPiece);
        }
        void* region = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);  // zeros
        if (first == MAP_FAILED || region == MAP_FAILED) {
            close(piece);
            return;
        }
        region_ = static_cast<char*>(region);
        for (std::size_t offset = 0; offset < length; offset += kPiece) {
            if (mmap(region_ + offset, kPiece, PROT_READ, MAP_SHARED | MAP_FIXED, piece, 0) == MAP_FAILED) {
                munmap(region_, size_);
                region_ = nullptr;
                break;
            }
        }
        close(piece);
    }
    ~RepeatedText() {
        if (region_ != nullptr) munmap(region_, size_);
    }
    RepeatedText(const RepeatedText&) = delete;
    RepeatedText& operator=(const RepeatedText&) = delete;

    const char* text() const { return region_; }

private:
    std::size_t size_;
    char* region_ = nullptr;
};

TEST_F(Transmit, AStringLongerThanTheResultCanCountIsRefusedAndNothingIsSent) {
    // 2^31 characters: as a count of bytes sent it would read as a negative number, an error.
    const RepeatedText text(std::size_t{std::numeric_limits<std::int32_t>::max()} + 1);
    ASSERT_NE(text.text(), nullptr) << "could not map the text";
    openPort();
    EXPECT_EQ(SerialPutString(kPortId, text.text()), TARVIKHF32_E_ARGUMENT);
    EXPECT_EQ(device.receive(1, 50), "");
    EXPECT_EQ(SerialPutString(kPortId, "still usable"), 12);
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
