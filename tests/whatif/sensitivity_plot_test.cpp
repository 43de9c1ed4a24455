// A sensitivity run kept for a window: its bands grade its rows as the computation does, and its plot draws
// what it can and says what it leaves out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculators.hpp"
#include "sensitivity_table.hpp"

namespace vialtra::whatif {
namespace {

// The grade the limits give a value, each interval closed above.
std::string graded_by(const FigureGrades& grades, double value) {
  // The walk stops at the first limit the value does not exceed, so a value equal to a limit takes
  // the lower grade: with limits {7, 11, 16, 22, 28}, 11 gives index 1 ("B") and 11.5 gives index
  // 2 ("C").
  std::size_t index = 0;
  while (index < grades.limits.size() && value > grades.limits[index]) ++index;
  // A value above every limit leaves index at limits.size(), so grades needs one entry more than
  // limits, as the six grades against five limits in the second test.
  return grades.grades[index];
}

TEST(SensitivityPlot, TheBandsOfAFigureGradeEveryRowAsTheComputationDoes) {
  const struct {
    const char* command;
    const char* field;
    const char* from;
    const char* to;
    const char* step;
    const char* part;
    const char* figure;
  } cases[] = {
      {"autostrada", "VolumeOraPunta_TXT", "500", "7000", "250", "", "density"},
      {"rampa", "Rampa_E_portata_TXT", "0", "3000", "100", "", "influence_density"},
      {"intersezione", "Q_5_TXT", "0", "1500", "50", "Manovra 4", "delay"},
      {"rotatoria", "Q12_TXT", "0", "1500", "50", "Braccio 1", "reserve_capacity"},
  };
  for (const auto& run : cases) {
    SCOPED_TRACE(run.command);
    const Calculator& calculator = *find_calculator(run.command);
    TextTable base(calculator.controls);
    // Only the ramp case sets portata_monte_TXT, to 3000, before the sweep; the other cases start
    // from the calculator's declared texts.
    if (std::string_view(run.command) == "rampa") base.set_text("portata_monte_TXT", "3000");
    const ValueRange range = parse_range(*find_control(calculator.controls, run.field), run.from, run.to, run.step);
    const SensitivityTable table = sensitivity_table(calculator, base, range);
    const PlottedFigure figure{run.part, run.figure, run.figure};
    const SensitivitySeries series = sensitivity_series(table, figure, run.field);
    // The bands are read from the first row's results alone and then held against every row of the
    // sweep.
    const std::optional<FigureGrades> grades = figure_grades(calculator, run.figure, table.results.front());
    ASSERT_TRUE(grades.has_value());
    int graded = 0;
    for (std::size_t row = 0; row < series.figures.size(); ++row) {
      // Rows the computation left without a grade, or whose figure is NaN or infinite, have
      // nothing to compare and are skipped.
      if (series.grades[row].empty() || !std::isfinite(series.figures[row])) continue;
      EXPECT_EQ(graded_by(*grades, series.figures[row]), series.grades[row]) << "row " << row;
      ++graded;
    }
    // More than five compared rows are required, so a sweep where nearly every row is skipped
    // still fails.
    EXPECT_GT(graded, 5);
  }
  // A figure with no bands, here capacity with empty results, gives no grades at all.
  EXPECT_FALSE(figure_grades(*find_calculator("autostrada"), "capacity", {}).has_value());
}

TEST(SensitivityPlot, ItDrawsWhatItCanAndSaysWhatItLeavesOut) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  SensitivitySeries series{"Volume [veicoli/h]", "Densità [autovetture/km/corsia]", {1, 2, 3, 4},
                           {5, kNan, 12, 30}, {"A", "", "B", "E"}};
  // clang-format on
  const FigureGrades bands{{7, 11, 16, 22, 28}, {"A", "B", "C", "D", "E", "F"}};
  // Row 1 has a NaN figure and an empty grade; rows 0, 2 and 3 have values 5, 12 and 30.
  plot::Plot drawn = sensitivity_plot(series, bands);
  ASSERT_EQ(drawn.panels.size(), 1U);
  const plot::Panel& panel = drawn.panels.front();
  // Only the three rows with a finite figure get a marker.
  EXPECT_EQ(panel.markers.size(), 3U);
  // The last marker takes the fill of "E", the grade the series carries for that row, although 30
  // lies above the last limit 28.
  EXPECT_EQ(panel.markers.back().fill, plot::grade_colour("E"));
  EXPECT_TRUE(std::isnan(panel.lines.front().points[1].x));  // the line breaks at the row without a value
  ASSERT_EQ(panel.notes.size(), 1U);
  // The note counts the one row of four that was left out.
  EXPECT_EQ(panel.notes.front().substr(0, 12), "1 righe su 4");
  // Each band's outline is kept inside the panel's y range.
  for (const plot::Band& band : panel.bands) {
    for (const plot::Point& corner : band.outline) EXPECT_TRUE(plot::within(panel.y.range, corner.y)) << band.label;
  }

  // With no finite figure there is nothing to draw a line through, and the note says no row was
  // drawn.
  series.figures = {kNan, kNan, kNan, kNan};
  drawn = sensitivity_plot(series, bands);
  EXPECT_TRUE(drawn.panels.front().lines.empty());
  EXPECT_NE(drawn.panels.front().notes.front().find("Nessuna riga"), std::string::npos);
}

}  // namespace
}  // namespace vialtra::whatif
