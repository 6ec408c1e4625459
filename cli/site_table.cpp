/*
 * Converts between a SiteConfig and the link's table and system box texts. linkImageOf fills them
 * for a send, and siteOfLoad turns what a load received back into a config. siteOfLoad keeps only
 * the IDs the device sent and replaces the values a file cannot hold, with a note for each.
 */
#include "cli/site_table.h"

#include <charconv>
#include <cstdio>

#include "link/programming_stream.h"

namespace telvora::cli {
namespace {

// An unset level goes into its box empty; any other level goes in as it stands.
std::string levelBox(const std::string& level) { return level == config::kUnsetLevel ? std::string() : level; }

// The reverse of levelBox: a box that is not a valid capcode, an empty one included, becomes the
// unset level.
std::string levelOf(const std::string& box) { return config::isCapcode(box) ? box : std::string(config::kUnsetLevel); }

// A box that does not parse, or falls outside 0 to kMaxByteValue, reads as 0: "-1" and "abc" both
// give 0.
std::uint8_t byteOf(const std::string& box) {
    const std::optional<std::int32_t> value = strictInteger(box);
    return value && *value >= 0 && *value <= config::kMaxByteValue ? static_cast<std::uint8_t>(*value) : 0;
}

}  // namespace

std::string transmitterName(int id) { return std::string("Transmitter ID ") + link::idField(id).c_str(); }

std::optional<std::int32_t> strictInteger(std::string_view text) {
    std::string_view digits = text;
    // One leading plus is dropped, since from_chars takes no plus sign; a second one, as in "++5",
    // is refused.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "42x" stops early and is refused, and a value beyond 32
    // bits reports an error.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

LinkImage linkImageOf(const config::SiteConfig& config) {
    LinkImage image;
    for (int id = 0; id < kTransmitterCount; ++id) {
        const auto& entry = config.transmitters[static_cast<std::size_t>(id)];
        if (!entry) continue;
        image.table.RateCode[id] = entry->rate;
        image.table.DisabledFlag[id] = entry->disabled() ? 1 : 0;
        image.table.Capcode[id].assign(entry->capcode);
        image.table.PagerText[id].assign(entry->text);
    }
    image.boxes = {std::to_string(config.systemId), std::to_string(config.faultInterval), levelBox(config.level1),
                   levelBox(config.level2)};
    return image;
}

LoadedSite siteOfLoad(const TransmitterTable& table, const std::bitset<kTransmitterCount>& sentIds,
                      const link::SystemBoxTexts& boxes, bool systemRecordCame) {
    LoadedSite loaded;
    if (systemRecordCame) {
        loaded.config.systemId = byteOf(boxes.SysTxt);
        loaded.config.faultInterval = byteOf(boxes.FltTxt);
        loaded.config.level1 = levelOf(boxes.Lev1Txt);
        loaded.config.level2 = levelOf(boxes.Lev2Txt);
    } else {
        loaded.notes.push_back("the device sent no system record: the file holds the empty device's settings");
    }
    for (int id = 0; id < kTransmitterCount; ++id) {
        if (!sentIds.test(static_cast<std::size_t>(id))) continue;
        config::Transmitter entry{table.RateCode[id], std::string(table.Capcode[id].view()),
                                  std::string(table.PagerText[id].view())};
        // An out-of-range rate becomes 0, the rate for which a send sets DisabledFlag.
        if (entry.rate < 0 || entry.rate > config::kMaxRate) entry.rate = 0;
        if (!config::isCapcode(entry.capcode)) {
            const auto field = link::capcodeField(entry.capcode);
            // A capcode that the link cannot format is written as the unset level.
            const std::string sent = field ? std::string(field->view()) : std::string(config::kUnsetLevel);
            loaded.notes.push_back(transmitterName(id) + ": the capcode " + config::shortQuoteText(entry.capcode) +
                                   " is not seven digits; written as " + sent + ", as a send would put it");
            entry.capcode = sent;
        }
        // Drops each byte that isTextByte refuses and keeps the rest in order; a text left empty
        // becomes twelve spaces.
        if (config::textProblem(entry.text)) {
            std::string kept;
            for (const char c : entry.text) {
                if (config::isTextByte(static_cast<unsigned char>(c))) kept += c;
            }
            if (kept.empty()) kept = "            ";  // what a send of an empty text puts on the line
            loaded.notes.push_back(transmitterName(id) + ": the text " + config::shortQuoteText(entry.text) +
                                   " cannot be kept as it came; written as " + config::shortQuoteText(kept));
            entry.text = kept;
        }
        loaded.config.transmitters[static_cast<std::size_t>(id)] = entry;
    }
    return loaded;
}

}  // namespace telvora::cli
