/*
 * Checks configDifferences, which compares two site configurations and returns one readable line
 * for each difference. Each DiffCase copies siteA, applies its changeB edit to the copy, and
 * expects exactly the listed lines in order. The names "a.json" and "com:1" label the two sides
 * and appear in the lines for records that only one side holds. The cases cover system settings,
 * each field of a transmitter record, records present on one side only, and how texts are quoted.
 */
#include "cli/config_diff.h"

#include <gtest/gtest.h>

namespace telvora::cli {
namespace {

using config::SiteConfig;
using config::Transmitter;
using Lines = std::vector<std::string>;

// One parameter row: name labels the generated test, changeB edits only the second configuration,
// and lines is the expected output in order.
struct DiffCase {
    const char* name;
    std::function<void(SiteConfig&)> changeB;
    Lines lines;
};
// Lets gtest print a failing case by its name rather than by the bytes of its std::function
// member.
void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

// Both sides start from this site with records 7 and 9, so a case can change one record, remove
// one or add a third.
SiteConfig siteA() {
    SiteConfig site;
    site.systemId = 12;
    site.faultInterval = 3;
    site.level1 = "1234567";
    site.transmitters[7] = Transmitter{2, "1234567", "Front door"};
    site.transmitters[9] = Transmitter{4, "0000009", "Nine"};
    return site;
}

class ConfigDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(ConfigDiff, NamesEveryDifferenceFieldByField) {
    SiteConfig b = siteA();
    // Only b is edited; siteA() is built again for the first side, so that side stays unchanged.
    GetParam().changeB(b);
    EXPECT_EQ(configDifferences(siteA(), b, "a.json", "com:1"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigDiff,
    testing::Values(
        DiffCase{"Equal", [](SiteConfig&) {}, {}},
        DiffCase{"SystemSettings",
                 [](SiteConfig& b) {
                     b.systemId = 13;
                     b.faultInterval = 0;
                     // A capcode of all zeros is listed as unset, so this edit is expected as
                     // "1234567 -> unset", while level2, never set in siteA, shows as "unset ->
                     // 7654321".
                     b.level1 = "0000000";
                     b.level2 = "7654321";
                 },
                 {"System ID: 12 -> 13", "Fault interval: 3 -> 0", "Level 1 capcode: 1234567 -> unset",
                  "Level 2 capcode: unset -> 7654321"}},
        DiffCase{"EachFieldOfARecord",
                 [](SiteConfig& b) { b.transmitters[7] = Transmitter{0, "7654321", "Back door"}; },
                 {"Transmitter ID 007: rate 2 (medium) -> 0 (disabled)",
                  "Transmitter ID 007: capcode 1234567 -> 7654321",
                  "Transmitter ID 007: text \"Front door\" -> \"Back door\""}},
        DiffCase{"RecordsOnOneSide",
                 [](SiteConfig& b) {
                     // reset() empties ID 9 so it exists only on the first side, and ID 200 exists
                     // only on the second; each is reported with that side's name and its whole
                     // record.
                     b.transmitters[9].reset();
                     b.transmitters[200] = Transmitter{1, "0000200", "Yard"};
                 },
                 {"Transmitter ID 009: only in a.json (rate 4 (slow), capcode 0000009, text \"Nine\")",
                  "Transmitter ID 200: only in com:1 (rate 1 (fast), capcode 0000200, text \"Yard\")"}},
        // A text is bytes, each a character of U+0000..U+00FF: shown as those characters (as the
        // file holds them), a C1 control escaped.
        DiffCase{"TextsShowTheirCharacters",
                 [](SiteConfig& b) { b.transmitters[9]->text = "T\xfcr \x9b" "1"; },
                 {"Transmitter ID 009: text \"Nine\" -> \"T\xc3\xbcr \\x9B1\""}},
        DiffCase{"TrailingBlanksShowInQuotes",
                 [](SiteConfig& b) { b.transmitters[9]->text = "Nine  "; },
                 {"Transmitter ID 009: text \"Nine\" -> \"Nine  \""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvora::cli
