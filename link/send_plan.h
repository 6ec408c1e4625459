#pragma once
// Everything a send will put on the line, formed and checked before the first byte goes out,
// so that no malformed field is ever sent and no record goes out half-made.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/programming_stream.h"
#include "model/transmitter_table.h"

namespace telvora::link {

// The texts of the four system-wide boxes, as the window holds them.
struct SystemBoxTexts {
    std::string SysTxt;
    std::string FltTxt;
    std::string Lev1Txt;
    std::string Lev2Txt;
};

// The window's strict string-to-integer conversion (StrToInt), without the throw: nothing
// when the text is not an integer.
using IntegerConversion = std::function<std::optional<std::int32_t>(std::string_view)>;

struct SendPlan {
    // One record per ID with something to send, in ascending ID order.
    std::vector<TransmitterRecord> records;
    // Present when all four boxes converted (an empty level box counts as 0) and fit.
    std::optional<SystemRecord> systemRecord;
    // When a box did not convert: the text of the first such box, in the order SysTxt,
    // FltTxt, Lev1Txt, Lev2Txt. Its conversion error is the window's to raise.
    std::optional<std::string> unconvertibleText;
    // Values that convert but do not fit their field, and texts holding a control character,
    // one readable line each; the send is refused when there is any.
    std::vector<std::string> problems;
};

SendPlan planSend(const TransmitterTable& table, const SystemBoxTexts& boxes, const IntegerConversion& toInteger);

// The pre-flight check alone: the problems planSend finds.
std::vector<std::string> findSendProblems(const TransmitterTable& table, const SystemBoxTexts& boxes,
                                          const IntegerConversion& toInteger);

}  // namespace telvora::link
