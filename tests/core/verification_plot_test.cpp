// The signalized intersection's plot, from a verification's key results: bars per lane group coloured by
// grade, capacity at x = 1, the delay bands and the mean delay; delays that are not numbers are named.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "verification.hpp"
#include "verification_plot.hpp"

namespace vialtra::signal {
namespace {

// A quiet NaN, used to feed delays that are not numbers to the plot.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Builds a lane-group element with two keyed values: the control delay in seconds and the unitless
// saturation degree x.
KeyElement group(const char* name, const char* grade, double delay, double saturation) {
  return {name, grade, {{"control_delay", "d", "s", delay}, {"saturation_degree", "x", "", saturation}}};
}

// The third group has zero delay, zero saturation and an empty grade, which is how a lane group
// with no flow reaches the plot.
TEST(VerificationPlot, BarsPerLaneGroupColouredByGrade) {
  KeyResults results;
  results.grade = "C";
  results.headline = {"mean_delay", "Ritardo.Medio", "s", 27.3};
  results.elements = {group("1,2,3", "C", 26.96, 0.5), group("4", "E", 70, 1.4), group("7,10", "", 0, 0)};
  const plot::Plot plot = verification_plot(results);
  ASSERT_EQ(plot.panels.size(), 2u);
  // The panels come in a fixed order: saturation first, delay second.
  const plot::Panel& saturation = plot.panels[0];
  const plot::Panel& delay = plot.panels[1];
  // The x ticks carry the lane-group names in element order, so tick 1 is "4".
  EXPECT_EQ(saturation.x.ticks.at(1).text, "4");
  ASSERT_EQ(saturation.bars.size(), 3u);
  EXPECT_EQ(saturation.bars[1].value, 1.4);
  EXPECT_EQ(saturation.bars[1].fill, plot::grade_colour("E"));
  EXPECT_EQ(saturation.bars[2].fill, plot::kNoGradeColour);  // no flow: "-" in the report, no grade
  // The first guide marks x = 1, the capacity, so a bar above it is oversaturated.
  EXPECT_EQ(saturation.guides.at(0).value, 1);
  // The y range must reach at least the tallest bar, 1.4, even though the guide sits at 1.
  EXPECT_GE(saturation.y.range.high, 1.4);
  EXPECT_EQ(delay.bars[0].text, "26.96 (C)");
  EXPECT_EQ(delay.guides.at(0).value, 27.3);
  EXPECT_EQ(delay.guides[0].label, "Ritardo medio 27.3 (C)");
  // The delay bands are the verification's: "E" from 55 to 80.
  ASSERT_EQ(delay.bands.size(), 6u);
  EXPECT_EQ(delay.bands[4].label, "E");
  EXPECT_EQ(delay.bands[4].outline[0].y, kDelayLimits[3]);
  EXPECT_EQ(delay.bands[4].outline[2].y, kDelayLimits[4]);
  EXPECT_TRUE(delay.notes.empty());
}

// A NaN delay, a delay far off the scale and a NaN mean each get a note. The NaN mean also removes
// the mean-delay guide.
TEST(VerificationPlot, DelaysThatAreNotNumbersOrOutOfScaleAreNamed) {
  KeyResults results;
  results.grade = "F";
  results.headline = {"mean_delay", "Ritardo.Medio", "s", kNotANumber};
  results.elements = {group("1", "F", kNotANumber, 0), group("2,3", "F", 5000, 9)};
  const plot::Plot plot = verification_plot(results);
  const plot::Panel& delay = plot.panels[1];
  std::string notes;
  for (const std::string& note : delay.notes) notes += note + "\n";
  EXPECT_NE(notes.find("Gruppo 1: il ritardo non è un numero"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Gruppo 2,3: il ritardo esce dalla scala"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Il ritardo medio non è un numero"), std::string::npos) << notes;
  EXPECT_TRUE(delay.guides.empty());
  // The 5000 s delay must not stretch the axis; the range stays within three times the last delay
  // limit plus 20.
  EXPECT_LE(delay.y.range.high, 3 * kDelayLimits.back() + 20);
  // A NaN delay is labelled "n.d." but still carries its grade.
  EXPECT_EQ(delay.bars[0].text, "n.d. (F)");

  // Empty key results give a single panel whose first note says there are no results, not an empty
  // plot.
  const plot::Plot nothing = verification_plot({});
  ASSERT_EQ(nothing.panels.size(), 1u);
  EXPECT_NE(nothing.panels[0].notes.at(0).find("Nessun risultato"), std::string::npos);
}

}  // namespace
}  // namespace vialtra::signal
