// Sensitivity values: exact decimal texts the field reads, in integer steps, and every refused range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators.hpp"
#include "number_input.hpp"
#include "sensitivity.hpp"
#include "value_range.hpp"

namespace vialtra::whatif {
namespace {

// Both lookups assume the named calculator exists and dereference the result.
const Calculator& motorway() { return *find_calculator("autostrada"); }
const Calculator& stop_controlled() { return *find_calculator("intersezione"); }

// Every value comes from its index through value_text, from 0 to count - 1.
std::vector<std::string> texts_of(const ValueRange& range) {
  std::vector<std::string> texts;
  for (std::int64_t i = 0; i < range.count; ++i) texts.push_back(value_text(range, i));
  return texts;
}

TEST(ValueRange, ValuesAreExactDecimalTextsTheFieldReads) {
  struct Case {
    const Calculator& calculator;
    const char* argument;
    std::vector<std::string> texts;
  };
  // A negative step runs down from FROM, a range whose FROM equals TO gives that one value
  // whatever the step, and the intersection field takes nine decimals where the motorway's volume
  // refuses five.
  const Case cases[] = {
      // tenths by an integer count of steps: 0.3 is "0.3", and the last value is TO exactly
      {motorway(),
       "FattOraPunta_TXT=0:1:0.1",
       {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
      {motorway(), "VolumeOraPunta_TXT=5000:1000:-1500", {"5000", "3500", "2000"}},
      {motorway(), "VolumeOraPunta_TXT=0:10:3", {"0", "3", "6", "9"}},  // stops before passing TO
      {motorway(), "Pendenza_TXT=-0.5:0.5:0.25", {"-0.5", "-0.25", "0", "0.25", "0.5"}},
      {motorway(), "corsie_TXT=2:4:1", {"2", "3", "4"}},
      {motorway(), "FattOraPunta_TXT=0.9:0.9:5", {"0.9"}},
      {motorway(), "VolumeOraPunta_TXT=1:1.0002:0.0001", {"1", "1.0001", "1.0002"}},
      {stop_controlled(), "Q_1_TXT=0.000000001:0.000000003:0.000000001", {"0.000000001", "0.000000002", "0.000000003"}},
  };
  for (const Case& c : cases) {
    // The argument is NAME=FROM:TO:STEP for one control of the calculator.
    const ValueRange range = parse_variation(c.calculator, c.argument);
    EXPECT_EQ(texts_of(range), c.texts) << c.argument;
  }
}

TEST(ValueRange, TenthsDoNotDriftOverAMillionSteps) {
  // From 0 to 99999.9 by 0.1 is 999999 steps, so 1000000 values.
  const ValueRange range = parse_variation(motorway(), "VolumeOraPunta_TXT=0:99999.9:0.1");
  ASSERT_EQ(range.count, 1'000'000);
  EXPECT_EQ(value_text(range, 999'999), "99999.9");
  // The text at index 3 must read back as the very double 0.3, which a running sum of 0.1 steps
  // would miss.
  EXPECT_EQ(decimal_input(value_text(range, 3)), 0.3);
  EXPECT_EQ(decimal_input(value_text(range, 123'457)), 12345.7);
}

// Combinations count as a mixed-radix number, 2 × 3 = 6: index 2 is the first lane value with the
// third volume, and index 3 moves the lanes to 3 and the volume back to 1000.
TEST(ValueRange, CombinationsRunTheLastRangeFastest) {
  const std::vector<ValueRange> ranges = {parse_variation(motorway(), "corsie_TXT=2:3:1"),
                                          parse_variation(motorway(), "VolumeOraPunta_TXT=1000:3000:1000")};
  ASSERT_EQ(combination_count(ranges), 6);
  EXPECT_EQ(combination_texts(ranges, 0), (std::vector<std::string>{"2", "1000"}));
  EXPECT_EQ(combination_texts(ranges, 2), (std::vector<std::string>{"2", "3000"}));
  EXPECT_EQ(combination_texts(ranges, 3), (std::vector<std::string>{"3", "1000"}));
  EXPECT_EQ(combination_texts(ranges, 5), (std::vector<std::string>{"3", "3000"}));
}

TEST(ValueRange, RefusesWhatCannotRunNamingIt) {
  struct Case {
    const char* argument;
    const char* message;
  };
  // Each refusal names the field or the argument it cannot run, from a zero or backward step to a
  // bad form of the whole argument.
  const Case cases[] = {
      {"VolumeOraPunta_TXT=1000:2000:0", "VolumeOraPunta_TXT: il passo \"0\" è zero"},
      {"VolumeOraPunta_TXT=1000:2000:-100",
       "VolumeOraPunta_TXT: il passo \"-100\" va nel senso opposto, da 1000 a 2000 serve un passo positivo"},
      {"VolumeOraPunta_TXT=2000:1000:100",
       "VolumeOraPunta_TXT: il passo \"100\" va nel senso opposto, da 2000 a 1000 serve un passo negativo"},
      {"VolumeOraPunta_TXT=0:1000000:1", "VolumeOraPunta_TXT: 1000001 valori, più di 1000000"},
      {"VolumeOraPunta_TXT=1e3:2000:100",
       "VolumeOraPunta_TXT: DA \"1e3\" non è un numero (scriverlo con il punto decimale, senza esponente)"},
      {"VolumeOraPunta_TXT=1000:abc:100",
       "VolumeOraPunta_TXT: A \"abc\" non è un numero (scriverlo con il punto decimale, senza esponente)"},
      {"VolumeOraPunta_TXT=1000:2000:",
       "VolumeOraPunta_TXT: PASSO \"\" non è un numero (scriverlo con il punto decimale, senza esponente)"},
      {"VolumeOraPunta_TXT=0:1:0.00001",
       "VolumeOraPunta_TXT legge al più quattro decimali (gli altri li taglia): \"0.00001\""},
      {"corsie_TXT=2:4:0.5", "corsie_TXT legge numeri interi: \"0.5\" ha decimali"},
      {"corsie_TXT=2:3000000000:1", "corsie_TXT: \"3000000000\" non è un numero intero: il campo non lo accetta"},
      {"Volume=1:2:1", "controllo sconosciuto per autostrada: Volume"},
      {"VolumeOraPunta_TXT", "--varia vuole NOME=DA:A:PASSO, non \"VolumeOraPunta_TXT\""},
      {"VolumeOraPunta_TXT=1:2", "--varia vuole NOME=DA:A:PASSO, non \"VolumeOraPunta_TXT=1:2\""},
      {"VolumeOraPunta_TXT=1:2:1:4", "--varia vuole NOME=DA:A:PASSO, non \"VolumeOraPunta_TXT=1:2:1:4\""},
  };
  for (const Case& c : cases) {
    try {
      parse_variation(motorway(), c.argument);
      // Reaching this line means the argument was accepted when it should have been refused.
      ADD_FAILURE() << c.argument << " was taken";
    } catch (const RangeError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.argument;
    }
  }
  try {
    // A field read from a list of items cannot be varied at all.
    parse_variation(*find_calculator("strada"), "AndTerreno_TXT=1:2:1");
    ADD_FAILURE() << "a combo box was varied";
  } catch (const RangeError& error) {
    EXPECT_STREQ(error.what(), "AndTerreno_TXT non è un campo numerico ma un elenco di voci: non si può far variare");
  }
}

TEST(ValueRange, AMillionCombinationsInAllAtMost) {
  // 1 to 1000 by 1 gives 1000 values, 0 to 0.1 by 0.0001 gives 1001, and together that is 1001000
  // combinations, over the cap of 1000000.
  const std::vector<ValueRange> ranges = {parse_variation(motorway(), "VolumeOraPunta_TXT=1:1000:1"),
                                          parse_variation(motorway(), "FattOraPunta_TXT=0:0.1:0.0001")};
  try {
    combination_count(ranges);
    ADD_FAILURE() << "1000 × 1001 combinations were taken";
  } catch (const RangeError& error) {
    EXPECT_STREQ(error.what(), "--varia: 1000 × 1001 combinazioni, più di 1000000");
  }
  // The first range alone stays under the cap and counts 1000.
  EXPECT_EQ(combination_count(std::span(ranges).first(1)), 1000);
}

}  // namespace
}  // namespace vialtra::whatif
