// A plot as data: panels with axes, graded bands, lines, bars and points in the figures' own units.
#include "plot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "number_text.hpp"
#include "rounding.hpp"

namespace vialtra::plot {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Room around the drawing and inside each panel's cell, pixels.
constexpr double kOuterMargin = 8;
// Height reserved for the plot title above the grid of panels.
constexpr double kTitleHeight = 26;
constexpr double kPanelTitleHeight = 22;
constexpr double kGap = 5;
// Room kept free at the right of each frame inside its cell.
constexpr double kRightRoom = 16;

// One edge of the clipping rectangle: the side of it that keeps a point, and where a segment crosses it.
struct Edge {
  // Tells whether a point lies on the kept side of this edge, at coordinate `at`.
  bool (*keeps)(const Point&, double);
  Point (*crossing)(const Point&, const Point&, double);
  double at;
};

// Called only for a and b on opposite sides of x, so b.x − a.x is never zero.
Point crossing_x(const Point& a, const Point& b, double x) { return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }
Point crossing_y(const Point& a, const Point& b, double y) { return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }

// One pass of Sutherland–Hodgman clipping: each vertex is paired with its predecessor, and the
// first with the last.
std::vector<Point> clip_to_edge(const std::vector<Point>& polygon, const Edge& edge) {
  std::vector<Point> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& current = polygon[i];
    const Point& previous = polygon[(i + polygon.size() - 1) % polygon.size()];
    const bool current_in = edge.keeps(current, edge.at);
    const bool previous_in = edge.keeps(previous, edge.at);
    // A change of side adds the crossing before the current vertex, so the kept polygon keeps the
    // original order.
    if (current_in != previous_in) kept.push_back(edge.crossing(previous, current, edge.at));
    if (current_in) kept.push_back(current);
  }
  return kept;
}

// Example: raw 0.37 gives magnitude 0.1; 0.1, 0.2 and 0.25 fall short, and 0.5 is returned.
double round_step(double raw) {
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    // The tolerance stops a raw step of 0.2 computed as 0.2000000001 from being pushed up to 0.25.
    if (factor * magnitude >= raw * (1 - 1e-9)) return factor * magnitude;
  }
  // Reached when raw lies above five times its magnitude: 7 gives 10.
  return 10 * magnitude;
}

// Panels flowed into rows of `columns` cells: the row and first column of each.
struct Placement {
  int row = 0;
  int column = 0;
  int span = 1;
};

// rows is set to the number of rows used, 0 when there are no panels.
std::vector<Placement> placements(const Plot& plot, int& rows) {
  const int columns = std::max(1, plot.columns);
  std::vector<Placement> placed;
  int row = 0;
  int column = 0;
  for (const Panel& panel : plot.panels) {
    // A span wider than the grid is cut to the grid, so every panel fits in one row.
    const int span = std::clamp(panel.span, 1, columns);
    // Example with 3 columns and spans 2, 2: the first panel takes row 0, columns 0–1, and the
    // second no longer fits, so it starts row 1 at column 0.
    if (column + span > columns) {
      ++row;
      column = 0;
    }
    placed.push_back({row, column, span});
    column += span;
  }
  rows = plot.panels.empty() ? 0 : row + 1;
  return placed;
}

double widest_tick(const Axis& axis) {
  double widest = 0;
  // Uses the same estimate as text_width, so the room left of the frame fits the longest tick
  // text.
  for (const Tick& tick : axis.ticks) widest = std::max(widest, text_width(tick.text, kTextPixels));
  return widest;
}

}  // namespace

Argb grade_colour(std::string_view grade) {
  // Anything but one capital letter from A to F, including empty or lowercase text, gets the
  // no-grade colour.
  if (grade.size() != 1 || grade[0] < 'A' || grade[0] > 'F') return kNoGradeColour;
  return kGradeColours[static_cast<std::size_t>(grade[0] - 'A')];
}

Argb lightened(Argb colour, double towards_white) {
  const auto channel = [&](int shift) {
    const double value = static_cast<double>((colour >> shift) & 0xFF);
    // Each channel moves that share of its distance to 255: 0x40 at 0.78 becomes round(64 + 191 ×
    // 0.78) = 213.
    return static_cast<Argb>(std::lround(value + (255 - value) * towards_white)) << shift;
  };
  // The alpha byte is kept unchanged.
  return (colour & 0xFF000000) | channel(16) | channel(8) | channel(0);
}

Argb band_colour(std::string_view grade) { return lightened(grade_colour(grade), 0.78); }

Axis round_axis(std::string title, double low, double high, int count) {
  Axis axis;
  axis.title = std::move(title);
  // Infinite and not-a-number ends both give a difference that is not finite.
  if (!std::isfinite(high - low) || high < low) {
    low = 0;
    high = 1;
  }
  if (high == low) {
    // A single value is widened by half its size on each side, or by 1 around zero: 10 becomes [5,
    // 15].
    const double room = low == 0 ? 1 : std::abs(low) / 2;
    low -= room;
    high += room;
  }
  // Example: [0, 37] with count 6 gives a raw step of 6.17, a step of 10, ticks 0 to 40, and range
  // [0, 40].
  const double step = round_step((high - low) / std::max(1, count));
  // The 1e-9 nudges keep a bound that already lies on a step, but is carried just past it by
  // rounding, from gaining an extra step.
  const double first = std::floor(low / step + 1e-9);
  const double last = std::ceil(high / step - 1e-9);
  axis.range = {first * step, last * step};
  // Bounded, for the ranges so far from 0 that a step no longer moves the index.
  for (int count_from_first = 0; count_from_first <= 64 && first + count_from_first <= last; ++count_from_first) {
    double value = (first + count_from_first) * step;
    // A value within rounding noise of zero becomes exactly 0.
    if (std::abs(value) < step * 1e-9) value = 0;
    axis.ticks.push_back({value, tick_text(value, step)});
  }
  return axis;
}

Axis category_axis(std::string title, const std::vector<std::string>& names) {
  Axis axis;
  axis.title = std::move(title);
  axis.categories = true;
  // Room at the right for the labels of the bands behind the bars.
  axis.range = {-0.5, static_cast<double>(std::max<std::size_t>(names.size(), 1)) - 0.1};
  for (std::size_t index = 0; index < names.size(); ++index) {
    axis.ticks.push_back({static_cast<double>(index), names[index]});
  }
  return axis;
}

std::string tick_text(double value, double step) {
  int decimals = 0;
  // Decimals grow until step × 10^decimals is a whole number, at most 6: a step of 10 needs 0, 2.5
  // needs 1, and 0.25 needs 2.
  while (decimals < 6 && std::abs(step * std::pow(10, decimals) - std::round(step * std::pow(10, decimals))) > 1e-6) {
    ++decimals;
  }
  if (std::abs(value) < 0.5 * std::pow(10, -decimals)) value = 0;  // no "-0"
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

bool within(const Range& range, double value) { return value >= range.low && value <= range.high; }

double at_fraction(const Range& range, double fraction) { return range.low + (range.high - range.low) * fraction; }

std::vector<Point> clipped(const std::vector<Point>& polygon, const Range& x, const Range& y) {
  for (const Point& point : polygon) {
    // Any not-a-number coordinate gives an empty result without clipping.
    if (std::isnan(point.x) || std::isnan(point.y)) return {};
  }
  // Clips against left, right, bottom and top in turn, each pass working on the output of the one
  // before.
  const Edge edges[] = {
      {[](const Point& p, double at) { return p.x >= at; }, crossing_x, x.low},
      {[](const Point& p, double at) { return p.x <= at; }, crossing_x, x.high},
      {[](const Point& p, double at) { return p.y >= at; }, crossing_y, y.low},
      {[](const Point& p, double at) { return p.y <= at; }, crossing_y, y.high},
  };
  std::vector<Point> result = polygon;
  for (const Edge& edge : edges) {
    // Once nothing is left, no later edge can add points.
    if (result.empty()) break;
    result = clip_to_edge(result, edge);
  }
  // Fewer than three vertices enclose no area, so they count as nothing left.
  return result.size() < 3 ? std::vector<Point>{} : result;
}

Band horizontal_band(const Axis& x, const Axis& y, double from, double to, std::string label, Argb fill) {
  Band band;
  band.fill = fill;
  band.label = std::move(label);
  const double bottom = std::max(from, y.range.low);
  const double top = std::min(to, y.range.high);
  // The negated test also gives no outline for a band of no height, or when either end is not a
  // number.
  if (!(top > bottom)) return band;
  band.outline = {{x.range.low, bottom}, {x.range.high, bottom}, {x.range.high, top}, {x.range.low, top}};
  // The label stands at 96.5% of the x range, halfway up the part that is shown.
  band.label_at = {at_fraction(x.range, 0.965), (bottom + top) / 2};
  return band;
}

// Five limits give six bands: A from −∞ to limits[0], each next band from the previous limit, and
// F from limits[4] to +∞. horizontal_band cuts each band to the y axis.
std::vector<Band> grade_bands(const Axis& x, const Axis& y, const std::array<double, 5>& limits) {
  std::vector<Band> bands;
  double from = -kInfinity;
  for (std::size_t index = 0; index <= limits.size(); ++index) {
    const double to = index < limits.size() ? limits[index] : kInfinity;
    // Index 0 to 5 gives the letters A to F.
    const std::string letter(1, static_cast<char>('A' + index));
    bands.push_back(horizontal_band(x, y, from, to, letter, band_colour(letter)));
    from = to;
  }
  return bands;
}

std::string figure_text(double value) {
  if (std::isnan(value)) return "non è un numero";
  if (std::isinf(value)) return value > 0 ? "infinito" : "-infinito";
  // Rounded to hundredths first, so the four-decimal currency form shows at most two decimals.
  return currency_text(rounded_to_hundredths(value));
}

std::string not_drawable(double value) {
  if (std::isnan(value)) return "non è un numero";
  if (std::isinf(value)) return "ha un valore infinito";
  return {};
}

// Only a title and the note; the panel keeps the default [0, 1] ranges.
Plot message_plot(std::string title, std::string note) {
  Plot plot;
  plot.title = std::move(title);
  Panel panel;  // an empty frame, without ticks: there is nothing to measure
  panel.notes.push_back(std::move(note));
  plot.panels.push_back(std::move(panel));
  return plot;
}

double text_width(std::string_view text, double pixels) {
  double characters = 0;
  for (const char byte : text) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so each character counts once: "è" is two
    // bytes but one character.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
  }
  // Example: 10 characters at 11 pixels take 10 × 11 × 0.6 = 66 pixels.
  return characters * pixels * kCharacterWidth;
}

Layout layout(const Plot& plot, double width, double height) {
  Layout result;
  // Clamped to 0, so a drawing narrower than its margins gets cells of no width.
  const double usable_width = std::max(0.0, width - 2 * kOuterMargin);
  double top = kOuterMargin;
  if (!plot.title.empty()) {
    result.title = {kOuterMargin, top, kOuterMargin + usable_width, top + kTitleHeight};
    top += kTitleHeight;
  }
  int rows = 0;
  const std::vector<Placement> placed = placements(plot, rows);
  const int columns = std::max(1, plot.columns);
  const double cell_width = usable_width / columns;
  // Each row gets an equal share of the height left below the title.
  const double cell_height = rows > 0 ? std::max(0.0, height - kOuterMargin - top) / rows : 0;
  for (std::size_t index = 0; index < plot.panels.size(); ++index) {
    const Panel& panel = plot.panels[index];
    const Placement& place = placed[index];
    PanelLayout panel_layout;
    Box& cell = panel_layout.cell;
    cell.left = kOuterMargin + cell_width * place.column;
    cell.right = cell.left + cell_width * place.span;
    cell.top = top + cell_height * place.row;
    cell.bottom = cell.top + cell_height;
    panel_layout.title = {cell.left, cell.top, cell.right, cell.top + kPanelTitleHeight};
    // Left of the frame: the y axis' title, turned upright, then its tick texts.
    const double left_room = kGap + kTextPixels + kGap + widest_tick(panel.y) + kGap;
    // Below it: the x axis' tick texts, then its title.
    const double bottom_room = kGap + kTextPixels + kGap + kTextPixels + kGap;
    Box& frame = panel_layout.frame;
    // Each frame edge is clamped inside the cell and never past the opposite edge, so a cell that
    // is too small gets a frame of no size, not an inverted one.
    frame.left = std::min(cell.right, cell.left + left_room);
    frame.right = std::max(frame.left, cell.right - kRightRoom);
    frame.top = std::min(cell.bottom, panel_layout.title.bottom + kGap);
    // bottom_room is 5 + 11 + 5 + 11 + 5 = 37, so a cell whose bottom is at 300 gets a frame
    // bottom at 263.
    frame.bottom = std::max(frame.top, cell.bottom - bottom_room);
    result.panels.push_back(panel_layout);
  }
  return result;
}

double pixel_x(const Axis& axis, const Box& frame, double value) {
  const double span = axis.range.high - axis.range.low;
  // A zero, negative or not-a-number span puts every value on the left edge instead of dividing by
  // it.
  if (!(span > 0)) return frame.left;
  return frame.left + (value - axis.range.low) / span * frame.width();
}

double pixel_y(const Axis& axis, const Box& frame, double value) {
  const double span = axis.range.high - axis.range.low;
  if (!(span > 0)) return frame.bottom;
  // y grows downwards, so the low end sits at the bottom: for range [0, 40] and a frame from 100
  // to 300, value 10 lands at 300 − 0.25 × 200 = 250.
  return frame.bottom - (value - axis.range.low) / span * frame.height();
}

}  // namespace vialtra::plot
