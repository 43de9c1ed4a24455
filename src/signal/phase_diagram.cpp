// The phase diagram's geometry: one cycle as rows of coloured bars, one row per phase.
#include "phase_diagram.hpp"

#include <algorithm>
#include <cmath>

#include "number_text.hpp"

namespace vialtra::signal {
namespace {

// All the layout lengths below are in pixels before scaling; the vertical ones (row unit, fonts)
// are multiplied by the row factor b, while the horizontal margin, label column and insets stay
// fixed.
constexpr double kMargin = 10;
constexpr double kRowUnit = 20;
constexpr double kLabelColumn = 70;
constexpr double kTimeAxisStart = kMargin + kLabelColumn;  // x = 80
constexpr double kTextInset = 5;
constexpr double kBarInset = 2;
constexpr double kHeadingFont = 12;  // × b
constexpr double kRowFont = 10;      // × b
constexpr double kNoteFontPixels = 14;

struct SegmentColours {
  Argb bar;
  Argb number;
};
//                                 bar          number
constexpr SegmentColours kRed{0xFFFF0000, 0xFF8B0000};     // red, dark red
constexpr SegmentColours kGreen{0xFF008000, 0xFF9ACD32};   // green, yellow-green
constexpr SegmentColours kYellow{0xFFFFFF00, 0xFFB8860B};  // yellow, dark goldenrod

// The negated test also sends NaN to 0, and sizes of 2^30 or more are capped so the cast stays
// inside int; otherwise the fraction is dropped, e.g. 720.9 gives 720.
int whole_pixels(double size) {
  if (!(size > 0)) return 0;
  if (size >= 0x1p30) return 1 << 30;
  return static_cast<int>(size);  // truncated
}

// The white bitmap with the frame inside the margin and a note where the bars would be.
PhaseDiagram note_diagram(double width, double height, std::string note) {
  PhaseDiagram diagram;
  diagram.bitmap_width = whole_pixels(width);
  diagram.bitmap_height = whole_pixels(height);
  // With no bars to scale, the frame is the image less the 10-pixel margin on each side, e.g. 720
  // × 157 gives 10, 10, 710, 147.
  diagram.frame = {kMargin, kMargin, width - kMargin, height - kMargin};
  // The note fills the frame, centred, at a fixed 14 pixels that does not follow the row factor.
  diagram.texts.push_back({diagram.frame, std::move(note), kNoteFontPixels, true, kDiagramBlack});
  return diagram;
}

std::string title(const DiagramInput& input) {
  return "Fasi " + input.network_name + " - Ciclo " + integer_text(input.real_cycle) + " [s]";
}

std::int64_t phase_seconds(const PhaseTiming& phase) {
  // Summed in 64 bits so three int32 times cannot overflow.
  return std::int64_t{phase.green} + phase.yellow + phase.all_red;
}

// Appends the segments of one phase row, from x = 80 one after the other.
void add_row_segments(const DiagramInput& input, std::size_t phase, const RowBand& band, double seconds_scale,
                      std::vector<DiagramSegment>& segments) {
  std::int64_t before = 0;  // S(p)
  for (std::size_t earlier = 0; earlier < phase; ++earlier) before += phase_seconds(input.phases[earlier]);
  const PhaseTiming& times = input.phases[phase];
  // Worked example: phases of 20+3+2 and 30+3+2 with a real cycle of 60 give, for phase 0, before
  // 0 and after 35; for phase 1, before 25 and after 0.
  const std::int64_t after = std::int64_t{input.real_cycle} - (before + phase_seconds(times));

  struct Piece {
    std::int64_t seconds;
    SegmentColours colours;
  };
  std::vector<Piece> pieces;
  // The first phase starts the cycle on green; each later one opens with red for the seconds of
  // all phases before it.
  if (phase > 0) pieces.push_back({before, kRed});
  pieces.push_back({times.green, kGreen});
  pieces.push_back({times.yellow, kYellow});
  // The phase's own all-red and the rest of the cycle form one trailing red, so every row ends at
  // the real cycle; a negative remainder shortens that piece and can make it run leftwards.
  pieces.push_back({times.all_red + after, kRed});

  double x = kTimeAxisStart;
  for (const Piece& piece : pieces) {
    // Seconds become pixels through a, e.g. 25 s at 10.5 pixels per second is 262.5 pixels.
    const double end = x + static_cast<double>(piece.seconds) * seconds_scale;
    DiagramSegment segment;
    segment.seconds = piece.seconds;
    segment.span = {x, band.top, end, band.bottom};
    // The bar sits 2 pixels inside the span; a span narrower than 4 pixels gives a bar whose left
    // exceeds its right.
    segment.bar = {x + kBarInset, band.top + kBarInset, end - kBarInset, band.bottom - kBarInset};
    segment.bar_colour = piece.colours.bar;
    segment.number_colour = piece.colours.number;
    segments.push_back(segment);
    // Each piece starts where the previous one ended, so a row's pieces are contiguous from x =
    // 80.
    x = end;
  }
}

}  // namespace

DiagramScales diagram_scales(double width, double height, std::int32_t real_cycle, std::size_t phases) {
  // Worked example: a 720 × 157 image, C = 60 and 2 phases give a = (720 − 90) / 60 = 10.5 and b =
  // (157 − 20) / (3 × 20) ≈ 2.283; phase_diagram only calls this with C above 0.
  return {(width - 2 * kMargin - kLabelColumn) / real_cycle,
          (height - 2 * kMargin) / ((static_cast<double>(phases) + 1) * kRowUnit)};
}

RowBand row_band(int row, const DiagramScales& scales) {
  // Row k runs from 10 + 20kb to 10 + 20(k + 1)b; with b ≈ 2.283, row 1 spans about 55.67 to
  // 101.33.
  return {kMargin + kRowUnit * row * scales.rows, kMargin + kRowUnit * (row + 1) * scales.rows};
}

PhaseDiagram phase_diagram(const DiagramInput& input, double width, double height) {
  // Checked before the cycle, so the cycle note only appears when there are phases to draw.
  if (input.phases.empty()) return note_diagram(width, height, "Nessuna fase da disegnare");
  if (input.real_cycle <= 0) {
    return note_diagram(width, height,
                        "Ciclo reale di " + integer_text(input.real_cycle) + " [s]: nessun diagramma delle fasi");
  }
  const std::size_t phase_count = input.phases.size();
  const DiagramScales scales = diagram_scales(width, height, input.real_cycle, phase_count);
  // By construction this is 80 + (W − 90) = W − 10, the right margin.
  const double axis_end = kTimeAxisStart + input.real_cycle * scales.seconds;
  // Likewise H − 10: the heading row plus one row per phase fill the height inside the margin.
  const double rows_bottom = kMargin + (static_cast<double>(phase_count) + 1) * kRowUnit * scales.rows;

  PhaseDiagram diagram;
  diagram.bitmap_width = whole_pixels(width);
  diagram.bitmap_height = whole_pixels(height);
  diagram.frame = {kMargin, kMargin, axis_end, rows_bottom};
  diagram.segment_font_pixels = kRowFont * scales.rows;
  // The vertical line separates the label column from the time axis.
  diagram.grid.push_back({kTimeAxisStart, kMargin, kTimeAxisStart, rows_bottom});
  // One line under the heading row and one under each phase row; the last one lies on the frame's
  // bottom edge.
  for (std::size_t line = 1; line <= phase_count + 1; ++line) {
    const double y = kMargin + static_cast<double>(line) * kRowUnit * scales.rows;
    diagram.grid.push_back({kMargin, y, axis_end, y});
  }

  // The heading texts end 5 pixels above the first horizontal line.
  const double heading_bottom = kMargin + kRowUnit * scales.rows - kTextInset;
  const double heading_font = kHeadingFont * scales.rows;
  // 15 to 75 is the label column, 10 to 80, inset by 5 on each side; 85 is the time axis start
  // plus the same inset.
  diagram.texts.push_back({{15, 15, 75, heading_bottom}, "Manovre", heading_font, false, kDiagramBlack});
  diagram.texts.push_back({{85, 15, axis_end, heading_bottom}, title(input), heading_font, true, kDiagramBlack});
  for (std::size_t phase = 0; phase < phase_count; ++phase) {
    // Row 0 is the heading, so phase p is drawn in row p + 1.
    const RowBand band = row_band(static_cast<int>(phase) + 1, scales);
    diagram.texts.push_back({{15, band.top + kTextInset, 75, band.bottom - kTextInset},
                             input.phases[phase].name,
                             kRowFont * scales.rows,
                             true,
                             kDiagramBlack});
    add_row_segments(input, phase, band, scales.seconds, diagram.segments);
  }
  return diagram;
}

DiagramInput diagram_input(const Timing& timing, std::string network_name) {
  return {timing.phases, timing.real_cycle, std::move(network_name)};
}

}  // namespace vialtra::signal
