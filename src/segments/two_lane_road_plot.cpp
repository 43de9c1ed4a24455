// The two-lane road's plot: time spent following and average speed against flow, with the grade bands.
#include "two_lane_road_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "number_text.hpp"
#include "two_lane_road.hpp"

namespace vialtra::two_lane_road {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// The tables run to 3200 pc/h, the two-way capacity of the road.
constexpr double kTableFlow = 3200;
// Even samples between the tables' steps, which the curve finds and draws upright.
constexpr int kCurveSamples = 100;
const char* const kTitle = "Tempo in coda e velocità della strada extraurbana secondaria";

// "60/40" from the share of the busier direction, 60.
std::string split_text(double major_direction_percent) {
  const auto major = static_cast<std::int64_t>(std::lround(major_direction_percent));
  return integer_text(major) + "/" + integer_text(100 - major);
}

// A measure as the tables make it: a smooth part plus a step that one of the tables gives (nothing where
// the table has no row).
template <typename Smooth, typename Step>
struct Measure {
  Smooth smooth;
  Step step;
  double at(double flow) const {
    const std::optional<double> table = step(flow);
    return table ? smooth(flow) + *table : kNotANumber;
  }
};

// Where the table's step changes between a and b: the last flow before the change and the first after it.
template <typename Step>
std::pair<double, double> step_edge(const Step& step, double a, double b) {
  const std::optional<double> left = step(a);
  for (int halving = 0; halving < 60 && std::nextafter(a, b) < b; ++halving) {
    const double middle = a + (b - a) / 2;
    if (step(middle) == left) {
      a = middle;
    } else {
      b = middle;
    }
  }
  return {a, b};
}

// The measure along the x axis: even samples, and both sides of every step of the table between them,
// so that each step stands upright where the table changes row.
template <typename Smooth, typename Step>
plot::Line curve(const plot::Axis& x, const Measure<Smooth, Step>& measure) {
  plot::Line line;
  line.colour = plot::kInk;
  double previous = x.range.low;
  line.points.push_back({previous, measure.at(previous)});
  for (int sample = 1; sample <= kCurveSamples; ++sample) {
    const double flow = plot::at_fraction(x.range, static_cast<double>(sample) / kCurveSamples);
    if (measure.step(previous) != measure.step(flow)) {
      const auto [before, after] = step_edge(measure.step, previous, flow);
      line.points.push_back({before, measure.at(before)});
      line.points.push_back({after, measure.at(after)});
    }
    line.points.push_back({flow, measure.at(flow)});
    previous = flow;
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
  const auto base = [](double q) { return base_percent_following(q); };
  const auto addition = [&](double q) { return split_addition(split, q, no_passing); };
  panel.lines.push_back(curve(panel.x, Measure<decltype(base), decltype(addition)>{base, addition}));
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
  // Vs = VFL − 0.0125 Q − Fnp: the table's reduction enters with its sign turned.
  const auto without_table = [&](double q) { return travel_speed(free_flow_speed, q, 0); };
  const auto reduction = [&](double q) -> std::optional<double> {
    const std::optional<double> value = no_passing_reduction(q, no_passing);
    if (!value) return std::nullopt;
    return -*value;
  };
  using SpeedMeasure = Measure<decltype(without_table), decltype(reduction)>;
  panel.lines.push_back(curve(panel.x, SpeedMeasure{without_table, reduction}));
  add_point(panel, flow, speed, "Vs " + plot::figure_text(speed) + " km/h", "La velocità media di viaggio");
  return panel;
}

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  if (results.elements.empty()) {
    return plot::message_plot(kTitle,
                              "Nessun risultato da disegnare: i dati sono stati rifiutati (vedi il "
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
