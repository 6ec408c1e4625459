// A device that goes away while the port is open (a USB adapter pulled out, the simulator
// killed): the call that meets the hang-up ends at once, without burning the processor, and
// every later call on the port says the device has gone until the port is closed.

#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "serial_fixture.h"

namespace tarvikhf32::test {
namespace {

// A receive timeout far longer than any of these calls may take: 150 units of 20 ms.
constexpr std::int32_t kLongTimeoutUnits = 150;
constexpr auto kLongTimeout = std::chrono::milliseconds(3000);
// Bounds no correct call comes near, even on a loaded machine under a sanitizer, and that a
// call which waits out its timeout (or spins through it) cannot meet.
constexpr auto kWallBound = kLongTimeout / 3;
constexpr auto kCpuBound = kLongTimeout / 15;

std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

struct Cost {
    std::chrono::steady_clock::duration wall;
    std::chrono::nanoseconds cpu;
};

// Runs call on this thread and says what it cost in time and in processor time.
Cost measure(const std::function<void()>& call) {
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = threadCpuTime();
    call();
    return Cost{std::chrono::steady_clock::now() - wallStart, threadCpuTime() - cpuStart};
}

std::string describe(const Cost& cost) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    return std::to_string(duration_cast<milliseconds>(cost.wall).count()) + " ms, " +
           std::to_string(duration_cast<milliseconds>(cost.cpu).count()) + " ms of CPU";
}

void expectCheap(const Cost& cost) {
    EXPECT_LT(cost.wall, kWallBound) << "the call waited on a line that had hung up: " << describe(cost);
    EXPECT_LT(cost.cpu, kCpuBound) << "the call spun on a line that had hung up: " << describe(cost);
}

char gText[26];
unsigned char gBytes[6];

// A call on COM1 and what it must answer on a line that has hung up.
struct CallCase {
    const char* name;
    std::function<std::int32_t()> call;
    std::int32_t expected;
};

const CallCase kReceives[] = {
    {"GetByte", [] { return SerialGetByte(kPortId); }, -1},
    {"GetBytes", [] { return SerialGetBytes(kPortId, 6, gBytes); }, TARVIKHF32_E_DEVICE_GONE},
    {"GetString", [] { return SerialGetString(kPortId, 26, gText); }, TARVIKHF32_E_DEVICE_GONE},
    {"Wait", [] { return SerialWait(kPortId, static_cast<std::int32_t>(kLongTimeout.count())); },
     TARVIKHF32_E_DEVICE_GONE},
};

enum class HangUp { MasterClosed, HolderKilled, MasterClosedDuringTheCall };

struct HangUpKind {
    const char* name;
    HangUp how;
};

const HangUpKind kHangUps[] = {
    {"MasterClosed", HangUp::MasterClosed},
    {"HolderKilled", HangUp::HolderKilled},
    {"DuringTheCall", HangUp::MasterClosedDuringTheCall},
};

class ReceiveOnAHungUpLine : public SerialPortTest,
                             public ::testing::WithParamInterface<std::tuple<CallCase, HangUpKind>> {};

TEST_P(ReceiveOnAHungUpLine, EndsAtOnceWithoutSpinning) {
    const auto& [receive, hangUp] = GetParam();
    if (hangUp.how == HangUp::HolderKilled) device.handMasterToChildProcess();
    openPort();
    ASSERT_EQ(SerialSetTimeout(kPortId, kLongTimeoutUnits), TARVIKHF32_OK);

    std::thread closer;
    if (hangUp.how == HangUp::MasterClosedDuringTheCall) {
        // Long enough for the call to be waiting on the line; far shorter than its timeout.
        closer = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            device.hangUp();
        });
    } else {
        device.hangUp();
    }
    std::int32_t result = 0;
    const Cost cost = measure([&] { result = receive.call(); });
    if (closer.joinable()) closer.join();

    EXPECT_EQ(result, receive.expected);
    if (hangUp.how == HangUp::MasterClosedDuringTheCall) {
        EXPECT_LT(cost.wall, kWallBound + std::chrono::milliseconds(50)) << describe(cost);
        EXPECT_LT(cost.cpu, kCpuBound) << describe(cost);
    } else {
        expectCheap(cost);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReceiveOnAHungUpLine,
                         ::testing::Combine(::testing::ValuesIn(kReceives), ::testing::ValuesIn(kHangUps)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

const CallCase kLaterCalls[] = {
    {"GetByte", [] { return SerialGetByte(kPortId); }, -1},
    {"GetBytes", [] { return SerialGetBytes(kPortId, 6, gBytes); }, TARVIKHF32_E_DEVICE_GONE},
    {"GetString", [] { return SerialGetString(kPortId, 26, gText); }, TARVIKHF32_E_DEVICE_GONE},
    {"Wait", [] { return SerialWait(kPortId, 0); }, TARVIKHF32_E_DEVICE_GONE},
    {"PutByte", [] { return SerialPutByte(kPortId, 13); }, TARVIKHF32_E_DEVICE_GONE},
    {"PutString", [] { return SerialPutString(kPortId, "AB"); }, TARVIKHF32_E_DEVICE_GONE},
    {"FlushInput", [] { return SerialFlushInput(kPortId); }, TARVIKHF32_E_DEVICE_GONE},
    {"FlushOutput", [] { return SerialFlushOutput(kPortId); }, TARVIKHF32_E_DEVICE_GONE},
    {"SetLine", [] { return SerialSetLine(kPortId, 7, 0, 3, 0, 4); }, TARVIKHF32_E_DEVICE_GONE},
    {"SetMode", [] { return SerialSetMode(kPortId, 0); }, TARVIKHF32_E_DEVICE_GONE},
    {"SetTimeout", [] { return SerialSetTimeout(kPortId, 2); }, TARVIKHF32_E_DEVICE_GONE},
    // The id stays held until it is closed: the program's "close before open" needs the 0.
    {"Check", [] { return SerialCheck(kPortId); }, TARVIKHF32_OK},
};

class AfterTheHangUp : public SerialPortTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(AfterTheHangUp, EveryCallSaysTheDeviceHasGoneUntilClosed) {
    openPort();
    device.hangUp();
    ASSERT_EQ(SerialGetByte(kPortId), -1);
    const CallCase& later = GetParam();
    for (int round = 0; round < 2; ++round) {
        std::int32_t result = 0;
        expectCheap(measure([&] { result = later.call(); }));
        EXPECT_EQ(result, later.expected) << "round " << round;
    }
    EXPECT_EQ(SerialClose(kPortId), TARVIKHF32_OK);
    EXPECT_EQ(SerialCheck(kPortId), TARVIKHF32_E_NOT_OPEN);
}

INSTANTIATE_TEST_SUITE_P(Table, AfterTheHangUp, ::testing::ValuesIn(kLaterCalls),
                         [](const auto& info) { return std::string(info.param.name); });

using HangUpTest = SerialPortTest;

TEST_F(HangUpTest, SendMeetsTheHangUpFirst) {
    openPort();
    device.hangUp();
    EXPECT_EQ(SerialPutString(kPortId, "\r"), TARVIKHF32_E_DEVICE_GONE);
    EXPECT_EQ(SerialGetByte(kPortId), -1);
    EXPECT_EQ(SerialWait(kPortId, 0), TARVIKHF32_E_DEVICE_GONE);
}

TEST_F(HangUpTest, BytesReceivedBeforeTheHangUpAreKept) {
    openPort();
    ASSERT_EQ(SerialSetTimeout(kPortId, kLongTimeoutUnits), TARVIKHF32_OK);
    // The device sends two bytes of six and goes away once the port has taken them in.
    device.send("AB");
    ASSERT_TRUE(device.waitUntilPortCanRead());
    std::thread farEnd([this] {
        for (int tries = 0; tries < 1000; ++tries) {
            int waiting = 0;
            if (ioctl(device.slaveFd(), FIONREAD, &waiting) == 0 && waiting == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        device.hangUp();
    });
    unsigned char got[6] = {};
    std::int32_t result = 0;
    const Cost cost = measure([&] { result = SerialGetBytes(kPortId, 6, got); });
    farEnd.join();
    EXPECT_EQ(result, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 2), "AB");
    EXPECT_LT(cost.wall, kWallBound) << describe(cost);
    EXPECT_EQ(SerialGetBytes(kPortId, 6, got), TARVIKHF32_E_DEVICE_GONE) << "the next call";
}

TEST_F(HangUpTest, ClosingAndOpeningReachesTheDeviceThatCameBack) {
    // A simulator restarted behind the same link, or an adapter plugged in again under the same
    // name: the old descriptor stays hung up, a new open reaches the new device.
    const std::string link = "/tmp/tarvikhf32-hang-up-link-" + std::to_string(getpid());
    unlink(link.c_str());
    ASSERT_EQ(symlink(device.path().c_str(), link.c_str()), 0);
    setenv("TARVIKHF32_COM1", link.c_str(), 1);
    openPort();
    device.hangUp();
    EXPECT_EQ(SerialGetByte(kPortId), -1);

    PtyDevice restarted;
    unlink(link.c_str());
    ASSERT_EQ(symlink(restarted.path().c_str(), link.c_str()), 0);
    EXPECT_EQ(SerialGetByte(kPortId), -1) << "the open port still names the device that went away";
    EXPECT_EQ(SerialWait(kPortId, 0), TARVIKHF32_E_DEVICE_GONE);
    ASSERT_EQ(SerialClose(kPortId), TARVIKHF32_OK);
    ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK);
    restarted.send("R");
    EXPECT_EQ(SerialGetByte(kPortId), 'R');
    SerialClose(kPortId);
    unlink(link.c_str());
}

}  // namespace
}  // namespace tarvikhf32::test
