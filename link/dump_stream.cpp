#include "link/dump_stream.h"

#include <algorithm>
#include <string_view>

#include "link/decimal_field.h"

namespace telvora::link {
namespace {

std::string_view whole(const auto& buffer) { return std::string_view(buffer.data(), buffer.size()); }

}  // namespace

std::string levelBoxText(const CapcodeBuffer& capcode) {
    const std::string_view digits(capcode.data(), kCapcodeFieldLength);
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits || digits == "0000000") return {};
    return std::string(digits);
}

bool storeTransmitterRecord(TransmitterTable& table, const ReceivedTransmitterRecord& record) {
    const std::int64_t id = readDecimalField(whole(record.id));
    if (!isTransmitterId(id)) return false;

    const auto row = static_cast<std::size_t>(id);
    table.RateCode[row] = static_cast<std::int32_t>(readDecimalField(whole(record.rate)));
    // The device keeps rate 0 for a transmitter the program sent as disabled, so that is the
    // flag the window must hold again; otherwise the next send would enable it with rate 4.
    table.DisabledFlag[row] = table.RateCode[row] == kRateNotSet ? 1 : 0;
    // Both copies stop at the first NUL and at the column's capacity.
    table.Capcode[row].assign(std::string_view(record.capcode.data(), kCapcodeFieldLength));
    table.PagerText[row].assign(whole(record.text));
    return true;
}

}  // namespace telvora::link
