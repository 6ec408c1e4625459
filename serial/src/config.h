#pragma once
// What the environment configures for one COM port, read afresh at every open so that a
// changed variable takes effect on the next SerialOpen.

#include <cstdint>
#include <string>

namespace tarvikhf32 {

inline constexpr std::int32_t kComCount = 4;  // COM1 .. COM4, numbered 0 .. 3 by callers
inline constexpr std::int32_t kDefaultTimeoutUnitMs = 1000;
inline constexpr std::int32_t kMaxTimeoutUnitMs = 60000;

struct PortConfig {
    std::string devicePath;
    std::int32_t defaultBaud;
    std::int32_t timeoutUnitMs;
    std::string tracePath;  // empty: no trace
};

// com counted from 0; the caller has checked it is below kComCount.
PortConfig readConfig(std::int32_t com);

// The parsers behind readConfig. A missing, empty or malformed value gives the default.
std::string devicePathFor(std::int32_t com, const char* configured);
std::int32_t parseTimeoutUnitMs(const char* configured);
std::int32_t parseDefaultBaud(const char* configured);

// The OS's own name for COM port com+1, defined in device_name_<os>.cpp.
std::string defaultDevicePath(std::int32_t com);

}  // namespace tarvikhf32
