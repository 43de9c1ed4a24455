// A plot as data: panels with axes, graded bands, lines, bars and points in the figures' own units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vialtra::plot {

/// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

/// The values an axis spans, low at the frame's left or bottom edge.
struct Range {
  double low = 0;
  double high = 1;
  friend bool operator==(const Range&, const Range&) = default;
};

struct Tick {
  double value = 0;
  std::string text;
  friend bool operator==(const Tick&, const Tick&) = default;
};

struct Axis {
  std::string title;  ///< with its unit, e.g. "Velocità [km/h]"
  Range range;
  std::vector<Tick> ticks;
  bool categories = false;  ///< ticks name the bars standing on them: no grid lines across the frame
};

/// A region of the frame graded by a letter or a class, drawn under everything else.
struct Band {
  std::vector<Point> outline;  ///< a polygon inside the axes' ranges
  Argb fill = 0;
  std::string label;  ///< e.g. "B", "sodd."
  Point label_at;     ///< where the label is centred
};

enum class Stroke { Solid, Dashed, Dotted, DashDotted };

/// A curve; a point whose coordinates are not finite breaks it there.
struct Line {
  std::vector<Point> points;
  Argb colour = 0;
  double width = 2;  ///< pixels; 1 or less: a solid hairline, one device pixel wide at any scale
  Stroke stroke = Stroke::Solid;
  std::string label;  ///< written beside the curve's last drawn point
};

/// A line across the whole frame at one value of an axis: a capacity, a limit, a mean.
struct Guide {
  bool vertical = false;  ///< at an x value; else at a y value
  double value = 0;
  std::string label;
  Argb colour = 0;
  Stroke stroke = Stroke::Dashed;
};

/// A bar from `base` to `value` across [centre − half_width, centre + half_width].
struct Bar {
  double centre = 0;
  double half_width = 0.3;
  double base = 0;
  double value = 0;
  Argb fill = 0;
  std::string text;  ///< written beyond the bar's end, e.g. "43.05 E"
};

enum class Shape { Disc, Ring, Diamond };

struct Marker {
  Point at;
  Shape shape = Shape::Disc;
  Argb fill = 0;
  std::string label;  ///< written beside the marker
};

/// A short segment between two points of the panel, e.g. a reserve from a demand to a capacity.
struct Segment {
  Point from;
  Point to;
  Argb colour = 0;
  Stroke stroke = Stroke::Solid;
  std::string label;  ///< written beside the segment's middle
};

/// A curve's sample and name, in the panel's title line.
struct LegendEntry {
  std::string label;
  Argb colour = 0;
  Stroke stroke = Stroke::Solid;
};

struct Panel {
  std::string title;
  std::vector<LegendEntry> legend;  ///< right of the title
  Axis x;
  Axis y;
  std::vector<Band> bands;
  std::vector<Guide> guides;
  std::vector<Line> lines;
  std::vector<Bar> bars;
  std::vector<Segment> segments;
  std::vector<Marker> markers;
  /// What the panel cannot show and why, written inside its frame.
  std::vector<std::string> notes;
  int span = 1;  ///< columns of the grid the panel takes
};

/// Panels laid out left to right in `columns`, row after row, under the title.
struct Plot {
  std::string title;
  std::vector<Panel> panels;
  int columns = 1;
  double width = 720;  ///< the size the plot is meant to be drawn at, pixels
  double height = 480;
};

// ---- Colours ---------------------------------------------------------------------------------

/// Grades "A" to "F": a sequence of falling lightness, so that they stay apart for
/// colour-blind readers and in grey.
inline constexpr std::array<Argb, 6> kGradeColours = {
    0xFFFDE725, 0xFF7AD151, 0xFF22A884, 0xFF2A788E, 0xFF414487, 0xFF440154,
};
inline constexpr Argb kNoGradeColour = 0xFFBDBDBD;  ///< a value without a grade
inline constexpr Argb kInk = 0xFF202020;            ///< curves, axes, texts
inline constexpr Argb kMutedInk = 0xFF606060;       ///< guides and secondary texts
inline constexpr Argb kGridColour = 0xFFE2E2E2;
inline constexpr Argb kPaper = 0xFFFFFFFF;
/// Curves told apart by colour and by stroke: four colours readers with any colour vision distinguish.
inline constexpr std::array<Argb, 4> kSeriesColours = {0xFF0072B2, 0xFFD55E00, 0xFF009E73, 0xFFCC79A7};
inline constexpr std::array<Stroke, 4> kSeriesStrokes = {Stroke::Solid, Stroke::Dashed, Stroke::Dotted,
                                                         Stroke::DashDotted};

/// @brief The colour of a grade letter "A".."F"; kNoGradeColour for any other text.
Argb grade_colour(std::string_view grade);

/// @brief The grade's colour lightened towards white, for a band behind curves and points.
Argb band_colour(std::string_view grade);

/// @brief `colour` mixed with white: 0 leaves it, 1 gives white.
Argb lightened(Argb colour, double towards_white);

// ---- Axes ------------------------------------------------------------------------------------

/// @brief About `count` ticks at round steps (1, 2, 2.5 or 5 × 10^k) over the range, widened
/// to the ticks that enclose it. A range that is not finite or empty becomes [0, 1].
Axis round_axis(std::string title, double low, double high, int count = 6);

/// @brief An axis naming categories 0 .. n − 1, each a tick, with half a step of room at the left and
/// a little more at the right, where the bands' labels stand.
Axis category_axis(std::string title, const std::vector<std::string>& names);

/// @brief The tick text of a value on steps of `step`: as many decimals as the step needs.
std::string tick_text(double value, double step);

/// @brief Whether a value lies within the range, ends included.
bool within(const Range& range, double value);

/// @brief The value at `fraction` of the range from its low end.
double at_fraction(const Range& range, double fraction);

// ---- Geometry ---------------------------------------------------------------------------------

/// @brief The polygon cut to the rectangle of the two ranges (empty when nothing remains).
std::vector<Point> clipped(const std::vector<Point>& polygon, const Range& x, const Range& y);

/// @brief The horizontal band between y values `from` and `to` across the x range, cut to the y range;
/// its label near the right edge. No outline when the band lies outside the range.
Band horizontal_band(const Axis& x, const Axis& y, double from, double to, std::string label, Argb fill);

/// @brief The grade bands along the y axis, each closed above: "A" up to limits[0], ..., "F" above limits[4]
/// (and "A" down to the axis' low end).
std::vector<Band> grade_bands(const Axis& x, const Axis& y, const std::array<double, 5>& limits);

// ---- Texts ------------------------------------------------------------------------------------

/// @brief A figure as a plot writes it: two decimals at most, "non è un numero" / "infinito"
/// for the values that are not finite.
std::string figure_text(double value);

/// @brief Why a value cannot be drawn, to follow its name: "non è un numero" or "ha un valore infinito";
/// empty for a finite value.
std::string not_drawable(double value);

/// @brief A plot of one empty panel that only says `note`: when there is nothing to draw.
Plot message_plot(std::string title, std::string note);

// ---- Layout -------------------------------------------------------------------------------------

/// Text sizes in pixels: the layout reserves room by them, the painter draws with them.
inline constexpr double kTitlePixels = 15;
inline constexpr double kPanelTitlePixels = 13;
inline constexpr double kTextPixels = 11;
/// A text's width in pixels is taken as its characters times this share of its size.
inline constexpr double kCharacterWidth = 0.6;

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const Box&, const Box&) = default;
};

struct PanelLayout {
  Box cell;   ///< the panel's share of the plot
  Box title;  ///< the panel's title line
  Box frame;  ///< where its data is drawn; axes' texts stand outside it, inside the cell
};

struct Layout {
  Box title;
  std::vector<PanelLayout> panels;
};

/// @brief Where the title and each panel's frame stand on a drawing of width × height pixels.
/// Frames never overlap and stay inside the drawing; a drawing too small for its texts gets
/// frames of no size.
Layout layout(const Plot& plot, double width, double height);

/// @brief The pixel position of x and y values in a frame (y grows downwards).
double pixel_x(const Axis& axis, const Box& frame, double value);
double pixel_y(const Axis& axis, const Box& frame, double value);

/// @brief The width in pixels the layout reserves for a text of `pixels` size (UTF-8, counted in characters).
double text_width(std::string_view text, double pixels);

}  // namespace vialtra::plot
