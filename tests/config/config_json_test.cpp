#include "config/config_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace telvora::config {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

SiteConfig sampleConfig() {
    SiteConfig config;
    config.systemId = 255;
    config.faultInterval = 45;
    config.level1 = "0000001";
    config.level2 = "9999999";
    config.transmitters[0] = Transmitter{0, "0000000", "            "};
    config.transmitters[7] = Transmitter{2, "1234567", "Front door"};
    // Every byte a text may hold survives the file: controls, Latin-1 and 0xFF.
    config.transmitters[255] = Transmitter{9, "7654321", "T\xfcr \x01\x02\x03\x05\n\t\"\\\x7f\x80\xff"};
    return config;
}

std::vector<std::string> problemsOf(const std::string& json) {
    try {
        parseSiteConfig(json);
    } catch (const ConfigError& error) {
        return error.problems();
    }
    return {};
}

TEST(ConfigJson, FormatThenParseGivesTheSameConfiguration) {
    EXPECT_EQ(parseSiteConfig(formatSiteConfig(sampleConfig())), sampleConfig());
    EXPECT_EQ(parseSiteConfig(formatSiteConfig(SiteConfig{})), SiteConfig{});
}

TEST(ConfigJson, WritesVersionOneWithTheDisabledStateOfEachRecord) {
    SiteConfig config;
    config.systemId = 12;
    config.transmitters[3] = Transmitter{0, "0000003", "Gate"};
    config.transmitters[7] = Transmitter{2, "1234567", "Front door"};
    EXPECT_EQ(formatSiteConfig(config), R"({
  "format": "telvora-config",
  "version": 1,
  "system_id": 12,
  "fault_interval": 0,
  "level1": "0000000",
  "level2": "0000000",
  "transmitters": [
    {
      "id": 3,
      "disabled": true,
      "rate": 0,
      "capcode": "0000003",
      "text": "Gate"
    },
    {
      "id": 7,
      "disabled": false,
      "rate": 2,
      "capcode": "1234567",
      "text": "Front door"
    }
  ]
}
)");
}

// A state file as simulators wrote it before the format had a version: it still loads.
TEST(ConfigJson, ReadsUnversionedStateFilesOfOlderSimulators) {
    const SiteConfig config = parseSiteConfig(R"({
        "system_id": 12, "fault_interval": 3, "level1": "1234567", "level2": "0000000",
        "transmitters": [{"id": 7, "rate": 2, "capcode": "1234567", "text": "Front door"},
                         {"id": 3, "rate": 0, "capcode": "0000003", "text": "T\u00fcr"}]})");
    SiteConfig expected;
    expected.systemId = 12;
    expected.faultInterval = 3;
    expected.level1 = "1234567";
    expected.transmitters[7] = Transmitter{2, "1234567", "Front door"};
    expected.transmitters[3] = Transmitter{0, "0000003", "T\xfcr"};
    EXPECT_EQ(config, expected);
    EXPECT_TRUE(config.transmitters[3]->disabled());
}

TEST(ConfigJson, LeftOutKeysKeepTheEmptyDevicesValues) {
    SiteConfig expected;
    expected.systemId = 9;
    EXPECT_EQ(parseSiteConfig(R"({"system_id": 9})"), expected);
    EXPECT_EQ(parseSiteConfig(R"({"version": 1, "system_id": 9})"), expected);
    // "disabled" may be left out: rate 0 is disabled.
    EXPECT_TRUE(parseSiteConfig(R"({"version": 1, "transmitters": [{"id": 1, "rate": 0, "capcode": "0000001",
                                   "text": "x"}]})")
                    .transmitters[1]
                    ->disabled());
}

TEST(ConfigJson, NamesEveryProblemOfADocumentAtOnce) {
    EXPECT_THAT(problemsOf(R"({"version": 1, "system_id": 300, "level1": "12",
        "transmitters": [{"id": 1, "rate": 2, "capcode": "1234567", "text": "abcdefghijklmnopqrstuvwxyz"},
                         {"id": 2, "rate": 12, "capcode": "1234567", "text": "ok"}]})"),
                ElementsAre("system_id: must be between 0 and 255, got \"300\"",
                            "level1: must be seven digits, got \"12\"",
                            "transmitters[0].text: must be 1 to 25 characters, got 26",
                            "transmitters[1].rate: must be between 0 and 9, got \"12\""));
}

struct BadDocument {
    const char* name;
    std::string json;
    const char* message;  // part of the first problem
};

void PrintTo(const BadDocument& c, std::ostream* os) { *os << c.name; }

class BadDocuments : public testing::TestWithParam<BadDocument> {};

TEST_P(BadDocuments, AreRefusedWithAClearMessage) {
    const std::vector<std::string> problems = problemsOf(GetParam().json);
    ASSERT_FALSE(problems.empty()) << "accepted " << GetParam().json;
    EXPECT_THAT(problems.front(), HasSubstr(GetParam().message));
    for (const std::string& problem : problems) EXPECT_LT(problem.size(), 300u) << problem.substr(0, 300);
}

// Forty times a whole configuration, within the file limit.
const std::string kHugeText(1'000'000, 'x');

// A transmitters array of count entries, each the number 0.
std::string transmittersOfZeros(int count) {
    std::string json = R"({"transmitters": [0)";
    for (int i = 1; i < count; ++i) json += ",0";
    return json + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    ConfigJson, BadDocuments,
    testing::Values(
        BadDocument{"Empty", "", "not valid JSON"},
        BadDocument{"Truncated", R"({"system_id": 1)", "not valid JSON"},
        BadDocument{"TopLevelArray", "[]", "top level must be a JSON object"},
        BadDocument{"UnknownKey", R"({"systemid": 1})", "unknown key \"systemid\""},
        BadDocument{"NewerVersion", R"({"version": 2})", "format version 2, written by a newer program"},
        BadDocument{"VersionZero", R"({"version": 0})", "version: must be between 1 and"},
        BadDocument{"VersionText", R"({"version": "1"})", "version: must be an integer"},
        BadDocument{"OtherFormat", R"({"format": "other", "version": 1})", "format: must be \"telvora-config\""},
        BadDocument{"DisabledInUnversionedFile",
                    R"({"transmitters": [{"id": 1, "disabled": true, "rate": 0, "capcode": "1234567", "text": "x"}]})",
                    "transmitters[0]: unknown key \"disabled\""},
        BadDocument{"DisabledWithARate",
                    R"({"version": 1, "transmitters": [{"id": 1, "disabled": true, "rate": 2, "capcode": "1234567",
                        "text": "x"}]})",
                    "transmitters[0].disabled: a disabled transmitter has rate 0, this one has rate 2"},
        BadDocument{"RateZeroNotDisabled",
                    R"({"version": 1, "transmitters": [{"id": 1, "disabled": false, "rate": 0, "capcode": "1234567",
                        "text": "x"}]})",
                    "transmitters[0].disabled: rate 0 means disabled"},
        BadDocument{"DisabledNotBoolean",
                    R"({"version": 1, "transmitters": [{"id": 1, "disabled": 1, "rate": 0, "capcode": "1234567",
                        "text": "x"}]})",
                    "transmitters[0].disabled: must be true or false"},
        BadDocument{"SystemIdText", R"({"system_id": "12"})", "system_id: must be an integer"},
        BadDocument{"SystemId256", R"({"system_id": 256})", "system_id: must be between 0 and 255"},
        BadDocument{"SystemIdHuge", R"({"system_id": 18446744073709551615})", "system_id: must be between"},
        // Beyond every number the parser can hold: named by its key, the value quoted short.
        BadDocument{"SystemIdOverflows", R"({"system_id": 1e400})", "system_id: the number cannot be read"},
        BadDocument{"RateOverflows",
                    R"({"transmitters": [{"id": 1, "rate": -1e999, "capcode": "1234567", "text": "x"}]})",
                    "transmitters[0].rate: the number cannot be read"},
        BadDocument{"FaultNegative", R"({"fault_interval": -1})", "fault_interval: must be between 0 and 255"},
        BadDocument{"FaultFraction", R"({"fault_interval": 2.5})", "fault_interval: must be an integer"},
        BadDocument{"LevelSixDigits", R"({"level1": "123456"})", "level1: must be seven digits"},
        BadDocument{"LevelNumber", R"({"level2": 1234567})", "level2: must be a string"},
        BadDocument{"TransmittersObject", R"({"transmitters": {}})", "transmitters: must be an array"},
        BadDocument{"TransmitterNotObject", R"({"transmitters": [7]})", "transmitters[0]: must be an object"},
        BadDocument{"Id256", R"({"transmitters": [{"id": 256, "rate": 2, "capcode": "1234567", "text": "x"}]})",
                    "transmitters[0].id: must be between 0 and 255"},
        BadDocument{"DuplicateId",
                    R"({"transmitters": [{"id": 1, "rate": 2, "capcode": "1234567", "text": "x"},
                                          {"id": 1, "rate": 2, "capcode": "1234567", "text": "y"}]})",
                    "transmitters[1].id: ID 1 appears twice"},
        BadDocument{"TextEmpty", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567", "text": ""}]})",
                    "transmitters[0].text: must be 1 to 25 characters"},
        BadDocument{"TextEuroSign",
                    R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567", "text": "5 \u20ac"}]})",
                    "transmitters[0].text: holds a character above U+00FF"},
        BadDocument{"TextCr", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567", "text": "a\rb"}]})",
                    "transmitters[0].text: must not hold NUL, EOT (U+0004) or CR"},
        BadDocument{"MissingText", R"({"transmitters": [{"id": 1, "rate": 1, "capcode": "1234567"}]})",
                    "transmitters[0]: missing key \"text\""},
        // A huge value, a huge key and a huge broken token: each quoted short.
        BadDocument{"HugeCapcode", R"({"level1": ")" + kHugeText + R"("})", "level1: must be seven digits, got \"xxx"},
        BadDocument{"HugeKey", R"({")" + kHugeText + R"(": 1})", "unknown key \"xxx"},
        BadDocument{"HugeBrokenToken", R"({"level1": ")" + kHugeText, "not valid JSON (near level1)"},
        // A key in the path of a value that cannot be read carries no terminal escape.
        BadDocument{"KeyWithAnEscape", R"({"\u001b]0;title\u0007": 1e400})",
                    "\"\\x1B]0;title\\x07\": the number cannot be read"},
        // More entries than IDs: refused at once, not read entry by entry.
        BadDocument{"MoreEntriesThanIds", transmittersOfZeros(257), "transmitters: holds 257 entries, more than the 256 IDs"},
        // Found by the fuzzer: the path of a broken value nested 100000 deep is cut too.
        BadDocument{"DeeplyNested", std::string(100'000, '[') + "1\"", "not valid JSON (near ...0][0][0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A document of a thousand bad values is told by its first fifty problems and a count of the
// rest, and a file's name before each line keeps that count.
TEST(ConfigJson, ThousandsOfProblemsAreCutShort) {
    const std::vector<std::string> problems = problemsOf(transmittersOfZeros(256));
    ASSERT_EQ(problems.size(), ConfigError::kMaxProblems + 1);
    EXPECT_EQ(problems.front(), "transmitters[0]: must be an object");
    EXPECT_EQ(problems.back(), "... and 206 more problems");
    const ConfigError named = ConfigError(problems).prefixed("site.json: ");
    ASSERT_EQ(named.problems().size(), ConfigError::kMaxProblems + 1);
    EXPECT_EQ(named.problems().back(), "site.json: ... and 206 more problems");
}

TEST(ConfigJson, QuotesValuesShortAndWithoutControlBytes) {
    EXPECT_EQ(shortQuote("Front door"), "\"Front door\"");
    EXPECT_EQ(shortQuote("a\rb\x1b[2J"), "\"a\\x0Db\\x1B[2J\"");
    EXPECT_EQ(shortQuote(std::string(100, 'y')), "\"" + std::string(32, 'y') + "...\" (100 bytes)");
    // A cut never splits a character of two bytes.
    std::string umlauts;
    for (int i = 0; i < 10; ++i) umlauts += "\xc3\xbc";
    EXPECT_EQ(shortQuote(std::string(31, 'y') + umlauts), "\"" + std::string(31, 'y') + "...\" (51 bytes)");
}

// C1 controls (CSI is 0x9B) are escapes to some terminals, whether as UTF-8 or as a lone byte;
// bytes that are not UTF-8 would show as broken characters.
TEST(ConfigJson, QuotesC1ControlsAndBytesThatAreNotUtf8Escaped) {
    EXPECT_EQ(shortQuote("\xc2\x9b" "2J \xc2\xa0T\xc3\xbcr"), "\"\\x9B2J \xc2\xa0T\xc3\xbcr\"");
    EXPECT_EQ(shortQuote("\x9b" "2J"), "\"\\x9B2J\"");
    EXPECT_EQ(shortQuote("ab\xc3"), "\"ab\\xC3\"");  // a character cut off
    EXPECT_EQ(shortQuote("\xc0\xaf"), "\"\\xC0\\xAF\"");  // an overlong form is no character
}

// A text of the line is bytes, each a character of U+0000..U+00FF: shown as those characters.
TEST(ConfigJson, QuotesATextOfTheLineAsItsCharacters) {
    EXPECT_EQ(shortQuoteText("T\xfcr \xa0\xff"), "\"T\xc3\xbcr \xc2\xa0\xc3\xbf\"");
    EXPECT_EQ(shortQuoteText("\x9b" "2J\x1b"), "\"\\x9B2J\\x1B\"");
}

}  // namespace
}  // namespace telvora::config
