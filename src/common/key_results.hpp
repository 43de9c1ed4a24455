// The few figures of a calculation that summaries, plots and exports read, beside its report.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vialtra {

/// One named figure as the calculation computed it (not as the report rounds it).
struct KeyFigure {
  std::string key;    ///< stable English key, e.g. "density"
  std::string label;  ///< the Italian caption, e.g. "Densità"
  std::string unit;   ///< e.g. "autovetture/km/corsia"; empty for a pure number
  double value = 0;
  friend bool operator==(const KeyFigure&, const KeyFigure&) = default;
};

/// A figure followed through a run, e.g. an arm's capacity at each iteration, in the order computed.
/// Long runs keep a bounded number of values (see BoundedSeries).
struct KeySeries {
  std::string key;    ///< e.g. "capacity_by_iteration"
  std::string label;  ///< e.g. "Capacità per iterazione"
  std::string unit;
  std::vector<double> positions;  ///< where each value stands in the run, e.g. the iteration's number
  std::vector<double> values;
  friend bool operator==(const KeySeries&, const KeySeries&) = default;
};

/// A part of the facility with a grade of its own: a movement, an arm, a lane group;
/// or the facility itself when it is graded as a whole.
struct KeyElement {
  std::string name;   ///< e.g. "Manovra 4", "Braccio 1", "8,9"; empty for the whole facility
  std::string grade;  ///< "A".."F", a roundabout's flow class, or empty when none could be given
  std::vector<KeyFigure> figures;
  std::vector<KeySeries> series = {};
  friend bool operator==(const KeyElement&, const KeyElement&) = default;
};

/// What a study summary shows of one analysis, and what the exports, plots and
/// what-if runs read: computed by the same code that writes the report.
struct KeyResults {
  /// The facility's grade: its own, the worst of its parts, or empty when none could be given.
  std::string grade;
  /// The figure shown beside the grade in a summary (density, delay, reserve capacity...).
  KeyFigure headline;
  /// The graded parts, in the report's order (one element for a facility graded as a whole);
  /// an element without a name holds the figures of the whole facility.
  std::vector<KeyElement> elements;
  friend bool operator==(const KeyResults&, const KeyResults&) = default;
};

/// The key results of a facility graded as a whole: one element without a name holding
/// every figure, the first of them the headline.
inline KeyResults whole_facility_results(const std::string& grade, std::vector<KeyFigure> figures) {
  KeyResults results;
  results.grade = grade;
  if (!figures.empty()) results.headline = figures.front();
  results.elements.push_back({"", grade, std::move(figures)});
  return results;
}

/// The figure of an element by its key; nullptr when the element has none.
inline const KeyFigure* figure_named(const KeyElement& element, std::string_view key) {
  for (const KeyFigure& figure : element.figures) {
    if (figure.key == key) return &figure;
  }
  return nullptr;
}

/// The value of an element's figure by its key; not a number when the element has none.
inline double figure_value(const KeyElement& element, std::string_view key) {
  const KeyFigure* figure = figure_named(element, key);
  return figure != nullptr ? figure->value : std::numeric_limits<double>::quiet_NaN();
}

/// The series of an element by its key; nullptr when the element has none.
inline const KeySeries* series_named(const KeyElement& element, std::string_view key) {
  for (const KeySeries& series : element.series) {
    if (series.key == key) return &series;
  }
  return nullptr;
}

}  // namespace vialtra
