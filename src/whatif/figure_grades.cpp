// The limits that grade a key figure, as its computation grades it: the bands a plot of that figure shows.
#include "figure_grades.hpp"

#include "calculators.hpp"
#include "motorway.hpp"
#include "ramps.hpp"
#include "roundabout.hpp"
#include "stop_controlled.hpp"
#include "two_lane_road.hpp"

namespace vialtra::whatif {
namespace {

// Turns n limits into n + 1 one-letter grades from 'A' upward. With three limits the grades are A,
// B, C, D, and a value at or below the first limit is A.
FigureGrades letters_upwards(std::span<const double> limits) {
  FigureGrades grades{{limits.begin(), limits.end()}, {}};
  for (std::size_t i = 0; i <= limits.size(); ++i) grades.grades.emplace_back(1, static_cast<char>('A' + i));
  return grades;
}

}  // namespace

std::optional<FigureGrades> figure_grades(const Calculator& calculator, std::string_view key,
                                          const KeyResults& sample) {
  // The facility is matched by the calculator's key, and a figure is graded only for the pairs
  // listed below.
  const std::string_view facility = key_of(calculator);
  if (facility == "motorway" && key == "density") return letters_upwards(motorway::kDensityLimits);
  if (facility == "ramps" && key == "influence_density") return letters_upwards(ramps::kDensityLimits);
  if (facility == "stop_controlled" && key == "delay") return letters_upwards(stop_controlled::kDelayLimits);
  if (facility == "two_lane_road" && key == "percent_following") {
    FigureGrades grades = letters_upwards(two_lane_road::kFollowingLimits);
    // With n following limits the letters run A to the (n+1)th. Clearing the last one leaves
    // values above the top limit ungraded.
    grades.grades.back().clear();  // no grade above the last limit
    return grades;
  }
  if (facility == "two_lane_road" && key == "average_speed") {
    // The speed limits ascend while grades fall, so the six names need exactly five limits for the
    // grades to line up.
    const auto& limits = two_lane_road::kSpeedLimits;  // "E" at the lowest speeds, none above the last
    return FigureGrades{{limits.begin(), limits.end()}, {"E", "D", "C", "B", "A", ""}};
  }
  if (facility == "weaving" && key == "density") {
    // The weaving limits live in the results themselves. The first element carrying a non-empty
    // "grade_limits" series decides, and a sample without one gives no grades.
    for (const KeyElement& element : sample.elements) {
      const KeySeries* limits = series_named(element, "grade_limits");
      if (limits != nullptr && !limits->values.empty()) return letters_upwards(limits->values);
    }
    return std::nullopt;
  }
  // The roundabout's capacity reserve and its SETRA variant share the same class limits and class
  // names.
  if (facility == "roundabout" && (key == "reserve_capacity" || key == "setra_reserve_capacity")) {
    const auto& limits = roundabout::kClassLimits;
    return FigureGrades{{limits.begin(), limits.end()},
                        {roundabout::kClassesUpwards.begin(), roundabout::kClassesUpwards.end()}};
  }
  return std::nullopt;
}

}  // namespace vialtra::whatif
