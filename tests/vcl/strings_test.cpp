/*
 * Tests three vcl text helpers, StrToInt, Trim and ExceptionDisplayText, each against a table of
 * inputs and expected results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "vcl/application.h"
#include "vcl/exception.h"
#include "vcl/strings.h"

namespace {

struct IntCase {
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: not an integer
};

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, ConvertsIntegersAndRefusesEverythingElse) {
    const IntCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(vcl::StrToInt(c.text), *c.value);
        return;
    }
    try {
        vcl::StrToInt(c.text);
        FAIL() << "'" << c.text << "' was taken as an integer";
    } catch (const vcl::EConvertError& error) {
        // The message quotes the text exactly as given and has no trailing full stop; the full
        // stop is added only when the message is displayed.
        EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid integer value");
    }
}

// Accepted: one optional sign followed by decimal digits, with leading zeros allowed, over the
// full 32-bit range. Refused: empty text, a sign alone, any blank, hex in $ or 0x form,
// separators, a double sign and values one past either limit. The minimum is written -2147483647 -
// 1 because the literal 2147483648 does not fit in int before it is negated.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTest,
    ::testing::Values(IntCase{"0", 0}, IntCase{"7", 7}, IntCase{"255", 255}, IntCase{"007", 7},
                      IntCase{"+12", 12}, IntCase{"-1", -1}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", -2147483647 - 1}, IntCase{"", std::nullopt},
                      IntCase{"-", std::nullopt}, IntCase{"+", std::nullopt}, IntCase{"a", std::nullopt},
                      IntCase{"12a", std::nullopt}, IntCase{" 1", std::nullopt}, IntCase{"1 ", std::nullopt},
                      IntCase{"$1F", std::nullopt}, IntCase{"0x10", std::nullopt}, IntCase{"1,000", std::nullopt},
                      IntCase{"--1", std::nullopt}, IntCase{"2147483648", std::nullopt},
                      IntCase{"-2147483649", std::nullopt}, IntCase{"99999999999999999999", std::nullopt}));

struct TrimCase {
    std::string text;
    std::string trimmed;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(vcl::Trim(GetParam().text), GetParam().trimmed);
}

// Bytes up to and including space (0x20) are stripped from both ends, and inner blanks stay. Bytes
// above 0x7F, 0xA0 among them, count as text and are kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrimTest,
    ::testing::Values(TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{"\t\r\n\x01", ""},
                      TrimCase{"  Fire Door  ", "Fire Door"}, TrimCase{"a  b", "a  b"},
                      TrimCase{"\x1f" "x" "\x20", "x"}, TrimCase{"\xe9t\xe9", "\xe9t\xe9"},
                      TrimCase{" \xa0 ", "\xa0"}, TrimCase{"\x80", "\x80"}, TrimCase{"!", "!"}));

struct DisplayCase {
    std::string message;
    std::string shown;
};

class ExceptionDisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ExceptionDisplayTextTest, AppendsFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(vcl::ExceptionDisplayText(GetParam().message), GetParam().shown);
}

// A full stop is added only when the last character is above '.' (0x2E): '?', '/' and 0xE9 get
// one, while '.', '-' and a space do not. An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ExceptionDisplayTextTest,
    ::testing::Values(DisplayCase{"'' is not a valid integer value", "'' is not a valid integer value."},
                      DisplayCase{"Done.", "Done."}, DisplayCase{"Why?", "Why?."}, DisplayCase{"a-", "a-"},
                      DisplayCase{"a ", "a "}, DisplayCase{"100/", "100/."}, DisplayCase{"", ""},
                      DisplayCase{"caf\xe9", "caf\xe9."}));

}  // namespace
