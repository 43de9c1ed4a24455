// Tests of the texts written for computed values.
#include "number_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace vialtra {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pairs an input with the exact text it must produce; the loops take it apart with structured
// bindings.
struct Written {
  double value;
  std::string expected;
};

// The shortest text that reads back as the value, for failure messages.
std::string trace_of(double value) {
  // 32 characters hold any shortest double text, which is at most 24 characters long, so the
  // result of to_chars is not checked.
  char buffer[32];
  // to_chars with no format writes the shortest text that reads back as the same double, and its
  // ptr marks where the written range ends.
  return "value: " + std::string(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
}

// Each expected text is the value rounded to four decimals, with trailing zeros and a bare point
// dropped. A value that rounds to nothing prints an unsigned "0": for -4e-5 the product is -0.4,
// which rounds to zero. Ties are settled on the double product, not on the decimal literal. For
// 0.00025 the product 2.5 goes to the even 2. For 1.00035 the product 10003.5 goes to the even
// 10004. The last case stays in fixed point because its product is the largest double below 2^63.
TEST(CurrencyText, WritesNearestTenThousandthWithoutTrailingZeros) {
  const Written cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {1800.0, "1800"},
      {1800.123456, "1800.1235"},
      {0.969932, "0.9699"},
      {-0.5, "-0.5"},
      {123456.78, "123456.78"},
      {-1800.05, "-1800.05"},
      {0.0001, "0.0001"},
      {1e-5, "0"},
      {-4e-5, "0"},
      // Halves to even, judged on the double product by 10000.
      {0.00005, "0"},
      {0.00025, "0.0002"},
      {0.00015, "0.0001"},  // the product is 1.4999999999999998
      {-0.00025, "-0.0002"},
      {1.00035, "1.0004"},
      {922337203685477.5, "922337203685477.4784"},  // the product rounds to 2^63 - 1024
  };
  // The trace puts the exact input into any failure message, because several cases differ only in
  // far digits.
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(currency_text(value), expected);
  }
}

// Once the product by 10000 reaches 2^63 the value leaves the fixed-point path and is written by
// float_text with 15 significant digits. For 922337203685477.625 the product is exactly 2^63, so
// it prints "922337203685478". 1e15 gives a product of 1e19 and prints "1E15". NaN prints without
// a sign whatever its sign bit, while infinities keep theirs.
TEST(CurrencyText, WritesValuesOutsideTheFixedPointAsFloatText) {
  const Written cases[] = {
      {1.0 / 0.0, "INF"},
      {-kInf, "-INF"},
      {kNaN, "NAN"},
      {-kNaN, "NAN"},
      {922337203685477.625, "922337203685478"},  // the product is exactly 2^63
      {-922337203685477.625, "-922337203685478"},
      {1e15, "1E15"},
      {-1.5e300, "-1.5E300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(currency_text(value), expected);
  }
}

// Up to 15 significant digits are kept and trailing zeros are dropped. Fixed form is used from
// 0.0001 up to 999999999999999, and scientific form is used outside that range. The exponent
// follows "E" with no plus sign and no leading zeros. 0.1 + 0.2 prints "0.3" because its error
// lies beyond the 15th digit. The smallest normal and the largest subnormal print alike: they
// first differ past the 15th digit, and "2.22507385850720" loses its trailing zero.
TEST(FloatText, WritesFifteenSignificantDigitsInFixedOrScientificForm) {
  const Written cases[] = {
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {-2.0 / 3.0, "-0.666666666666667"},
      {0.5, "0.5"},
      {0.0001, "0.0001"},
      {1793.04, "1793.04"},
      {100.0, "100"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {1.0000000000000002, "1"},
      {0.001234, "0.001234"},
      {1e14, "100000000000000"},
      {999999999999999.0, "999999999999999"},
      {0.00009, "9E-5"},
      {1.5e-5, "1.5E-5"},
      {-0.00012345678901234567, "-0.000123456789012346"},
      {-0.000012345678901234567, "-1.23456789012346E-5"},
      {1e15, "1E15"},
      {123456789012345678.0, "1.23456789012346E17"},
      {-1e-300, "-1E-300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {3 * std::numeric_limits<double>::denorm_min(), "1.48219693752374E-323"},
      {std::numeric_limits<double>::min(), "2.2250738585072E-308"},  // smallest normal
      {0x0.fffffffffffffp-1022, "2.2250738585072E-308"},             // largest subnormal
      {9007199254740992.0, "9.00719925474099E15"},                   // 2^53
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(float_text(value), expected);
  }
}

// Here the 16th significant digit is an exact 5 with nothing after it. 1234567890123445 therefore
// rounds up to ...345 rather than to the even ...344.
TEST(FloatText, RoundsExactHalvesAwayFromZero) {
  // Each value is exactly halfway at the 15th digit; rounding to even would go down.
  const Written cases[] = {
      {1234567890123445.0, "1.23456789012345E15"},
      {-1234567890123445.0, "-1.23456789012345E15"},
      {1234567890123444.0, "1.23456789012344E15"},
      {999999999999999.5, "1E15"},  // the carry moves it out of fixed notation
      {123456789012.3125, "123456789012.313"},
      {10000000000000050.0, "1.00000000000001E16"},  // a half in a whole value with a trailing zero
      {6557.0 / 65536.0, "0.100051879882813"},       // 0.1000518798828125
      {0x1p-22, "2.38418579101563E-7"},              // 2.384185791015625E-7
      {-0x1p-22, "-2.38418579101563E-7"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(float_text(value), expected);
  }
}

// The volatile zero keeps 0/0 from being folded at compile time, so the NaN comes from a real
// division.
TEST(FloatText, WritesNonFiniteValuesByName) {
  volatile double zero = 0.0;  // computed at run time, as in a calculation
  EXPECT_EQ(float_text(zero / zero), "NAN");
  EXPECT_EQ(float_text(-kNaN), "NAN");
  EXPECT_EQ(float_text(kInf), "INF");
  EXPECT_EQ(float_text(-kInf), "-INF");
}

// Adds the decimal pattern to each case for pattern_text.
struct Patterned {
  double value;
  Pattern pattern;
  std::string expected;
};

// Thousandths gives three decimals and Hundredths gives two, and a zero before the point is never
// written: 0.5 prints ".500". A negative value that rounds to zero loses its sign, as -0.0004 →
// ".000" shows. -0.0005 keeps its sign as "-.001". 99999999999999984, just below 1e17, still
// prints in fixed form.
TEST(PatternText, WritesFixedDecimalsWithoutLeadingZero) {
  constexpr Pattern k3 = Pattern::Thousandths;
  constexpr Pattern k2 = Pattern::Hundredths;
  const Patterned cases[] = {
      {12.3456, k3, "12.346"},
      {0.5, k3, ".500"},
      {0.0, k3, ".000"},
      {2.0, k3, "2.000"},
      {0.0005, k3, ".001"},
      {1234.5, k3, "1234.500"},
      {0.0004, k3, ".000"},
      {-12.3456, k3, "-12.346"},
      {-0.0004, k3, ".000"},
      {-0.0, k3, ".000"},
      {-0.0005, k3, "-.001"},
      {0.9996, k3, "1.000"},
      {1e-300, k3, ".000"},
      {12.3456, k2, "12.35"},
      {0.5, k2, ".50"},
      {0.0, k2, ".00"},
      {-0.004, k2, ".00"},
      {-7.0, k2, "-7.00"},
      {99999999999999984.0, k3, "99999999999999984.000"},
  };
  for (const auto& [value, pattern, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(pattern_text(value, pattern), expected);
  }
}

// Ties are judged on the stored binary value, so a decimal literal that looks like a half may fall
// either way. 1.0005 is stored just below the half and prints "1.000", while 0.995 at two decimals
// prints ".99". The negative smallest subnormal rounds to zero and so prints with no sign.
TEST(PatternText, RoundsHalvesAwayFromZeroOnTheBinaryValue) {
  constexpr Pattern k3 = Pattern::Thousandths;
  constexpr Pattern k2 = Pattern::Hundredths;
  const Patterned cases[] = {
      // clang-format off
      {2.0625, k3, "2.063"},    // exact half
      {-2.0625, k3, "-2.063"},
      {1.0005, k3, "1.000"},    // 1.000499999…
      {0.9995, k3, "1.000"},    // 0.999500000…06
      {0.125, k2, ".13"},       // exact half
      {-0.125, k2, "-.13"},
      {0.375, k2, ".38"},
      {0.995, k2, ".99"},       // 0.994999…
      {-0.005, k2, "-.01"},     // 0.005000000000000000104…
      {1.0625, k2, "1.06"},     // a quarter of the last unit, not a half
      {562949953421311.9375, k3, "562949953421311.938"},  // the widest exact half
      {-std::numeric_limits<double>::denorm_min(), k3, ".000"},
      // clang-format on
  };
  for (const auto& [value, pattern, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(pattern_text(value, pattern), expected);
  }
}

// Together with the 99999999999999984 case above, this puts the switch to float_text between that
// value and 1e17. It applies to both patterns.
TEST(PatternText, WritesHugeAndNonFiniteValuesAsFloatText) {
  const Patterned cases[] = {
      {1e17, Pattern::Thousandths, "1E17"},   {-1e17, Pattern::Hundredths, "-1E17"},
      {1e300, Pattern::Thousandths, "1E300"}, {kInf, Pattern::Thousandths, "INF"},
      {-kInf, Pattern::Hundredths, "-INF"},   {kNaN, Pattern::Hundredths, "NAN"},
  };
  for (const auto& [value, pattern, expected] : cases) {
    SCOPED_TRACE(trace_of(value));
    EXPECT_EQ(pattern_text(value, pattern), expected);
  }
}

// Both ends of the int64 range are covered. The minimum is included because its magnitude has no
// positive int64 counterpart.
TEST(IntegerText, WritesDecimalDigits) {
  EXPECT_EQ(integer_text(0), "0");
  EXPECT_EQ(integer_text(1234567), "1234567");
  EXPECT_EQ(integer_text(-31), "-31");
  EXPECT_EQ(integer_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(integer_text(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

}  // namespace
}  // namespace vialtra
