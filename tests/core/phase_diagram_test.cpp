// The phase diagram's geometry: scales, rows, frame, grid, texts and the segments of each phase row.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "phase_diagram.hpp"

namespace vialtra::signal {
namespace {

// Sets only the name and the three displayed times; yellow 4 and all-red 3 are the defaults when
// they are omitted.
PhaseTiming phase(const char* name, std::int32_t green, std::int32_t yellow = 4, std::int32_t all_red = 3) {
  PhaseTiming times;
  times.name = name;
  times.green = green;
  times.yellow = yellow;
  times.all_red = all_red;
  return times;
}

// Four phases of a 90 s cycle: 24 + 22 + 22 + 22.
DiagramInput four_phases() {
  // The third field, "Semaforo", is the name that appears in the title text.
  return {{phase("2,3,5,6", 17), phase("1,4", 15), phase("8,9,11,12", 15), phase("7,10", 15)}, 90, "Semaforo"};
}

// Picks the segments of one row by exact equality of span.top. This works because row_band
// computes the same top the diagram used. The seconds come back in the diagram's segment order.
std::vector<std::int64_t> seconds_of_row(const PhaseDiagram& diagram, double top) {
  std::vector<std::int64_t> seconds;
  for (const DiagramSegment& segment : diagram.segments) {
    if (segment.span.top == top) seconds.push_back(segment.seconds);
  }
  return seconds;
}

TEST(PhaseDiagram, FourPhasesOnTheInitialImage) {
  // The frame spans 700 pixels, of which 630 after the name column at x = 80 hold the cycle, so
  // 630 / 90 gives 7 pixels a second. Five rows of 20 units each (title plus four phases) share
  // the 137-pixel height, so rows = 137 / 100. Row 0 therefore ends at 10 + 20 × 1.37 = 37.4.
  const DiagramScales scales = diagram_scales(720, 157, 90, 4);
  EXPECT_DOUBLE_EQ(scales.rows, 1.37);
  EXPECT_DOUBLE_EQ(scales.seconds, 7);
  EXPECT_DOUBLE_EQ(row_band(0, scales).bottom, 37.4);
  EXPECT_DOUBLE_EQ(row_band(4, scales).top, 119.6);
  EXPECT_DOUBLE_EQ(row_band(4, scales).bottom, 147);

  const PhaseDiagram diagram = phase_diagram(four_phases(), 720, 157);
  EXPECT_EQ(diagram.bitmap_width, 720);
  EXPECT_EQ(diagram.bitmap_height, 157);
  EXPECT_EQ(diagram.frame, (DiagramBox{10, 10, 710, 147}));
  // One vertical line at the name column, plus one horizontal line at the bottom of each of the
  // five rows.
  ASSERT_EQ(diagram.grid.size(), 6u);
  EXPECT_EQ(diagram.grid[0], (DiagramLine{80, 10, 80, 147}));
  EXPECT_DOUBLE_EQ(diagram.grid[1].y1, 37.4);
  EXPECT_EQ(diagram.grid[1].x1, 10);
  EXPECT_EQ(diagram.grid[1].x2, 710);
  EXPECT_DOUBLE_EQ(diagram.grid[5].y1, 147);  // on the frame's lower edge

  // Column label, title, then one name per phase. Boxes sit 5 pixels inside their row: 37.4 - 5 =
  // 32.4 and 119.6 + 5 = 124.6.
  ASSERT_EQ(diagram.texts.size(), 6u);
  EXPECT_EQ(diagram.texts[0].text, "Manovre");
  EXPECT_FALSE(diagram.texts[0].centred);
  // Fonts scale with rows: 12 × 1.37 for the label and title, 10 × 1.37 for phase names and
  // segment numbers.
  EXPECT_DOUBLE_EQ(diagram.texts[0].font_pixels, 16.44);
  EXPECT_DOUBLE_EQ(diagram.texts[0].box.bottom, 32.4);
  EXPECT_EQ(diagram.texts[1].text, "Fasi Semaforo - Ciclo 90 [s]");
  EXPECT_EQ(diagram.texts[1].box.left, 85);
  EXPECT_EQ(diagram.texts[1].box.right, 710);
  EXPECT_EQ(diagram.texts[5].text, "7,10");
  EXPECT_DOUBLE_EQ(diagram.texts[5].font_pixels, 13.7);
  EXPECT_DOUBLE_EQ(diagram.texts[5].box.top, 124.6);
  EXPECT_DOUBLE_EQ(diagram.segment_font_pixels, 13.7);

  // Phase 1 has no leading red; the last phase's trailing red is its all-red alone.
  EXPECT_EQ(seconds_of_row(diagram, row_band(1, scales).top), (std::vector<std::int64_t>{17, 4, 3 + 66}));
  // A later phase first shows red for the time of the phases before it: 24 here and 24 + 22 + 22 =
  // 68 in row 4. The red after its own yellow fills the rest of the 90-second cycle.
  EXPECT_EQ(seconds_of_row(diagram, row_band(2, scales).top), (std::vector<std::int64_t>{24, 15, 4, 3 + 44}));
  EXPECT_EQ(seconds_of_row(diagram, row_band(4, scales).top), (std::vector<std::int64_t>{68, 15, 4, 3}));
  ASSERT_EQ(diagram.segments.size(), 3u + 4 + 4 + 4);

  // The span covers 17 × 7 pixels from x = 80 and the row's full height of 27.4. The bar is inset
  // 2 pixels on every side.
  const DiagramSegment& green = diagram.segments[0];
  EXPECT_EQ(green.span.left, 80);
  EXPECT_DOUBLE_EQ(green.span.top, 37.4);
  EXPECT_DOUBLE_EQ(green.span.right, 199);
  EXPECT_DOUBLE_EQ(green.span.bottom, 64.8);
  EXPECT_DOUBLE_EQ(green.bar.left, 82);
  EXPECT_DOUBLE_EQ(green.bar.top, 39.4);
  EXPECT_DOUBLE_EQ(green.bar.right, 197);
  EXPECT_DOUBLE_EQ(green.bar.bottom, 62.8);
  EXPECT_EQ(green.bar_colour, 0xFF008000u);
  EXPECT_EQ(green.number_colour, 0xFF9ACD32u);
  EXPECT_EQ(diagram.segments[1].bar_colour, 0xFFFFFF00u);
  EXPECT_EQ(diagram.segments[1].number_colour, 0xFFB8860Bu);
  EXPECT_EQ(diagram.segments[2].bar_colour, 0xFFFF0000u);
  EXPECT_EQ(diagram.segments[2].number_colour, 0xFF8B0000u);
  // Every row runs the whole cycle, segment after segment.
  for (std::size_t index = 0; index < diagram.segments.size(); ++index) {
    const DiagramSegment& segment = diagram.segments[index];
    const bool row_starts = index == 0 || diagram.segments[index - 1].span.top != segment.span.top;
    EXPECT_DOUBLE_EQ(segment.span.left, row_starts ? 80 : diagram.segments[index - 1].span.right);
    EXPECT_DOUBLE_EQ(segment.span.right - segment.span.left, 7.0 * static_cast<double>(segment.seconds));
  }
  EXPECT_DOUBLE_EQ(diagram.segments.back().span.right, 710);
}

TEST(PhaseDiagram, TwoPhasesHaveTallerRowsAndLargerFonts) {
  // The cycle 82 is 30 + 4 + 3 plus 40 + 3 + 2. At 630 / 82 pixels a second the widths are
  // fractional, yet the last row still ends at 710.
  const DiagramInput input = {{phase("2,5", 30), phase("8,11", 40, 3, 2)}, 82, "Incrocio"};
  const PhaseDiagram diagram = phase_diagram(input, 720, 157);
  // Three rows of 20 units fill the 137-pixel height.
  const double rows = 137.0 / 60;
  EXPECT_DOUBLE_EQ(diagram_scales(720, 157, 82, 2).rows, rows);
  EXPECT_EQ(diagram.grid.size(), 4u);
  EXPECT_DOUBLE_EQ(diagram.frame.bottom, 10 + 3 * 20 * rows);
  EXPECT_DOUBLE_EQ(diagram.frame.right, 710);
  EXPECT_DOUBLE_EQ(diagram.texts[0].font_pixels, 12 * rows);
  EXPECT_DOUBLE_EQ(diagram.segment_font_pixels, 10 * rows);
  EXPECT_EQ(diagram.texts[1].text, "Fasi Incrocio - Ciclo 82 [s]");
  const DiagramScales scales = diagram_scales(720, 157, 82, 2);
  EXPECT_EQ(seconds_of_row(diagram, row_band(1, scales).top), (std::vector<std::int64_t>{30, 4, 3 + 45}));
  EXPECT_EQ(seconds_of_row(diagram, row_band(2, scales).top), (std::vector<std::int64_t>{37, 40, 3, 2}));
  EXPECT_DOUBLE_EQ(row_band(2, scales).top, 10 + 40 * rows);
  EXPECT_DOUBLE_EQ(diagram.segments.back().span.right, 710);
}

TEST(PhaseDiagram, NoPhaseOrNoPositiveCycleGivesANote) {
  const struct {
    DiagramInput input;
    const char* note;
  } cases[] = {
      {{{}, 0, "Semaforo"}, "Nessuna fase da disegnare"},
      {{{phase("2", 0, 0, 0)}, 0, "Semaforo"}, "Ciclo reale di 0 [s]: nessun diagramma delle fasi"},
      {{{phase("2", -20)}, -13, "Semaforo"}, "Ciclo reale di -13 [s]: nessun diagramma delle fasi"},
  };
  for (const auto& c : cases) {
    // A fractional width is truncated only for the bitmap size; the frame keeps 720.7 - 10.
    const PhaseDiagram diagram = phase_diagram(c.input, 720.7, 157);
    EXPECT_EQ(diagram.bitmap_width, 720);  // truncated
    EXPECT_EQ(diagram.bitmap_height, 157);
    EXPECT_EQ(diagram.frame, (DiagramBox{10, 10, 710.7, 147}));
    EXPECT_TRUE(diagram.grid.empty());
    EXPECT_TRUE(diagram.segments.empty());
    ASSERT_EQ(diagram.texts.size(), 1u);
    EXPECT_EQ(diagram.texts[0].text, c.note);
  }
}

}  // namespace
}  // namespace vialtra::signal
