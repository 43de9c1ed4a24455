// Tests that conversions keep the "." separator whatever locale the process runs under.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "number_input.hpp"
#include "number_text.hpp"

namespace vialtra {
namespace {

// Number punctuation of a region that writes 1.234.567,89.
class CommaDecimalPoint : public std::numpunct<char> {
 protected:
  // Swaps the classic punctuation: ',' becomes the decimal point and '.' the thousands separator,
  // so any conversion that consults the global locale would give or accept "1,5" for 1.5.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // "\3" groups digits in threes, so a stream imbued with this locale would print 1234567 as
  // 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

class HostileLocale : public testing::Test {
 protected:
  void SetUp() override {
    // The std::locale takes ownership of the facet and deletes it when its last copy goes; from
    // here the global C++ locale punctuates numbers with ','.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
    // The C library part only where such a locale is installed.
    for (const char* name : {"it_IT.UTF-8", "de_DE.UTF-8", "it_IT.utf8", "de_DE.utf8"}) {
      // setlocale returns nullptr for a locale that isn't installed; the loop stops at the first
      // one that succeeds, and if none does, the C numeric locale stays as it was.
      if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
    }
  }

  void TearDown() override {
    // Both the C library and the C++ global locale go back to the classic ones, so later tests in
    // the same process see "." again.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
  }
};

TEST_F(HostileLocale, ConversionsStillUseTheFullStop) {
  // Guards the premise: without the facet in place, the expectations below would pass without
  // testing anything.
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');

  EXPECT_EQ(decimal_input("1.5"), 1.5);
  // The fifth decimal is dropped, not rounded: "1.23456" reads as 1.2345, not 1.2346.
  EXPECT_EQ(decimal_input("1.23456"), 1.2345);
  EXPECT_THROW(decimal_input("3,5"), ConversionError);
  EXPECT_EQ(float_input("1.23456"), 1.23456);
  EXPECT_EQ(float_input("1.5e-2"), 0.015);
  EXPECT_THROW(float_input("3,5"), ConversionError);
  EXPECT_EQ(integer_input("1234567"), 1234567);
  // Under this locale's grouping "1.234" could mean 1234; integer input refuses it instead.
  EXPECT_THROW(integer_input("1.234"), ConversionError);
}

TEST_F(HostileLocale, TextsStillUseTheFullStopAndNoGrouping) {
  // Currency text keeps four decimals: 1800.123456 rounds to 1800.1235.
  EXPECT_EQ(currency_text(1800.123456), "1800.1235");
  EXPECT_EQ(currency_text(1234567.5), "1234567.5");
  EXPECT_EQ(float_text(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(float_text(1234567.25), "1234567.25");
  EXPECT_EQ(float_text(1.5e-5), "1.5E-5");
  EXPECT_EQ(pattern_text(1234.5, Pattern::Thousandths), "1234.500");
  // The Hundredths pattern writes no integer zero: 0.5 gives ".50".
  EXPECT_EQ(pattern_text(0.5, Pattern::Hundredths), ".50");
  EXPECT_EQ(integer_text(1234567), "1234567");
}

}  // namespace
}  // namespace vialtra
