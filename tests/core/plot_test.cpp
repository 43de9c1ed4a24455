// The plot description's shared geometry: round axes, clipping, grade bands, the layout, the grade colours,
// and the bounded series of a run of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "bounded_series.hpp"
#include "plot.hpp"

namespace vialtra::plot {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<std::string> tick_texts(const Axis& axis) {
  std::vector<std::string> texts;
  for (const Tick& tick : axis.ticks) texts.push_back(tick.text);
  return texts;
}

TEST(PlotAxis, RoundTicksEncloseTheValues) {
  const struct {
    double low, high;
    Range range;
    std::vector<std::string> ticks;
  } cases[] = {
      {0, 2431.08, {0, 2500}, {"0", "500", "1000", "1500", "2000", "2500"}},
      {0, 1.2, {0, 1.2}, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2"}},
      {-3, 27, {-5, 30}, {"-5", "0", "5", "10", "15", "20", "25", "30"}},
      {0, 0.05, {0, 0.05}, {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"}},
      {0, 14, {0, 15}, {"0.0", "2.5", "5.0", "7.5", "10.0", "12.5", "15.0"}},
      // A range of one value is widened around it; one that is not finite becomes [0, 1].
      {5, 5, {2, 8}, {"2", "3", "4", "5", "6", "7", "8"}},
      {kNotANumber, 5, {0, 1}, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
      {0, kInfinity, {0, 1}, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
    const Axis axis = round_axis("asse", c.low, c.high);
    EXPECT_DOUBLE_EQ(axis.range.low, c.range.low);
    EXPECT_DOUBLE_EQ(axis.range.high, c.range.high);
    EXPECT_EQ(tick_texts(axis), c.ticks);
  }
  // Values so far from 0 that a step no longer moves them still give a bounded axis.
  EXPECT_LE(round_axis("", 1e300, 1e300 * (1 + 1e-15)).ticks.size(), 65u);
}

TEST(PlotAxis, CategoriesStandOnTheirTicksWithRoomForBandLabels) {
  const Axis axis = category_axis("Manovra", {"1", "4", "7"});
  EXPECT_TRUE(axis.categories);
  EXPECT_EQ(tick_texts(axis), (std::vector<std::string>{"1", "4", "7"}));
  EXPECT_EQ(axis.ticks[2].value, 2);
  EXPECT_EQ(axis.range.low, -0.5);
  EXPECT_GT(at_fraction(axis.range, 0.965), 2 + 0.35);  // the bands' labels clear the last bar
}

TEST(PlotGeometry, PolygonsAreCutToTheFrame) {
  const Range unit{0, 1};
  // A triangle reaching out of the frame keeps its part inside, every vertex within the ranges.
  const std::vector<Point> cut = clipped({{0.5, 0.5}, {3, 0.5}, {0.5, 3}}, unit, unit);
  ASSERT_FALSE(cut.empty());
  for (const Point& point : cut) {
    EXPECT_TRUE(within(unit, point.x) && within(unit, point.y)) << point.x << ", " << point.y;
  }
  EXPECT_TRUE(clipped({{2, 2}, {3, 2}, {3, 3}}, unit, unit).empty());
  EXPECT_TRUE(clipped({{0, 0}, {kNotANumber, 1}, {1, 1}}, unit, unit).empty());
  // Coordinates far beyond the frame are cut exactly at its edges.
  const std::vector<Point> wide =
      clipped({{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}}, unit, unit);
  EXPECT_EQ(wide.size(), 4u);
}

TEST(PlotGeometry, GradeBandsSplitTheAxisAtTheLimits) {
  const Axis x = round_axis("", 0, 1500);
  const Axis y = round_axis("", 0, 30);
  const std::vector<Band> bands = grade_bands(x, y, {6, 12, 17, 22, 50});
  ASSERT_EQ(bands.size(), 6u);
  const struct {
    const char* letter;
    double bottom, top;
  } expected[] = {{"A", 0, 6}, {"B", 6, 12}, {"C", 12, 17}, {"D", 17, 22}, {"E", 22, 30}};
  for (std::size_t index = 0; index < 5; ++index) {
    SCOPED_TRACE(expected[index].letter);
    EXPECT_EQ(bands[index].label, expected[index].letter);
    ASSERT_EQ(bands[index].outline.size(), 4u);
    EXPECT_EQ(bands[index].outline[0].y, expected[index].bottom);
    EXPECT_EQ(bands[index].outline[2].y, expected[index].top);
    EXPECT_EQ(bands[index].fill, band_colour(expected[index].letter));
    EXPECT_TRUE(within({expected[index].bottom, expected[index].top}, bands[index].label_at.y));
  }
  EXPECT_TRUE(bands[5].outline.empty());  // "F" starts above the axis
}

// Relative luminance of an sRGB colour, 0 to 255, as a grey print shows it.
double grey(Argb colour) {
  return 0.2126 * ((colour >> 16) & 0xFF) + 0.7152 * ((colour >> 8) & 0xFF) + 0.0722 * (colour & 0xFF);
}

TEST(PlotColours, GradesStayApartInGrey) {
  for (std::size_t index = 1; index < kGradeColours.size(); ++index) {
    const std::string better(1, static_cast<char>('A' + index - 1));
    const std::string worse(1, static_cast<char>('A' + index));
    EXPECT_GT(grey(grade_colour(better)) - grey(grade_colour(worse)), 25) << better << " / " << worse;
    EXPECT_GT(grey(band_colour(better)) - grey(band_colour(worse)), 4) << better << " / " << worse;
  }
  EXPECT_EQ(grade_colour(""), kNoGradeColour);
  EXPECT_EQ(grade_colour("saturo"), kNoGradeColour);
  EXPECT_EQ(lightened(0xFF000000, 1), 0xFFFFFFFFu);
  EXPECT_EQ(lightened(0xFF336699, 0), 0xFF336699u);
}

TEST(PlotTexts, FiguresAndWhatCannotBeDrawn) {
  EXPECT_EQ(figure_text(19.8786), "19.88");
  EXPECT_EQ(figure_text(2251), "2251");
  EXPECT_EQ(figure_text(kNotANumber), "non è un numero");
  EXPECT_EQ(figure_text(-kInfinity), "-infinito");
  EXPECT_EQ(not_drawable(1), "");
  EXPECT_EQ(not_drawable(kInfinity), "ha un valore infinito");
}

bool inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom && inner.left <= inner.right && inner.top <= inner.bottom;
}

TEST(PlotLayout, FramesStayInsideTheirCellsAndTheDrawing) {
  Plot plot;
  plot.title = "Titolo";
  plot.columns = 2;
  for (int index = 0; index < 3; ++index) {
    Panel panel;
    panel.x = round_axis("x", 0, 3200);
    panel.y = round_axis("y", 0, 100000);
    plot.panels.push_back(panel);
  }
  plot.panels[2].span = 2;
  const Box drawing{0, 0, 1000, 600};
  const Layout placed = layout(plot, 1000, 600);
  ASSERT_EQ(placed.panels.size(), 3u);
  for (const PanelLayout& panel : placed.panels) {
    EXPECT_TRUE(inside(panel.frame, panel.cell));
    EXPECT_TRUE(inside(panel.cell, drawing));
    EXPECT_GT(panel.frame.width(), 300);
    // Room at the left for the widest tick text, "100000", and the axis' title.
    EXPECT_GE(panel.frame.left - panel.cell.left, text_width("100000", kTextPixels) + kTextPixels);
  }
  EXPECT_LE(placed.panels[0].cell.right, placed.panels[1].cell.left);
  EXPECT_EQ(placed.panels[2].cell.left, placed.panels[0].cell.left);  // a row of its own, both columns wide
  EXPECT_EQ(placed.panels[2].cell.right, placed.panels[1].cell.right);
  EXPECT_GE(placed.panels[2].cell.top, placed.panels[0].cell.bottom);

  // A drawing too small for the texts gets frames of no size, never inverted ones.
  for (const PanelLayout& panel : layout(plot, 20, 20).panels) {
    EXPECT_GE(panel.frame.width(), 0);
    EXPECT_GE(panel.frame.height(), 0);
  }
  EXPECT_EQ(pixel_x(plot.panels[0].x, placed.panels[0].frame, plot.panels[0].x.range.high),
            placed.panels[0].frame.right);
  EXPECT_EQ(pixel_y(plot.panels[0].y, placed.panels[0].frame, 0), placed.panels[0].frame.bottom);
}

}  // namespace
}  // namespace vialtra::plot

namespace vialtra {
namespace {

TEST(BoundedSeries, AShortRunIsKeptWhole) {
  BoundedSeries recorder;
  for (int position = 0; position < 300; ++position) recorder.add(position, position % 2 == 0 ? 300 : 900);
  const KeySeries series = recorder.series("c", "C", "veq/h");
  ASSERT_EQ(series.values.size(), 300u);
  EXPECT_EQ(series.positions[299], 299);
  EXPECT_EQ(series.values[298], 300);
  EXPECT_EQ(series.values[299], 900);
}

TEST(BoundedSeries, ALongRunKeepsItsSwingItsFirstNotANumberAndItsEnd) {
  BoundedSeries recorder;
  constexpr int kLength = 1'000'000;
  for (int position = 0; position < kLength; ++position) {
    double value = position % 2 == 0 ? 100 : 200;
    if (position >= 700'001) value = std::numeric_limits<double>::quiet_NaN();
    if (position == kLength - 1) value = 5;
    recorder.add(position, value);
  }
  const KeySeries series = recorder.series("c", "C", "veq/h");
  EXPECT_LE(series.values.size(), 3u * BoundedSeries::kSpans + 1);
  ASSERT_EQ(series.positions.size(), series.values.size());
  for (std::size_t index = 1; index < series.positions.size(); ++index) {
    EXPECT_LT(series.positions[index - 1], series.positions[index]);
  }
  // Every span before the values stop being numbers still shows both ends of the swing.
  std::set<double> early;
  for (std::size_t index = 0; index < series.values.size() && series.positions[index] < 350'000; ++index) {
    early.insert(series.values[index]);
  }
  EXPECT_EQ(early, (std::set<double>{100, 200}));
  double first_not_a_number = -1;
  for (std::size_t index = 0; index < series.values.size(); ++index) {
    if (std::isnan(series.values[index])) {
      first_not_a_number = series.positions[index];
      break;
    }
  }
  EXPECT_EQ(first_not_a_number, 700'001);
  EXPECT_EQ(series.positions.back(), kLength - 1);
  EXPECT_EQ(series.values.back(), 5);
}

}  // namespace
}  // namespace vialtra
