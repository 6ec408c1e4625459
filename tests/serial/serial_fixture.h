#pragma once
// A COM1 whose device is a pty held by the test, with a short timeout unit so that every
// silence costs milliseconds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "print_case.h"
#include "pty_device.h"
#include "tarvikhf32.h"

namespace tarvikhf32::test {

inline constexpr std::uint32_t kPortId = 0;
inline constexpr std::int32_t kCom1 = 0;
inline constexpr const char* kTestTimeoutUnitMs = "20";

// SerialOpen as the program calls it: COM port, rate code 9, queues of 512 bytes.
inline std::int32_t openAsProgramDoes(std::uint32_t id = kPortId, std::int32_t com = kCom1) {
    return SerialOpen(id, com, 0, 0, 9, 0, 512, 512, 0);
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TARVIKHF32_COM1", device.path().c_str(), 1);
        setenv("TARVIKHF32_TIMEOUT_UNIT_MS", kTestTimeoutUnitMs, 1);
        unsetenv("TARVIKHF32_BAUD");
        unsetenv("TARVIKHF32_TRACE");
    }

    void TearDown() override {
        for (std::uint32_t id = 0; id < TARVIKHF32_MAX_PORTS; ++id) SerialClose(id);
    }

    void openPort() { ASSERT_EQ(openAsProgramDoes(), TARVIKHF32_OK); }

    PtyDevice device;
};

}  // namespace tarvikhf32::test
