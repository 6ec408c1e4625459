/*
 * Checks readDecimalField against a table of fields. Leading whitespace and one sign are skipped,
 * then digits are read up to the first non-digit, a NUL or the field's end. A field with no digits
 * after that reads 0. Values past the int64 range give its maximum, or minus that maximum when
 * negative.
 */
#include "link/decimal_field.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace telvora::link {
namespace {

using namespace std::string_view_literals;

struct DecimalCase {
    std::string_view field;
    std::int64_t value;
};

class ReadDecimalField : public ::testing::TestWithParam<DecimalCase> {};

// Each DecimalCase is run as its own test, comparing the value read against the value expected.
TEST_P(ReadDecimalField, ReadsLeadingNumber) { EXPECT_EQ(readDecimalField(GetParam().field), GetParam().value); }

// The negative overflow case expects -kMax, which is one above the int64 minimum.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Fields, ReadDecimalField,
    ::testing::Values(DecimalCase{"007"sv, 7}, DecimalCase{"255"sv, 255}, DecimalCase{"2"sv, 2},
                      DecimalCase{"-12"sv, -12}, DecimalCase{"+5"sv, 5}, DecimalCase{" 12"sv, 12},
                      DecimalCase{"\t\n\v\f\r 9"sv, 9}, DecimalCase{"12ab"sv, 12}, DecimalCase{"1 2"sv, 1},
                      DecimalCase{"abc"sv, 0}, DecimalCase{""sv, 0}, DecimalCase{"-"sv, 0},
                      DecimalCase{"- 5"sv, 0}, DecimalCase{"+-5"sv, 0}, DecimalCase{"   "sv, 0},
                      DecimalCase{"4\0"
                                  "9"sv,
                                  4},
                      // A field is only its own bytes: the digits after it are not part of it.
                      DecimalCase{"123456"sv.substr(0, 3), 123},
                      DecimalCase{"9223372036854775807"sv, kMax}, DecimalCase{"99999999999999999999999"sv, kMax},
                      DecimalCase{"-99999999999999999999999"sv, -kMax}));

}  // namespace
}  // namespace telvora::link
