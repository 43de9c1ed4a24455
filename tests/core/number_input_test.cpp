// Tests of the conversions of typed texts into numbers.
#include "number_input.hpp"

#include <gtest/gtest.h>

#include "number_hint.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "error_message.hpp"

namespace vialtra {
namespace {

// Pairs an input text with the value a conversion must return exactly.
template <typename Value>
struct Accepted {
  std::string text;
  Value expected;
};

// Pairs an input text with the exact ConversionError message it must raise.
struct Rejected {
  std::string text;
  std::string message;
};

// The message of the ConversionError a conversion throws.
template <typename Conversion>
std::string conversion_message(Conversion convert, const std::string& text) {
  // Runs the conversion and returns the message of the ConversionError it throws, through the
  // shared helper.
  return testing::error_message<ConversionError>([&] { convert(text); });
}

std::string zeros(std::size_t count) { return std::string(count, '0'); }

// Exact comparison, so that a result one unit in the last place off fails.
void expect_reads(double (*convert)(std::string_view), const std::vector<Accepted<double>>& cases) {
  // The substring keeps traces short for the cases with thousands of digits. signbit is checked
  // because EXPECT_EQ treats −0.0 and 0.0 as equal.
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("text: '" + text.substr(0, 40) + "'");
    const double value = convert(text);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(std::signbit(value), std::signbit(expected));
  }
}

// decimal_input cuts toward zero at four decimals, so 1.23456 gives 1.2345 and −2.50009 gives
// −2.5. Spaces are allowed at either end. A lone ".", "e" or "-.E" reads as 0, and an exponent
// with no digits counts as none.
TEST(DecimalInput, ReadsValuesCutToFourDecimals) {
  expect_reads(decimal_input, {
                                  {"1.800", 1.8},
                                  {" 12 ", 12.0},
                                  {" 7 ", 7.0},
                                  {"1.5e-2", 0.015},
                                  {"1.23456", 1.2345},
                                  {"0.99999", 0.9999},
                                  {"-2.50009", -2.5},
                                  {"-0.00009", 0.0},  // the count is zero: no negative zero
                                  {"-0", 0.0},
                                  {".", 0.0},
                                  {"e", 0.0},
                                  {"-.E", 0.0},
                                  {"+3", 3.0},
                                  {"-.5", -0.5},
                                  {"5.", 5.0},
                                  {"1e", 1.0},
                                  {"1E+", 1.0},
                                  {"2.5E+3", 2500.0},
                                  {"100000e-5", 1.0},
                                  {"0.00005e1", 0.0005},
                                  {"123.45678e2", 12345.678},
                                  {"0.1", 0.1},
                                  // Above 2^53 ten-thousandths the count itself is rounded only once.
                                  {"900719925474.0993", 900719925474.0993},
                                  {"922337203685477.5807", 922337203685477.5807},
                                  {"-922337203685477", -922337203685477.0},
                                  {"-922337203685477.5808", -922337203685477.5808},
                                  {"9.2e14", 9.2e14},
                                  {"1e-99999999999999999999999", 0.0},
                              });
}

// Thousands of digits are read without overflow: 5000 nines after the point still give 0.9999, and
// an exponent can shift a digit across 5000 zeros.
TEST(DecimalInput, ReadsLongDigitStrings) {
  expect_reads(decimal_input, {
                                  {"0." + std::string(5000, '9'), 0.9999},
                                  {zeros(5000) + "42.5", 42.5},
                                  {"1" + zeros(5000) + "e-5000", 1.0},
                                  {"0." + zeros(5000) + "1e5002", 10.0},
                              });
}

// Only spaces are trimmed, so a tab refuses the text. Commas, inner spaces, doubled signs or
// points, fractional exponents, hexadecimal, inf and nan are all refused, and the message quotes
// the text exactly as typed.
TEST(DecimalInput, RejectsTextsThatAreNotNumbers) {
  const Rejected cases[] = {
      {"", "'' is not a valid floating point value"},
      {"   ", "'   ' is not a valid floating point value"},
      {"abc", "'abc' is not a valid floating point value"},
      {" 3,5 ", "' 3,5 ' is not a valid floating point value"},
      {"+", "'+' is not a valid floating point value"},
      {"-", "'-' is not a valid floating point value"},
      {"  -", "'  -' is not a valid floating point value"},
      {"\t1", "'\t1' is not a valid floating point value"},
      {"1\t", "'1\t' is not a valid floating point value"},
      {"1 2", "'1 2' is not a valid floating point value"},
      {"--1", "'--1' is not a valid floating point value"},
      {"1..2", "'1..2' is not a valid floating point value"},
      {"1e--1", "'1e--1' is not a valid floating point value"},
      {"1e1.5", "'1e1.5' is not a valid floating point value"},
      {"1,000", "'1,000' is not a valid floating point value"},
      {"0x10", "'0x10' is not a valid floating point value"},
      {"inf", "'inf' is not a valid floating point value"},
      {"nan", "'nan' is not a valid floating point value"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE("text: '" + text + "'");
    EXPECT_THROW(decimal_input(text), ConversionError);
    EXPECT_EQ(conversion_message(decimal_input, text), message);
  }
}

// The value is held as a signed 64-bit count of ten-thousandths, so 922337203685477.5807 is the
// largest value and −922337203685477.5808 the smallest. One ten-thousandth beyond either end is
// refused, and so is any value whose exponent pushes it past them.
TEST(DecimalInput, RejectsValuesBeyondTheSigned64BitCount) {
  const std::string cases[] = {
      "922337203685477.5808",
      "-922337203685477.5809",
      "999999999999999",  // fifteen digits, the most a plain number read in one pass has
      "1e15",
      "1e99999999999999999999999",
      "0.0000000000000000000001e99999999999999999999999",
      "1" + zeros(5000),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE("text: '" + text.substr(0, 40) + "'");
    EXPECT_EQ(conversion_message(decimal_input, text), "'" + text + "' is not a valid floating point value");
  }
}

// float_input keeps every decimal and rounds to the nearest double. It keeps −0. Underflow gives
// zero with its sign instead of an error, and 4.9e-324 reaches the smallest denormal.
TEST(FloatInput, ReadsAtFullPrecision) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kSmallestDenormal = std::numeric_limits<double>::denorm_min();
  expect_reads(float_input, {
                                {"1.23456", 1.23456},
                                {"1.5e-2", 0.015},
                                {" 12 ", 12.0},
                                {".", 0.0},
                                {"e", 0.0},
                                {"-0", -0.0},
                                {"0.1", 0.1},
                                {"-2.50009", -2.50009},
                                {"123456789012345678901234567890", 123456789012345678901234567890.0},
                                {"1.7976931348623157e308", kMax},
                                {"4.9e-324", kSmallestDenormal},
                                {"1e-400", 0.0},
                                {"-1e-400", -0.0},
                                {"1e-99999999999999999999999", 0.0},
                                {"0.000000000001e-320", 0.0},
                                {"1" + zeros(400) + "e-400", 1.0},
                                {"0." + zeros(400) + "15e400", 0.15},
                                // Either side of the powers of ten and the counts that a double holds exactly.
                                {"1e22", 1e22},
                                {"1e23", 1e23},
                                {"-9007199254740992e-22", -9007199254740992e-22},
                                {"9007199254740993e-22", 9007199254740993e-22},
                                {"0.0000000000000000000000001", 1e-25},
                            });
}

// Every digit has to be taken into account. Zeros after 2^53 + 1 leave the tie to the even 2^53,
// and 2^53 followed by nines stays below the halfway point, so it rounds down.
TEST(FloatInput, RoundsLongDigitStringsCorrectly) {
  // 2^53 + 1 is a tie between 2^53 and 2^53 + 2; a non-zero digit far behind breaks it upward.
  expect_reads(float_input, {
                                {"9007199254740993", 9007199254740992.0},
                                {"9007199254740993." + zeros(1000), 9007199254740992.0},
                                {"9007199254740993." + zeros(1000) + "1", 9007199254740994.0},
                                {"9007199254740992." + std::string(1000, '9'), 9007199254740992.0},
                            });
}

// A value beyond the largest double is refused instead of turning into infinity.
// 1.7976931348623159e308 rounds past the maximum and is refused too. Hexadecimal floats and "inf"
// are refused.
TEST(FloatInput, RejectsOverflowAndTextsThatAreNotNumbers) {
  const std::string cases[] = {
      // clang-format off
      "1e400", "-1e400", "1.8e308", "1.7976931348623159e308", "1e99999999999999999999999",
      // clang-format on
      "1" + zeros(400),
      "",
      "abc",
      "3,5",
      "+",
      "\t1",
      "0x1p3",
      "inf",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE("text: '" + text.substr(0, 40) + "'");
    EXPECT_THROW(float_input(text), ConversionError);
    EXPECT_EQ(conversion_message(float_input, text), "'" + text + "' is not a valid floating point value");
  }
}

// integer_input takes an optional sign and then decimal digits or hexadecimal after "$", "0x",
// "0X", "x" or "X". Leading spaces are allowed and any count of leading zeros. The result must fit
// in int32, so "-$80000000" reaches the minimum.
TEST(IntegerInput, ReadsDecimalAndHexadecimalIntegers) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const Accepted<std::int32_t> cases[] = {
      // clang-format off
      {"2", 2},           {"  2", 2},         {"+7", 7},
      {"-12", -12},       {"007", 7},         {"0", 0},
      {"-0", 0},          {"2147483647", kMax}, {"-2147483648", kMin},
      {"$1F", 31},        {"$1f", 31},        {"0x1F", 31},
      {"0X1f", 31},       {"x10", 16},        {"X10", 16},
      {"-$1F", -31},      {"+0x10", 16},      {"$7FFFFFFF", kMax},
      {"-$80000000", kMin}, {"$00000000000000000001", 1},
      // clang-format on
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("text: '" + text + "'");
    EXPECT_EQ(integer_input(text), expected);
  }
}

// Trailing spaces, tabs, points, exponents, a sign after the prefix, a prefix without digits and
// hexadecimal digits without a prefix are all refused. "$80000000" is 2^31, one above the int32
// maximum.
TEST(IntegerInput, RejectsOtherTextsAndValuesOutsideInt32) {
  const Rejected cases[] = {
      {"", "'' is not a valid integer value"},
      {" ", "' ' is not a valid integer value"},
      {"2 ", "'2 ' is not a valid integer value"},
      {"2.0", "'2.0' is not a valid integer value"},
      {"\t2", "'\t2' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"+-2", "'+-2' is not a valid integer value"},
      {"- 2", "'- 2' is not a valid integer value"},
      {"1e3", "'1e3' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"-2147483649", "'-2147483649' is not a valid integer value"},
      {"99999999999999999999999", "'99999999999999999999999' is not a valid integer value"},
      {"$80000000", "'$80000000' is not a valid integer value"},
      {"$", "'$' is not a valid integer value"},
      {"0x", "'0x' is not a valid integer value"},
      {"$G", "'$G' is not a valid integer value"},
      {"$+1", "'$+1' is not a valid integer value"},
      {"0x-1", "'0x-1' is not a valid integer value"},
      {"$0x1", "'$0x1' is not a valid integer value"},
      {"1F", "'1F' is not a valid integer value"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE("text: '" + text + "'");
    EXPECT_THROW(integer_input(text), ConversionError);
    EXPECT_EQ(conversion_message(integer_input, text), message);
  }
}

// The error keeps the refused text whole, so that a window can find the field that holds it.
TEST(ConversionErrorText, IsTheRefusedTextAsTyped) {
  // FAIL only runs if float_input returns, so reaching it means no error was thrown.
  try {
    float_input(" 3,5 ");
    FAIL() << "no ConversionError";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.text(), " 3,5 ");
    EXPECT_EQ(error.expected(), ConversionError::Expected::FloatingPoint);
  }
  try {
    integer_input("2,0");
    FAIL() << "no ConversionError";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.text(), "2,0");
    EXPECT_EQ(error.expected(), ConversionError::Expected::Integer);
  }
}

// A floating point text with one comma that becomes a number gets the corrected text, with its
// spaces trimmed. Other commas get a general hint, an integer field gets its own hint, and a text
// without a comma gets none.
TEST(DecimalCommaHint, SuggestsThePointOnlyWhereItReads) {
  using Expected = ConversionError::Expected;
  const struct {
    const char* text;
    Expected expected;
    const char* hint;  // nullptr: no hint
  } cases[] = {
      {"3,5", Expected::FloatingPoint, "Il separatore decimale è il punto: scrivi «3.5» invece di «3,5»."},
      {" -0,85 ", Expected::FloatingPoint, "Il separatore decimale è il punto: scrivi «-0.85» invece di «-0,85»."},
      {"1,234.5", Expected::FloatingPoint, "Il separatore decimale è il punto, non la virgola."},
      {",", Expected::FloatingPoint, "Il separatore decimale è il punto, non la virgola."},
      {"2,0", Expected::Integer, "Qui va un numero intero, senza virgola."},
      {"3.5x", Expected::FloatingPoint, nullptr},
      {"", Expected::FloatingPoint, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text: '") + c.text + "'");
    // The hint is built from a ConversionError made directly, so it depends only on the text and
    // the expected kind.
    const std::optional<std::string> hint = decimal_comma_hint(ConversionError(c.text, c.expected));
    EXPECT_EQ(hint.has_value(), c.hint != nullptr);
    if (hint && c.hint) {
      EXPECT_EQ(*hint, c.hint);
    }
  }
}

}  // namespace
}  // namespace vialtra
