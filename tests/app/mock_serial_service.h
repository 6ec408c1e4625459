#pragma once

#include <gmock/gmock.h>

#include "link/serial_service.h"

namespace telvora::testing {

class MockSerialService : public link::SerialService {
public:
    MOCK_METHOD(std::int32_t, open,
                (std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t, std::int32_t),
                (override));
    MOCK_METHOD(std::int32_t, check, (std::uint32_t), (override));
    MOCK_METHOD(std::int32_t, close, (std::uint32_t), (override));
    MOCK_METHOD(std::int32_t, setLine,
                (std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t), (override));
    MOCK_METHOD(std::int32_t, setMode, (std::uint32_t, std::int32_t), (override));
    MOCK_METHOD(std::int32_t, flushInput, (std::uint32_t), (override));
    MOCK_METHOD(std::int32_t, flushOutput, (std::uint32_t), (override));
    MOCK_METHOD(std::int32_t, setTimeout, (std::uint32_t, std::int32_t), (override));
    MOCK_METHOD(std::int32_t, putByte, (std::uint32_t, std::int32_t), (override));
    MOCK_METHOD(std::int32_t, putString, (std::uint32_t, const char*), (override));
    MOCK_METHOD(std::int32_t, wait, (std::uint32_t, std::int32_t), (override));
    MOCK_METHOD(std::int32_t, getByte, (std::uint32_t), (override));
    // Without an action set by the test, gMock returns 0 here and leaves the buffer as it was, so
    // a test reading bytes must supply them itself.
    MOCK_METHOD(std::int32_t, getBytes, (std::uint32_t, std::int32_t, void*), (override));
    MOCK_METHOD(std::int32_t, getString, (std::uint32_t, std::int32_t, char*), (override));
};

}  // namespace telvora::testing
