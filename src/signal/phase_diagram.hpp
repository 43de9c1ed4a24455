// The phase diagram's geometry: one cycle as rows of coloured bars, one row per phase.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "phase_timing.hpp"

namespace vialtra::signal {

/// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

inline constexpr Argb kDiagramWhite = 0xFFFFFFFF;
inline constexpr Argb kDiagramBlack = 0xFF000000;
inline constexpr std::string_view kDiagramFontFamily = "Times New Roman";

/// A box in pixels, y downwards; left may exceed right when a segment runs leftwards.
struct DiagramBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  friend bool operator==(const DiagramBox&, const DiagramBox&) = default;
};

struct DiagramLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  friend bool operator==(const DiagramLine&, const DiagramLine&) = default;
};

/// A one-line text in a box, in black unless said, font kDiagramFontFamily.
struct DiagramText {
  DiagramBox box;
  std::string text;
  double font_pixels = 0;
  bool centred = true;  ///< centred in the box, else at its left; always centred vertically
  Argb colour = kDiagramBlack;
};

/// One segment of a phase row: a filled bar inside its span and its length written on it.
struct DiagramSegment {
  std::int64_t seconds = 0;
  DiagramBox span;  ///< the whole segment across its row, where the number is centred
  DiagramBox bar;   ///< the filled bar, 2 inside the span on every side
  Argb bar_colour = 0;
  Argb number_colour = 0;
};

/// The scales of a drawing.
struct DiagramScales {
  double seconds = 0;  ///< a: pixels per second
  double rows = 0;     ///< b: vertical factor of the row unit of 20
};

/// Everything a drawing holds, in drawing order: white, frame, grid, texts, segments.
struct PhaseDiagram {
  int bitmap_width = 0;  ///< the image's width, truncated to whole pixels
  int bitmap_height = 0;
  DiagramBox frame;               ///< outlined, 2 thick, corner radius 1
  std::vector<DiagramLine> grid;  ///< 1 thick
  std::vector<DiagramText> texts;
  std::vector<DiagramSegment> segments;  ///< bars with corner radius 1, then their numbers
  double segment_font_pixels = 0;        ///< size of the segments' numbers
};

/// What the drawing needs from the design and the editor.
struct DiagramInput {
  std::vector<PhaseTiming> phases;  ///< names, greens, yellows, all-reds
  std::int32_t real_cycle = 0;      ///< C, s
  std::string network_name;         ///< NomeRete_TXT
};

/// @brief a = (W − 90) / C pixels per second and b = (H − 20) / ((n + 1) × 20).
DiagramScales diagram_scales(double width, double height, std::int32_t real_cycle, std::size_t phases);

/// The vertical span of a row, pixels.
struct RowBand {
  double top = 0;
  double bottom = 0;
};

/// @brief Top and bottom of row k (0 the heading row, p the phase p).
RowBand row_band(int row, const DiagramScales& scales);

/// @brief The diagram of the timing on an image of width × height pixels. With no
/// phase or a real cycle of 0 or less: the white bitmap, the frame inside the margin
/// and a short note in place of the bars.
PhaseDiagram phase_diagram(const DiagramInput& input, double width, double height);

/// @brief The drawing's input from a design and the intersection's name.
DiagramInput diagram_input(const Timing& timing, std::string network_name);

}  // namespace vialtra::signal
