// The two-lane road's plot: time spent following and average speed against flow, with the grade bands.
#include "two_lane_road_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "number_text.hpp"
#include "two_lane_road.hpp"

namespace vialtra::two_lane_road {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// The tables run to 3200 pc/h, the two-way capacity of the road.
constexpr double kTableFlow = 3200;
// Fine enough for the tables' steps to stand upright on the plot.
constexpr int kCurveSamples = 800;
const char* const kTitle = "Tempo in coda e velocità della strada extraurbana secondaria";

// "60/40" from the share of the busier direction, 60.
std::string split_text(double major_direction_percent) {
  const auto major = static_cast<std::int64_t>(std::lround(major_direction_percent));
  return integer_text(major) + "/" + integer_text(100 - major);
}

// Samples the measure over the x axis; a flow the tables have no row for breaks the curve.
template <typename Measure>
plot::Line curve(const plot::Axis& x, Measure measure) {
  plot::Line line;
  line.colour = plot::kInk;
  for (int sample = 0; sample <= kCurveSamples; ++sample) {
    const double flow = plot::at_fraction(x.range, static_cast<double>(sample) / kCurveSamples);
    line.points.push_back({flow, measure(flow).value_or(kNotANumber)});
  }
  return line;
}

plot::Axis flow_axis(const char* title, double flow) {
  const bool finite = std::isfinite(flow);
  return plot::round_axis(title, finite ? std::min(0.0, flow) : 0, std::max(kTableFlow, finite ? flow * 1.05 : 0));
}

void add_point(plot::Panel& panel, double flow, double measure, const std::string& label, const char* name) {
  if (std::isfinite(flow) && std::isfinite(measure)) {
    panel.markers.push_back({{flow, measure}, plot::Shape::Ring, plot::kPaper, label});
    return;
  }
  panel.notes.push_back(std::string(name) + " " + plot::not_drawable(std::isfinite(flow) ? measure : flow) +
                        ": il punto non si può disegnare.");
}

plot::Panel following_panel(const KeyElement& figures, const std::string& split, double no_passing) {
  const double flow = figure_value(figures, "flow_rate_following");
  const double percent = figure_value(figures, "percent_following");
  plot::Panel panel;
  panel.title = "Percentuale di tempo in coda (distribuzione " + split + ")";
  panel.x = flow_axis("Portata equivalente Q PTC [autovetture/h]", flow);
  panel.y = plot::round_axis("PTC [%]", 0, std::max(100.0, std::isfinite(percent) ? percent : 0), 5);
  double from = -std::numeric_limits<double>::infinity();
  for (std::size_t index = 0; index < kFollowingLimits.size(); ++index) {
    const std::string letter(1, static_cast<char>('A' + index));
    panel.bands.push_back(
        plot::horizontal_band(panel.x, panel.y, from, kFollowingLimits[index], letter, plot::band_colour(letter)));
    from = kFollowingLimits[index];
  }
  panel.lines.push_back(curve(panel.x, [&](double q) -> std::optional<double> {
    const std::optional<double> addition = split_addition(split, q, no_passing);
    if (!addition) return std::nullopt;
    return base_percent_following(q) + *addition;
  }));
  add_point(panel, flow, percent, "PTC " + plot::figure_text(percent) + " %", "La percentuale di tempo in coda");
  return panel;
}

plot::Panel speed_panel(const KeyElement& figures, double no_passing) {
  const double flow = figure_value(figures, "flow_rate_speed");
  const double speed = figure_value(figures, "average_speed");
  const double free_flow_speed = figure_value(figures, "free_flow_speed");
  plot::Panel panel;
  panel.title = "Velocità media di viaggio (VFL " + plot::figure_text(free_flow_speed) + " km/h)";
  panel.x = flow_axis("Portata equivalente Q Vs [autovetture/h]", flow);
  double high = std::max(kSpeedLimits.back() + 10, std::isfinite(free_flow_speed) ? free_flow_speed + 5 : 0);
  double low = std::min(0.0, std::isfinite(speed) ? speed : 0);
  panel.y = plot::round_axis("Vs [km/h]", low, high);
  // "E" up to the first limit, "A" up to the last; above it the road has no grade.
  double from = -std::numeric_limits<double>::infinity();
  for (std::size_t index = 0; index < kSpeedLimits.size(); ++index) {
    const std::string letter(1, static_cast<char>('E' - index));
    panel.bands.push_back(
        plot::horizontal_band(panel.x, panel.y, from, kSpeedLimits[index], letter, plot::band_colour(letter)));
    from = kSpeedLimits[index];
  }
  panel.lines.push_back(curve(panel.x, [&](double q) -> std::optional<double> {
    const std::optional<double> reduction = no_passing_reduction(q, no_passing);
    if (!reduction) return std::nullopt;
    return travel_speed(free_flow_speed, q, *reduction);
  }));
  add_point(panel, flow, speed, "Vs " + plot::figure_text(speed) + " km/h", "La velocità media di viaggio");
  return panel;
}

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  if (results.elements.empty()) {
    return plot::message_plot(kTitle, "Nessun risultato da disegnare: i dati sono stati rifiutati (vedi il "
                                      "messaggio).");
  }
  const KeyElement& figures = results.elements.front();
  const std::string split = split_text(figure_value(figures, "major_direction_percent"));
  const double no_passing = figure_value(figures, "no_passing_percent");
  plot::Plot plot;
  plot.title = std::string(kTitle) + ": livello " + (results.grade.empty() ? "non assegnato" : results.grade);
  plot.columns = 2;
  plot.width = 1000;
  plot.height = 460;
  plot.panels.push_back(following_panel(figures, split, no_passing));
  plot.panels.push_back(speed_panel(figures, no_passing));
  return plot;
}

}  // namespace vialtra::two_lane_road
