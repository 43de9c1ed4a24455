// The plot of a sensitivity run: one key figure against the varied field, over the figure's grade bands.
#include "sensitivity_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vialtra::whatif {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Lowest and highest finite value taken; it starts with low above high, so the first value sets
// both and empty() holds until then.
struct Extent {
  double low = kInfinity;
  double high = -kInfinity;
  void take(double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  bool empty() const { return low > high; }
};

}  // namespace

// Roundabout flow classes map to a letter; any other grade, such as a level letter, is returned as
// it is.
std::string colour_grade(const std::string& grade) {
  if (grade == "fluido") return "A";
  if (grade == "sodd.") return "C";
  if (grade == "aleat.") return "E";
  if (grade == "saturo") return "F";
  return grade;
}

plot::Plot sensitivity_plot(const SensitivitySeries& series, const std::optional<FigureGrades>& bands) {
  const std::string title = series.figure + " al variare di " + series.field;
  Extent x;
  Extent y;
  std::size_t drawable = 0;
  // The shorter of the two lists, so a row missing from either is never read.
  const std::size_t rows = std::min(series.values.size(), series.figures.size());
  for (std::size_t i = 0; i < rows; ++i) {
    if (!std::isfinite(series.values[i]) || !std::isfinite(series.figures[i])) continue;
    x.take(series.values[i]);
    y.take(series.figures[i]);
    ++drawable;
  }
  if (drawable == 0) {
    return plot::message_plot(title, "Nessuna riga ha dato un valore di " + series.figure + " da disegnare.");
  }
  // Room above the highest point, and the floor at zero for figures that start there.
  const double span = y.high - y.low;
  // Figures all at or above zero start the axis at zero; otherwise the floor drops 5% below the
  // lowest. For figures from -10 to 20, span 30 gives -10 - 1.5 = -11.5.
  const double low = y.low >= 0 ? 0 : y.low - 0.05 * std::max(span, std::abs(y.low));
  // The ceiling gains 10% of the span or of the highest value, whichever is larger, and of 1 when
  // the highest is zero: 50 to 80 tops at 88, a flat 0 at 0.1.
  const double high = y.high + 0.1 * std::max(span, std::abs(y.high) > 0 ? std::abs(y.high) : 1.0);

  plot::Plot result;
  result.title = title;
  plot::Panel panel;
  // A single x value would give a zero-width axis, so it is widened by 1.
  panel.x = plot::round_axis(series.field, x.low, x.high == x.low ? x.low + 1 : x.high);
  panel.y = plot::round_axis(series.figure, low, high);
  // Grade i lies between limits[i - 1] and limits[i], the first open below and the last open
  // above: limits {10, 20} and grades {A, B, C} give A below 10, B from 10 to 20, C above 20.
  if (bands && bands->grades.size() == bands->limits.size() + 1) {
    double from = -kInfinity;
    for (std::size_t i = 0; i < bands->grades.size(); ++i) {
      const double to = i < bands->limits.size() ? bands->limits[i] : kInfinity;
      const std::string& grade = bands->grades[i];
      // An empty grade draws no band but still moves `from` on.
      if (!grade.empty()) {
        plot::Band band =
            plot::horizontal_band(panel.x, panel.y, from, to, grade, plot::band_colour(colour_grade(grade)));
        if (!band.outline.empty()) panel.bands.push_back(std::move(band));
      }
      from = to;
    }
  }
  plot::Line line;
  line.colour = plot::kInk;
  line.width = 2;
  for (std::size_t i = 0; i < rows; ++i) {
    const bool finite = std::isfinite(series.values[i]) && std::isfinite(series.figures[i]);
    // A NaN point breaks the line at that row.
    line.points.push_back(finite ? plot::Point{series.values[i], series.figures[i]}
                                 : plot::Point{std::numeric_limits<double>::quiet_NaN(), 0});
    if (!finite || rows > kMostMarkers) continue;
    // A row past the end of grades takes no grade.
    const std::string grade = i < series.grades.size() ? series.grades[i] : std::string();
    panel.markers.push_back(
        {{series.values[i], series.figures[i]}, plot::Shape::Disc, plot::grade_colour(colour_grade(grade)), ""});
  }
  panel.lines.push_back(std::move(line));
  if (drawable < rows) {
    panel.notes.push_back(std::to_string(rows - drawable) + " righe su " + std::to_string(rows) +
                          " senza un valore di " + series.figure + " (messaggio, errore o valore non finito)");
  }
  result.panels.push_back(std::move(panel));
  return result;
}

}  // namespace vialtra::whatif
