// The weaving zone's plot: the speeds of its flows, and its density against the grade limits of its road.
#include "weaving_plot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace vialtra::weaving {
namespace {

// The same title heads both the plot and the message shown when there is nothing to draw.
const char* const kTitle = "Velocità e densità della zona di scambio";
// Room for the bands "A" to "E" at least, in density units.
constexpr double kLeastDensityRange = 30;

// Each key must match a key written by key_results, because the speed is looked up by that key.
struct SpeedBar {
  const char* key;
  const char* name;
  plot::Argb fill;
};
// The position in this array becomes the bar's x position, 0 to 2.
constexpr std::array<SpeedBar, 3> kSpeedBars = {{
    {"weaving_speed", "In scambio Vs", plot::kSeriesColours[0]},
    {"non_weaving_speed", "Non in scambio Vns", plot::kSeriesColours[1]},
    {"mean_speed", "Media V", plot::kMutedInk},
}};

// Why the figures cannot be drawn, when the flows say: all four flows of 0 leave VR at 0/0.
std::string cause(const KeyElement& figures) {
  // This is the only cause named. Any other non-finite value gets a note with no cause attached.
  if (figure_value(figures, "total_flow") == 0) return " (con tutte le portate a 0 il rapporto di scambio VR è 0/0)";
  return {};
}

plot::Panel speed_panel(const KeyElement& figures) {
  plot::Panel panel;
  panel.title = "Velocità delle correnti";
  std::vector<std::string> names;
  double highest = 0;
  for (const SpeedBar& bar : kSpeedBars) {
    names.emplace_back(bar.name);
    const double speed = figure_value(figures, bar.key);
    // Non-finite speeds are left out of the axis height; they are still drawn and named in the
    // note below.
    if (std::isfinite(speed)) highest = std::max(highest, speed);
  }
  panel.x = plot::category_axis("", names);
  // This leaves 12 % headroom above the tallest bar, with at least 60 km/h. A highest speed of 80
  // gives a top of 89.6 before rounding.
  panel.y = plot::round_axis("Velocità [km/h]", 0, std::max(highest * 1.12, 60.0));
  std::vector<std::string> missing;
  for (std::size_t index = 0; index < kSpeedBars.size(); ++index) {
    const double speed = figure_value(figures, kSpeedBars[index].key);
    // Each bar is 0.3 wide and rises from 0 to the speed. A non-finite speed gets its figure text
    // without the unit.
    panel.bars.push_back({static_cast<double>(index), 0.3, 0, speed, kSpeedBars[index].fill,
                          plot::figure_text(speed) + (std::isfinite(speed) ? " km/h" : "")});
    if (!std::isfinite(speed)) missing.emplace_back(kSpeedBars[index].name);
  }
  if (!missing.empty()) {
    std::string list;
    for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
    panel.notes.push_back("Velocità che non si possono disegnare: " + list + cause(figures) + ".");
  }
  return panel;
}

plot::Panel density_panel(const KeyElement& figures, const std::string& grade) {
  const double density = figure_value(figures, "density");
  const KeySeries* limits = series_named(figures, "grade_limits");
  plot::Panel panel;
  panel.title = "Densità";
  panel.x = plot::category_axis("", {"D"});
  // The top band gets 20 % more room: the motorway limit 27 gives 32.4, and the multi-lane limit
  // 25 gives 30.
  const double highest = limits != nullptr && !limits->values.empty() ? limits->values.back() * 1.2 : 0;
  // The axis goes below 0 only for a negative finite density. The top is the largest of 30, the
  // band room and 112 % of the density.
  panel.y = plot::round_axis("Densità [autovetture/km/corsia]", std::min(0.0, std::isfinite(density) ? density : 0),
                             std::max({kLeastDensityRange, highest, std::isfinite(density) ? density * 1.12 : 0}));
  // Bands are drawn only when exactly five limits are present, one for each grade from A to E.
  if (limits != nullptr && limits->values.size() == 5) {
    std::array<double, 5> bounds{};
    std::copy(limits->values.begin(), limits->values.end(), bounds.begin());
    panel.bands = plot::grade_bands(panel.x, panel.y, bounds);
  }
  panel.bars.push_back({0, 0.22, 0, density, plot::grade_colour(grade),
                        plot::figure_text(density) + (grade.empty() ? "" : " (" + grade + ")")});
  if (!std::isfinite(density)) {
    panel.notes.push_back("La densità " + plot::not_drawable(density) + cause(figures) + ": nessun livello.");
  }
  // With three columns, the speed panel takes two and the density panel one.
  panel.span = 1;
  return panel;
}

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  // key_results returns no elements for a failed computation, so this message covers that case.
  if (results.elements.empty()) return plot::message_plot(kTitle, "Nessun risultato da disegnare.");
  const KeyElement& figures = results.elements.front();
  plot::Plot plot;
  plot.title = kTitle;
  plot.columns = 3;
  plot.width = 900;
  plot.height = 460;
  plot.panels.push_back(speed_panel(figures));
  plot.panels.back().span = 2;
  plot.panels.push_back(density_panel(figures, results.grade));
  return plot;
}

}  // namespace vialtra::weaving
