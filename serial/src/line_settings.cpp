/*
 * Maps the integer codes of SerialOpen and SerialSetLine onto baud rates and LineSettings, and
 * renders settings as trace text. Two fixed tables drive it: kSpeedTable, indexed by
 * SerialSetLine's speed and also searched by isSupportedBaud, and kOpenCodes, SerialOpen's
 * leading-digit codes.
 */
#include "line_settings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvikhf32 {
namespace {

// Index = SerialSetLine's speed argument.
constexpr std::array<std::int32_t, 12> kSpeedTable = {110,  150,  300,   600,   1200,  2400,
                                                      4800, 9600, 19200, 38400, 57600, 115200};

// SerialOpen's rate codes: the leading digits of the rate.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 10> kOpenCodes = {{
    {3, 300}, {6, 600}, {12, 1200}, {24, 2400}, {48, 4800},
    {9, 9600}, {19, 19200}, {38, 38400}, {57, 57600}, {115, 115200},
}};

// Bits of SerialSetLine's control argument, which may be combined: 5 means RTS/CTS plus raised
// DTR/RTS.
constexpr std::int32_t kControlRtsCts = 1;
constexpr std::int32_t kControlXonXoff = 2;
constexpr std::int32_t kControlRaiseDtrRts = 4;
constexpr std::int32_t kControlAllBits = kControlRtsCts | kControlXonXoff | kControlRaiseDtrRts;

}  // namespace

bool isSupportedBaud(std::int32_t rate) {
    return std::find(kSpeedTable.begin(), kSpeedTable.end(), rate) != kSpeedTable.end();
}

std::optional<std::int32_t> baudFromOpenCode(std::int32_t code, std::int32_t configuredDefault) {
    // Code 0 picks the default, which parseDefaultBaud has already limited to a rate
    // isSupportedBaud accepts.
    if (code == 0) return configuredDefault;
    for (const auto& [openCode, rate] : kOpenCodes) {
        if (openCode == code) return rate;
    }
    // Codes missing from the table, such as 1 or 9600 itself, give nullopt.
    return std::nullopt;
}

std::optional<LineSettings> decodeSetLine(std::int32_t speed, std::int32_t parity, std::int32_t data,
                                          std::int32_t stop, std::int32_t control) {
    // control must be non-negative and use only the three flag bits, so 8 fails.
    const bool inRange = speed >= 0 && speed < static_cast<std::int32_t>(kSpeedTable.size()) && parity >= 0 &&
                         parity <= 2 && data >= 0 && data <= 3 && stop >= 0 && stop <= 1 && control >= 0 &&
                         (control & ~kControlAllBits) == 0;
    if (!inRange) return std::nullopt;

    LineSettings settings;
    settings.baud = kSpeedTable[static_cast<std::size_t>(speed)];
    settings.parity = parity == 0 ? Parity::None : parity == 1 ? Parity::Odd : Parity::Even;
    // data 0..3 gives 5..8 bits and stop 0..1 gives 1 or 2 stop bits. For example speed 7, parity
    // 0, data 3, stop 0 decodes to 9600 8N1.
    settings.dataBits = 5 + data;
    settings.stopBits = 1 + stop;
    settings.rtsCts = (control & kControlRtsCts) != 0;
    settings.xonXoff = (control & kControlXonXoff) != 0;
    settings.raiseDtrRts = (control & kControlRaiseDtrRts) != 0;
    return settings;
}

std::string LineSettings::describe() const {
    const char parityLetter = parity == Parity::None ? 'N' : parity == Parity::Odd ? 'O' : 'E';
    // Both flow controls can be on at once and are then named together.
    std::string flow = rtsCts && xonXoff ? "RTS/CTS+XON/XOFF" : rtsCts ? "RTS/CTS" : xonXoff ? "XON/XOFF" : "none";
    return std::to_string(baud) + ' ' + std::to_string(dataBits) + parityLetter + std::to_string(stopBits) +
           ", flow " + flow + ", DTR/RTS " + (raiseDtrRts ? "up" : "down");
}

}  // namespace tarvikhf32
