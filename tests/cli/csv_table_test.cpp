/*
 * Tests the CSV export and import of transmitter records. In the round-trip cases, exportCsv
 * writes a header and then one CRLF-ended row per record in ID order, and importCsv rebuilds the
 * same configuration from a base that holds only system ID 12. Other tests cover what import
 * accepts (bare line feeds, true/false spellings, a leading byte order mark, a final blank line).
 * They also check, through problemsOf, the ConfigError problems it gathers for bad rows, each
 * prefixed with its line number. Import reads a bounded number of rows and keeps the base's system
 * settings but none of its records.
 */
#include "cli/csv_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace telvora::cli {
namespace {

using config::SiteConfig;
using config::Transmitter;
using testing::ElementsAre;
using testing::HasSubstr;

// Every site gets system ID 12, the same as the import base in the round trip, so an exported file
// imports back to an equal value.
SiteConfig withRecords(std::initializer_list<std::pair<int, Transmitter>> records) {
    SiteConfig site;
    site.systemId = 12;
    for (const auto& [id, entry] : records) site.transmitters[static_cast<std::size_t>(id)] = entry;
    return site;
}

struct RoundTrip {
    const char* name;
    SiteConfig site;
    std::string csv;  // what export writes
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class CsvRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Export writes the expected CSV, and importing it into the same system settings gives the
// configuration back.
TEST_P(CsvRoundTrip, ExportsAndImportsBack) {
    EXPECT_EQ(exportCsv(GetParam().site), GetParam().csv);
    SiteConfig base;
    base.systemId = 12;
    // Import takes the system settings from base, because the CSV carries only records;
    // base.systemId must therefore match the 12 set by withRecords.
    EXPECT_EQ(importCsv(GetParam().csv, base), GetParam().site);
}

// The disabled column is derived from the rate: rate 0 exports as 1, any other rate as 0. A text
// holding a comma, quote or line feed is enclosed in quotes, with inner quotes doubled. Texts are
// single bytes and are written as UTF-8, and blank texts are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvRoundTrip,
    testing::Values(
        RoundTrip{"NoRecords", withRecords({}), "id,disabled,rate,capcode,text\r\n"},
        RoundTrip{"PlainRecordsInIdOrder",
                  withRecords({{7, {2, "1234567", "Front door"}}, {0, {4, "0000100", "Main"}}}),
                  "id,disabled,rate,capcode,text\r\n0,0,4,0000100,Main\r\n7,0,2,1234567,Front door\r\n"},
        RoundTrip{"Disabled", withRecords({{3, {0, "0000003", "Gate"}}}),
                  "id,disabled,rate,capcode,text\r\n3,1,0,0000003,Gate\r\n"},
        RoundTrip{"CommaAndQuoteAreQuoted", withRecords({{1, {1, "0000001", "Hall, \"east\""}}}),
                  "id,disabled,rate,capcode,text\r\n1,0,1,0000001,\"Hall, \"\"east\"\"\"\r\n"},
        RoundTrip{"LineFeedInAText", withRecords({{1, {1, "0000001", "two\nlines"}}}),
                  "id,disabled,rate,capcode,text\r\n1,0,1,0000001,\"two\nlines\"\r\n"},
        RoundTrip{"Latin1AsUtf8", withRecords({{255, {4, "7654321", "T\xfcr \xff"}}}),
                  "id,disabled,rate,capcode,text\r\n255,0,4,7654321,T\xc3\xbcr \xc3\xbf\r\n"},
        RoundTrip{"BlanksKept", withRecords({{9, {0, "0000000", "            "}}}),
                  "id,disabled,rate,capcode,text\r\n9,1,0,0000000,            \r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Besides the CRLF that export writes, import accepts bare LF line ends, the disabled column
// spelled true or false in upper or lower case, a leading UTF-8 byte order mark and a trailing
// empty line.
TEST(Csv, ReadsLineFeedsTrueFalseAndASpreadsheetsByteOrderMark) {
    const SiteConfig site = importCsv("\xEF\xBB\xBFid,disabled,rate,capcode,text\n4,FALSE,2,0000004,Four\n5,true,0,0000005,Five\n\n");
    EXPECT_EQ(site.transmitters[4], (Transmitter{2, "0000004", "Four"}));
    EXPECT_EQ(site.transmitters[5], (Transmitter{0, "0000005", "Five"}));
}

// Returns the problems listed by the ConfigError that import throws, or an empty list when the CSV
// is accepted; any other exception escapes and fails the test.
std::vector<std::string> problemsOf(const std::string& csv) {
    try {
        importCsv(csv);
    } catch (const config::ConfigError& error) {
        return error.problems();
    }
    return {};
}

struct BadCsv {
    const char* name;
    std::string csv;
    std::vector<std::string> problems;
};
void PrintTo(const BadCsv& c, std::ostream* os) { *os << c.name; }

class BadCsvRows : public testing::TestWithParam<BadCsv> {};

TEST_P(BadCsvRows, AreRefusedByLineNumber) { EXPECT_EQ(problemsOf(GetParam().csv), GetParam().problems); }

const std::string kHeader = "id,disabled,rate,capcode,text\r\n";

INSTANTIATE_TEST_SUITE_P(
    Csv, BadCsvRows,
    testing::Values(
        BadCsv{"Empty", "", {"line 1: the header is missing"}},
        BadCsv{"WrongHeader", "id,rate,capcode,text\r\n", {"line 1: the header must be \"id,disabled,rate,capcode,text\", got \"id,rate,capcode,text\""}},
        BadCsv{"FieldCount", kHeader + "1,0,4,0000001\r\n", {"line 2: has 4 fields, not the 5 of the header"}},
        BadCsv{"IdOutOfRange", kHeader + "256,0,4,0000001,x\r\n", {"line 2: id: must be a number from 0 to 255, got \"256\""}},
        BadCsv{"DuplicateId", kHeader + "1,0,4,0000001,x\r\n1,0,4,0000001,y\r\n", {"line 3: id: ID 1 appears twice"}},
        BadCsv{"Rate", kHeader + "1,0,slow,0000001,x\r\n", {"line 2: rate: must be a number from 0 to 9, got \"slow\""}},
        BadCsv{"Disabled", kHeader + "1,yes,4,0000001,x\r\n", {"line 2: disabled: must be 0, 1, true or false, got \"yes\""}},
        BadCsv{"DisabledWithRate", kHeader + "1,1,4,0000001,x\r\n", {"line 2: disabled: a disabled transmitter has rate 0, this one has rate 4"}},
        BadCsv{"Capcode", kHeader + "1,0,4,42,x\r\n", {"line 2: capcode: must be seven digits, got \"42\""}},
        BadCsv{"LongText", kHeader + "1,0,4,0000001,abcdefghijklmnopqrstuvwxyz\r\n", {"line 2: text: must be 1 to 25 characters, got 26"}},
        BadCsv{"EmptyText", kHeader + "1,0,4,0000001,\r\n", {"line 2: text: must be 1 to 25 characters, got 0"}},
        BadCsv{"EuroSign", kHeader + "1,0,4,0000001,5 \xe2\x82\xac\r\n", {"line 2: text: holds a character above U+00FF; texts are single bytes"}},
        // A quoted text over two lines: the next row is counted from where it starts.
        BadCsv{"LineNumbersCountQuotedLineEnds", kHeader + "1,0,4,0000001,\"a\nb\"\r\n2,0,4,0000002,\r\n", {"line 4: text: must be 1 to 25 characters, got 0"}},
        BadCsv{"UnclosedQuote", kHeader + "1,0,4,0000001,\"open\r\n", {"line 2: a quoted field is not closed"}},
        BadCsv{"StrayQuote", kHeader + "1,0,4,0000001,ab\"c\r\n", {"line 2: a quote inside a field that does not start with one"}},
        BadCsv{"EveryBadRowNamed", kHeader + "x,0,4,0000001,a\r\n2,0,4,0000002,ok\r\n3,0,4,3,b\r\n",
               {"line 2: id: must be a number from 0 to 255, got \"x\"", "line 4: capcode: must be seven digits, got \"3\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading stops after the header, a row for each ID and a blank line: a file of a million
// blank lines is refused as fast as a short one, with the first problems and a count.
TEST(Csv, RowsBeyondOneForEachIdAreNotRead) {
    std::string csv = kHeader;
    for (int i = 0; i < 100'000; ++i) csv += "\r\n";
    const std::vector<std::string> problems = problemsOf(csv);
    // The list holds kMaxProblems problems plus one final line that counts the rest.
    ASSERT_EQ(problems.size(), config::ConfigError::kMaxProblems + 1);
    EXPECT_EQ(problems.front(), "line 259: more rows than the header and one for each of the 256 IDs");
    EXPECT_EQ(problems[1], "line 2: has 1 fields, not the 5 of the header");
    EXPECT_EQ(problems.back(), "... and 207 more problems");
}

TEST(Csv, ImportKeepsTheBasesSystemSettingsAndNoneOfItsRecords) {
    SiteConfig base = withRecords({{200, {4, "0000200", "Old"}}});
    base.level1 = "1234567";
    // The result keeps base's system ID and level 1 capcode but drops its record 200, because
    // records come only from the CSV.
    const SiteConfig site = importCsv(kHeader + "1,0,4,0000001,New\r\n", base);
    EXPECT_EQ(site.systemId, 12);
    EXPECT_EQ(site.level1, "1234567");
    EXPECT_FALSE(site.transmitters[200]);
    EXPECT_TRUE(site.transmitters[1]);
}

}  // namespace
}  // namespace telvora::cli
