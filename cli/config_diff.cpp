/*
 * Compares two site configurations and gives one readable line per difference, as "a-value ->
 * b-value". The system settings come first, then the transmitters in ID order. An empty list means
 * the two agree. The side names are used only when a transmitter is present on just one side.
 */
#include "cli/config_diff.h"

#include "cli/site_table.h"

namespace telvora::cli {
namespace {

using config::shortQuoteText;
using config::Transmitter;

// Only rates 0, 1, 2 and 4 get a name; any other rate, such as 3, is shown as a bare number.
std::string rateName(int rate) {
    switch (rate) {
    case 0: return "0 (disabled)";
    case 1: return "1 (fast)";
    case 2: return "2 (medium)";
    case 4: return "4 (slow)";
    default: return std::to_string(rate);
    }
}

// The kUnsetLevel value is shown as "unset" instead of its raw text.
std::string levelName(const std::string& level) { return level == config::kUnsetLevel ? "unset" : level; }

// Gives the full content of a record that is present on only one side.
std::string describe(const Transmitter& entry) {
    return "rate " + rateName(entry.rate) + ", capcode " + entry.capcode + ", text " + shortQuoteText(entry.text);
}

// Each field that differs gets its own line, so one transmitter can add up to three lines, or none
// if they match.
void compareTransmitter(int id, const Transmitter& a, const Transmitter& b, std::vector<std::string>& lines) {
    const std::string name = transmitterName(id) + ": ";
    if (a.rate != b.rate) lines.push_back(name + "rate " + rateName(a.rate) + " -> " + rateName(b.rate));
    if (a.capcode != b.capcode) lines.push_back(name + "capcode " + a.capcode + " -> " + b.capcode);
    if (a.text != b.text) lines.push_back(name + "text " + shortQuoteText(a.text) + " -> " + shortQuoteText(b.text));
}

}  // namespace

std::vector<std::string> configDifferences(const config::SiteConfig& a, const config::SiteConfig& b,
                                           const std::string& nameA, const std::string& nameB) {
    std::vector<std::string> lines;
    if (a.systemId != b.systemId) {
        lines.push_back("System ID: " + std::to_string(a.systemId) + " -> " + std::to_string(b.systemId));
    }
    if (a.faultInterval != b.faultInterval) {
        lines.push_back("Fault interval: " + std::to_string(a.faultInterval) + " -> " +
                        std::to_string(b.faultInterval));
    }
    if (a.level1 != b.level1) lines.push_back("Level 1 capcode: " + levelName(a.level1) + " -> " + levelName(b.level1));
    if (a.level2 != b.level2) lines.push_back("Level 2 capcode: " + levelName(a.level2) + " -> " + levelName(b.level2));
    // A slot that is empty on both sides adds nothing; a slot filled on one side only adds one
    // "only in" line.
    for (int id = 0; id < kTransmitterCount; ++id) {
        const auto& entryA = a.transmitters[static_cast<std::size_t>(id)];
        const auto& entryB = b.transmitters[static_cast<std::size_t>(id)];
        if (entryA && entryB) {
            compareTransmitter(id, *entryA, *entryB, lines);
        } else if (entryA) {
            lines.push_back(transmitterName(id) + ": only in " + nameA + " (" + describe(*entryA) + ")");
        } else if (entryB) {
            lines.push_back(transmitterName(id) + ": only in " + nameB + " (" + describe(*entryB) + ")");
        }
    }
    return lines;
}

}  // namespace telvora::cli
