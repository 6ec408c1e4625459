/*
 * Checks parseCommandLine, which turns an argument list into SimOptions or throws UsageError. The
 * tests cover the defaults with no arguments, values given either as the next argument or after
 * "=", and repeated --fault options that add up in FaultOptions. They also check that bad lines
 * are refused with a message containing the reason. The parameterized suite names each case by its
 * name field, through PrintTo and the name generator.
 */
#include "sim/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace telvora::sim {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Lets each test pass a braced list of string literals; the views point into literals, so they
// outlive the call.
SimOptions parse(std::vector<std::string_view> args) {
    return parseCommandLine(args);
}

TEST(CommandLine, NoOptionsIsAPlainUnpacedDevice) {
    const SimOptions options = parse({});
    EXPECT_FALSE(options.statePath || options.linkPath || options.help);
    // A baud of 0 means the line is not paced, yet idle reset still defaults to 1000 ms.
    EXPECT_EQ(options.pump.baud, 0u);
    EXPECT_EQ(options.pump.idleReset, 1000ms);
    EXPECT_FALSE(options.faults.silent || options.faults.readyNul || options.faults.nakIds.any());
}

TEST(CommandLine, ValuesComeAsTheNextArgumentOrAfterEquals) {
    const SimOptions options =
        parse({"--state", "dev.json", "--link=/tmp/com1", "--baud", "9600", "--idle-reset=250", "--fault", "silent"});
    EXPECT_EQ(options.statePath, "dev.json");
    EXPECT_EQ(options.linkPath, "/tmp/com1");
    EXPECT_EQ(options.pump.baud, 9600u);
    EXPECT_EQ(options.pump.idleReset, 250ms);
    EXPECT_TRUE(options.faults.silent);
}

TEST(CommandLine, FaultsAddUp) {
    // Both spellings of --fault are mixed here; "long-text" alone sets longTextAll, while
    // "long-text=7" sets longTextId, so one option name fills two fields.
    const SimOptions options = parse({"--fault", "nak-id=17", "--fault=nak-id=255", "--fault", "ready-nul",
                                      "--fault", "stop-dump=2", "--fault", "dump-noise", "--fault", "long-text",
                                      "--fault", "long-text=7", "--fault", "bad-ids"});
    const FaultOptions& faults = options.faults;
    // Each nak-id value sets one bit, so two distinct IDs give a count of 2.
    EXPECT_EQ(faults.nakIds.count(), 2u);
    EXPECT_TRUE(faults.nakIds.test(17) && faults.nakIds.test(255));
    EXPECT_TRUE(faults.readyNul && faults.dumpNoise && faults.longTextAll && faults.badIds);
    EXPECT_EQ(faults.stopDumpAfter, 2u);
    EXPECT_EQ(faults.longTextId, 7);
    EXPECT_FALSE(faults.silent);
}

struct BadLineCase {
    const char* name;
    std::vector<std::string_view> args;
    const char* message;
};

// Makes gtest print only the case name on failure, not the raw bytes of the struct.
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }

class BadCommandLines : public testing::TestWithParam<BadLineCase> {};

TEST_P(BadCommandLines, AreRefusedWithTheReason) {
    try {
        parse(GetParam().args);
        // Reached only when parse returns normally, which makes acceptance of a bad line a
        // failure.
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        // Only a substring is matched, so the text around the reason may change without breaking
        // the test.
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

// The ranges checked are baud from 1, nak-id 0 to 255, and idle reset not negative; "stop-dump="
// with nothing after the "=" is reported as got "" rather than as a missing value.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadCommandLines,
    testing::Values(BadLineCase{"UnknownOption", {"--speed", "9600"}, "unknown option \"--speed\""},
                    BadLineCase{"MissingValue", {"--state"}, "--state needs a value"},
                    BadLineCase{"BaudZero", {"--baud", "0"}, "--baud must be a number from 1"},
                    BadLineCase{"BaudText", {"--baud=fast"}, "got \"fast\""},
                    BadLineCase{"BaudTrailingJunk", {"--baud", "9600x"}, "got \"9600x\""},
                    BadLineCase{"NegativeIdleReset", {"--idle-reset", "-1"}, "--idle-reset must be"},
                    BadLineCase{"UnknownFault", {"--fault", "slow"}, "unknown fault \"slow\""},
                    BadLineCase{"NakIdWithoutId", {"--fault", "nak-id"}, "nak-id needs a value"},
                    BadLineCase{"NakId256", {"--fault", "nak-id=256"}, "nak-id ID must be a number from 0 to 255"},
                    BadLineCase{"SilentWithValue", {"--fault", "silent=1"}, "silent takes no value"},
                    BadLineCase{"StopDumpEmpty", {"--fault", "stop-dump="}, "got \"\""},
                    BadLineCase{"LongTextBadId", {"--fault", "long-text=-1"}, "long-text ID must be"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvora::sim
