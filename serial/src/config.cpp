/*
 * Turns the environment variables for one COM port into a PortConfig. Each value that is missing,
 * empty, malformed or out of range falls back to its default. readConfig builds the per-port
 * variable name and passes each raw value to a parser, and the number parsers share
 * parseWholeNumber's strict decimal check.
 */
#include "config.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "line_settings.h"

namespace tarvikhf32 {
namespace {

// A null pointer (variable unset) and an empty string both count as not set.
bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// The whole text must be a decimal number: "20ms" or " 20" is not 20.
std::optional<std::int32_t> parseWholeNumber(const char* text) {
    if (!isSet(text)) return std::nullopt;
    const char* end = text + std::strlen(text);
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // from_chars stops at the first non-digit, so requiring stop == end rejects trailing text. A
    // leading space or plus sign fails outright, and a number too large for int32 sets an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string devicePathFor(std::int32_t com, const char* configured) {
    return isSet(configured) ? std::string(configured) : defaultDevicePath(com);
}

std::int32_t parseTimeoutUnitMs(const char* configured) {
    const auto value = parseWholeNumber(configured);
    // Accepts 1 .. kMaxTimeoutUnitMs, so "0" or "-5" gives kDefaultTimeoutUnitMs.
    return value && *value >= 1 && *value <= kMaxTimeoutUnitMs ? *value : kDefaultTimeoutUnitMs;
}

std::int32_t parseDefaultBaud(const char* configured) {
    const auto value = parseWholeNumber(configured);
    return value && isSupportedBaud(*value) ? *value : kDefaultBaud;
}

PortConfig readConfig(std::int32_t com) {
    // Callers count com from 0, so com 0 reads TARVIKHF32_COM1.
    const std::string comVariable = "TARVIKHF32_COM" + std::to_string(com + 1);
    const char* trace = std::getenv("TARVIKHF32_TRACE");
    return PortConfig{
        devicePathFor(com, std::getenv(comVariable.c_str())),
        parseDefaultBaud(std::getenv("TARVIKHF32_BAUD")),
        parseTimeoutUnitMs(std::getenv("TARVIKHF32_TIMEOUT_UNIT_MS")),
        isSet(trace) ? std::string(trace) : std::string(),
    };
}

}  // namespace tarvikhf32
