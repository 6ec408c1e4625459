#include "link/send_plan.h"

#include <cstdio>

namespace telvora::link {
namespace {

std::string transmitterName(int id) { return std::string("Transmitter ID ") + idField(id).c_str(); }

// The ASCII names of the control characters 0x00 to 0x1F.
constexpr const char* kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                           "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                           "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Names the byte and its place rather than quoting the text: a control character would
// break the message's own lines.
std::string controlCharacterProblem(int id, std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
    const char* name = byte < 0x20 ? kControlNames[byte] : "DEL";
    return transmitterName(id) + ": the text holds the control character " + name + " (" + hex + ") at position " +
           std::to_string(at + 1) + ", which cannot be sent";
}

// Forms the record of one ID, or nothing when the ID has nothing to send; a field that
// cannot be formed becomes a problem instead.
std::optional<TransmitterRecord> planRecord(const TransmitterTable& table, int id, std::vector<std::string>& problems) {
    const bool disabled = table.DisabledFlag[id] != 0;
    TransmitterRecord record;
    record.textField = textField(table.PagerText[id].view(), disabled);
    if (record.textField.empty()) return std::nullopt;

    record.id = id;
    record.idField = idField(id);
    record.rateCode = sentRateCode(table.RateCode[id], disabled);
    const auto rate = rateField(record.rateCode);
    const auto capcode = capcodeField(table.Capcode[id].view());
    const auto control = firstControlCharacter(record.textField.view());
    if (!rate) {
        problems.push_back(transmitterName(id) + ": the rate code " + std::to_string(record.rateCode) +
                           " is not a single digit");
    }
    if (!capcode) {
        problems.push_back(transmitterName(id) + ": the capcode \"" + std::string(table.Capcode[id].view()) +
                           "\" is not a number from 0 to 9999999");
    }
    if (control) problems.push_back(controlCharacterProblem(id, record.textField.view(), *control));
    if (!rate || !capcode || control) return std::nullopt;
    record.rateField = *rate;
    record.capcodeField = *capcode;
    return record;
}

class SystemBoxReader {
public:
    SystemBoxReader(const IntegerConversion& toInteger, SendPlan& plan) : toInteger_(toInteger), plan_(plan) {}

    // The box's integer; an empty level box counts as 0.
    std::optional<std::int32_t> convert(const std::string& text, bool emptyIsZero) {
        if (emptyIsZero && text.empty()) return 0;
        std::optional<std::int32_t> value = toInteger_(text);
        if (!value && !plan_.unconvertibleText) plan_.unconvertibleText = text;
        return value;
    }

    std::optional<std::int32_t> rawByte(const std::string& text, const char* name) {
        const std::optional<std::int32_t> value = convert(text, false);
        if (value && (*value < 0 || *value > kRawByteMax)) {
            plan_.problems.push_back(std::string(name) + " " + std::to_string(*value) + " is not from 0 to 255");
            return std::nullopt;
        }
        return value;
    }

    std::optional<SevenDigitField> level(const std::string& text, const char* name) {
        const std::optional<std::int32_t> value = convert(text, true);
        if (!value) return std::nullopt;
        std::optional<SevenDigitField> field = sevenDigitField(*value);
        if (!field) {
            plan_.problems.push_back(std::string(name) + " capcode " + std::to_string(*value) +
                                     " is not from 0 to 9999999");
        }
        return field;
    }

private:
    const IntegerConversion& toInteger_;
    SendPlan& plan_;
};

}  // namespace

SendPlan planSend(const TransmitterTable& table, const SystemBoxTexts& boxes, const IntegerConversion& toInteger) {
    SendPlan plan;
    for (int id = 0; id < kTransmitterCount; ++id) {
        if (std::optional<TransmitterRecord> record = planRecord(table, id, plan.problems)) {
            plan.records.push_back(*record);
        }
    }

    // In the order the boxes are read when the system record goes out, so that the first
    // box that does not convert is the one whose error the user sees.
    SystemBoxReader reader(toInteger, plan);
    const auto systemId = reader.rawByte(boxes.SysTxt, "System ID");
    const auto faultInterval = reader.rawByte(boxes.FltTxt, "Fault interval");
    const auto level1 = reader.level(boxes.Lev1Txt, "Level 1");
    const auto level2 = reader.level(boxes.Lev2Txt, "Level 2");
    if (systemId && faultInterval && level1 && level2) {
        plan.systemRecord = SystemRecord{*systemId, *faultInterval, *level1, *level2};
    }
    return plan;
}

std::vector<std::string> findSendProblems(const TransmitterTable& table, const SystemBoxTexts& boxes,
                                          const IntegerConversion& toInteger) {
    return planSend(table, boxes, toInteger).problems;
}

}  // namespace telvora::link
