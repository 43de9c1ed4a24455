// Tests of the roundings applied before values are written.
#include "rounding.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "number_text.hpp"

namespace vialtra {
namespace {

// Positive infinity; the non-finite test checks that both roundings return it unchanged, and the
// last test checks that rounded_to_integer maps it to kInt64Min.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// rounded_to_integer gives this value both for -2^63, which it can represent, and for infinities,
// NaN and anything outside the int64 range.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// An input and the exact double the rounding must return. The check uses EXPECT_EQ, so the
// expected value must match bit for bit, not only in the digits shown.
struct Rounded {
  double value;
  double expected;
};

// std::to_chars with no format writes the shortest text that reads back as the same double, so a
// failing case names its input exactly (2.345, not 2.34500). The 32-byte buffer is enough for that
// form of any double.
std::string trace_of(double value) {
  char buffer[32];
  return "value: " + std::string(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
}

// The half is judged on value*100 as a double: 2.345*100 is 234.50000000000003, above the half, so
// 2.35, while 1.005*100 is 100.49999999999999, so 1.0. The rounded count is then multiplied by
// 0.01, so 35 comes back as 0.35000000000000003.
TEST(RoundedToHundredths, JudgesHalvesOnTheDoubleProduct) {
  const Rounded cases[] = {
      // clang-format off
      {2.345, 2.35},                 // 234.50000000000003
      {-2.345, -2.35},
      {1.005, 1.0},                  // 100.49999999999999
      {0.125, 0.12},                 // 12.5: halves to even
      {-0.125, -0.12},
      {0.375, 0.38},
      {2.675, 2.68},                 // 267.49999999999998 rounds to the product 267.5
      {0.35, 0.35000000000000003},   // the multiplication by 0.01 shows
      {0.004, 0.0},
      // clang-format on
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(rounded_to_hundredths(value), expected);
  }
}

TEST(RoundedToThousandths, JudgesHalvesOnTheDoubleProduct) {
  const Rounded cases[] = {
      {0.0125, 0.012},               // 12.5: halves to even
      {0.0015, 0.002},               // 1.5
      {1.0005, 1.0},                 // 1000.5
      {2.0005, 2.0009999999999999},  // 2000.5000000000002
      {-2.0005, -2.0009999999999999},
      {12.3456, 12.346},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(rounded_to_thousandths(value), expected);
  }
}

TEST(RoundedToHundredths, LeavesNonFiniteValues) {
  EXPECT_EQ(rounded_to_hundredths(kInf), kInf);
  EXPECT_EQ(rounded_to_thousandths(-kInf), -kInf);
  EXPECT_TRUE(std::isnan(rounded_to_hundredths(kNaN)));
  EXPECT_TRUE(std::isnan(rounded_to_thousandths(kNaN)));
}

// currency_text hides the artefact of multiplying by 0.01: 0.35000000000000003 prints as 0.35, and
// thousandths print with three decimals.
TEST(RoundedToHundredths, ThenCurrencyTextShowsNoRepresentationError) {
  EXPECT_EQ(currency_text(rounded_to_hundredths(0.125)), "0.12");
  EXPECT_EQ(currency_text(rounded_to_hundredths(2.675)), "2.68");
  EXPECT_EQ(currency_text(rounded_to_hundredths(0.35)), "0.35");
  EXPECT_EQ(currency_text(rounded_to_thousandths(1800.123456)), "1800.123");
}

// Exact halves go to the even neighbour in both signs. 0.49999999999999994 is the largest double
// below 0.5 and must give 0. 0x1p63 - 1024 is the largest double below 2^63, so it is the top of
// the accepted range.
TEST(RoundedToInteger, RoundsHalvesToEven) {
  const struct {
    double value;
    std::int64_t expected;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {0.49999999999999994, 0},
      {2.6, 3},
      {-2.6, -3},
      {9.2e18, 9200000000000000000},
      {-0x1p63, kInt64Min},
      {0x1p63 - 1024, 0x7FFFFFFFFFFFFC00},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(rounded_to_integer(value), expected);
  }
}

// 0x1p63 is one past the int64 maximum, so it already falls outside the range, like the
// infinities, NaN and the huge values.
TEST(RoundedToInteger, GivesInt64MinOutsideTheRange) {
  const double cases[] = {kInf, -kInf, kNaN, 0x1p63, -0x1p64, 1e300, -1e300};
  for (double value : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(rounded_to_integer(value), kInt64Min);
  }
}

}  // namespace
}  // namespace vialtra
