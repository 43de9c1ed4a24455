// The ramp junction's plot: density in the ramp influence area against the ramp's flow, with the grade bands.
#include "ramps_plot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "ramps.hpp"

namespace vialtra::ramps {
namespace {

// Gives 33 evenly spaced flows across the flow axis, both ends included.
constexpr int kLineSamples = 32;
// Room for the bands "A" to "E" at least, and for a line that climbs far above them, in density units.
constexpr double kLeastDensityRange = 30;
constexpr double kMostDensityRange = 70;

std::string title(bool entry) {
  return std::string("Densità nell'area di influenza della rampa in ") + (entry ? "ingresso" : "uscita");
}

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  // Only an exit's results carry "diverge_speed_index". With no results at all, the title defaults
  // to the entry wording.
  const bool entry =
      results.elements.empty() || figure_named(results.elements.front(), "diverge_speed_index") == nullptr;
  if (results.elements.empty()) return plot::message_plot(title(entry), "Nessun risultato da disegnare.");
  const KeyElement& figures = results.elements.front();
  const double density = figure_value(figures, "influence_density");
  const double ramp_flow = figure_value(figures, "ramp_flow");
  const double upstream_flow = figure_value(figures, "upstream_flow");
  const double ramp_length = figure_value(figures, "ramp_length");
  const double share = figure_value(figures, "share_next_to_ramp");
  // Recomputes Dr with the same functions as compute. The upstream flow, length and share are held
  // fixed and only the ramp flow varies.
  const auto density_at = [&](double flow) {
    return influence_density(entry, flow_next_to_ramp(entry, upstream_flow, flow, share), flow, ramp_length);
  };

  plot::Panel panel;
  const bool flow_known = std::isfinite(ramp_flow);
  panel.x =
      plot::round_axis(std::string("Portata della rampa in ") + (entry ? "ingresso" : "uscita") + " [veicoli/h]",
                       flow_known ? std::min(0.0, ramp_flow) : 0, std::max(1500.0, flow_known ? ramp_flow * 1.5 : 0));
  plot::Line line;
  line.colour = plot::kInk;
  line.label = "Dr con Pf " + plot::figure_text(share);
  // Starts from 1.15 × Dr so the point keeps some room above it. Non-finite samples are skipped so
  // they cannot raise the axis.
  double highest = std::isfinite(density) ? density * 1.15 : 0;
  for (int sample = 0; sample <= kLineSamples; ++sample) {
    const double flow = plot::at_fraction(panel.x.range, static_cast<double>(sample) / kLineSamples);
    line.points.push_back({flow, density_at(flow)});
    if (std::isfinite(line.points.back().y)) highest = std::max(highest, line.points.back().y);
  }
  const double lowest = std::min({0.0, line.points.front().y, std::isfinite(density) ? density : 0.0});
  panel.y = plot::round_axis("Dr [autovetture/km/corsia]", std::isfinite(lowest) ? lowest : 0,
                             std::clamp(highest, kLeastDensityRange, std::max(kMostDensityRange, density * 1.15)));
  panel.bands = plot::grade_bands(panel.x, panel.y, kDensityLimits);
  panel.lines.push_back(std::move(line));

  // The point and the line are drawn only when both Dr and the ramp flow are finite. Otherwise a
  // note takes their place.
  if (std::isfinite(density) && flow_known) {
    panel.markers.push_back(
        {{ramp_flow, density},
         plot::Shape::Ring,
         plot::grade_colour(results.grade),
         "Dr " + plot::figure_text(density) + (results.grade.empty() ? "" : ", livello " + results.grade)});
  } else {
    std::string note = "La densità nell'area di influenza Dr " + plot::not_drawable(density);
    if (!std::isfinite(share)) {
      note += ", perché la quota Pf " + plot::not_drawable(share) +
              " (una velocità della rampa di 0 con 4 o più corsie, o una distanza dalla rampa adiacente di 0 su 3 "
              "corsie, la rendono una divisione per zero)";
    }
    panel.notes.push_back(note + ": il punto e la retta non si possono disegnare.");
  }
  plot::Plot plot;
  plot.title = title(entry);
  plot.panels.push_back(std::move(panel));
  return plot;
}

}  // namespace vialtra::ramps
