// The single-precision number check on whole fields: what it accepts and the value it gives.
#include "input/private/number_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <string>

namespace {

struct FieldCase {
  std::string field;
  bool accepted;
  float value;
};

class NumberFieldCheck : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumberFieldCheck, AcceptsOrRefusesWithTheNearestSingle) {
  const FieldCase& c = GetParam();
  const NumberFieldResult result = NumberField_CheckSingle(c.field);
  EXPECT_EQ(result.accepted, c.accepted);
  EXPECT_EQ(std::bit_cast<uint32_t>(result.value), std::bit_cast<uint32_t>(c.value))
      << result.value << " for " << c.field;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberFieldCheck,
    ::testing::Values(
        // Rounded once to single precision: through double this would be a tie and give 16777216.
        FieldCase{"16777217000000001E-9", true, 16777218.0f},
        FieldCase{"16777217", true, 16777216.0f},  // a true tie rounds to even
        FieldCase{"340282350000000000000000000000000000000", true, FLT_MAX},
        FieldCase{"3.4028235E38", true, FLT_MAX},
        // Its first seven digits pass, but it lies past the largest single: refused, never infinity.
        FieldCase{"3.4028236E38", false, 0.0f},
        FieldCase{"-3.4028236E38", false, 0.0f},
        FieldCase{"1.401298E-45", true, std::bit_cast<float>(1u)},
        FieldCase{"-0", true, -0.0f},
        FieldCase{"1E", true, 1.0f},
        FieldCase{"1E-", true, 1.0f},
        FieldCase{"1e+", true, 1.0f},
        FieldCase{".", true, 0.0f},
        FieldCase{"-.", true, 0.0f},
        FieldCase{"&HFFFFFFFFFFFFFFFF", true, 18446744073709551615.0f},
        FieldCase{"&o1777777777777777777777", true, 18446744073709551615.0f},
        FieldCase{"&O2000000000000000000000", false, 0.0f},
        FieldCase{"&H10000000000000000", false, 0.0f},
        FieldCase{"nan", false, 0.0f},
        FieldCase{"inf", false, 0.0f},
        FieldCase{"0x10", false, 0.0f},
        FieldCase{std::string("1\0", 2), false, 0.0f}));
// clang-format on

TEST(NumberFieldConvert, ReadsTheLongestLeadingNumber) {
  EXPECT_EQ(NumberField_ConvertSingle("12.5E1xyz"), 125.0f);
  EXPECT_EQ(NumberField_ConvertSingle("-"), 0.0f);
  EXPECT_EQ(NumberField_ConvertSingle("x1"), 0.0f);
  EXPECT_EQ(NumberField_ConvertSingle("1E99"), std::nullopt);
}

}  // namespace
