// The motorway segment's plot: the speed-flow curve of its free-flow speed, the density bands and the point.
#include "motorway_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "motorway.hpp"

namespace vialtra::motorway {
namespace {

// Stands for the open upper limit of the last band. A ray of infinite density has zero speed, so
// ray_end lays it along the flow axis.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The number of evenly spaced flows from the breakpoint up to capacity. They come after the
// zero-flow point and the breakpoint.
constexpr int kCurveSamples = 64;
const char* const kTitle = "Velocità e portata del tronco autostradale";

// Where the ray of a density (flow = density × speed) leaves the frame [0, x] × [0, y].
plot::Point ray_end(double density, double x_high, double y_high) {
  // Speed is flow over density, so a ray of infinite density runs along the bottom edge, at zero
  // speed.
  if (density == kInfinity) return {x_high, 0};
  // The ray meets the top edge when it reaches y_high before x_high. For example, with a 2600 ×
  // 130 frame, density 11 exits at (1430, 130). Density 25 would need 3250, so it exits the right
  // edge at (2600, 104) instead.
  if (density * y_high <= x_high) return {density * y_high, y_high};
  return {x_high, x_high / density};
}

// The wedge of the densities from `low` to `high`, inside the frame.
plot::Band density_wedge(const plot::Axis& x, const plot::Axis& y, double low, double high, std::string letter) {
  const double x_high = x.range.high;
  const double y_high = y.range.high;
  // The outline runs from the origin out along the high ray. It then follows the frame's edge,
  // through the corner if needed, and back down the low ray. For the first wedge, low is 0, so
  // ray_end returns the top of the speed axis.
  std::vector<plot::Point> outline = {{0, 0}, ray_end(high, x_high, y_high)};
  // The frame's far corner belongs to the wedge when its density lies within it.
  const double corner_density = x_high / y_high;
  // The bounds are strict, so a corner lying exactly on a boundary ray is not added a second time.
  if (corner_density > low && corner_density < high) outline.push_back({x_high, y_high});
  outline.push_back(ray_end(low, x_high, y_high));
  plot::Band band;
  band.outline = plot::clipped(outline, x.range, y.range);
  band.fill = plot::band_colour(letter);
  // The letter on the wedge's middle ray, short of the frame's edge.
  const double middle = high == kInfinity ? low * 1.6 : (low + high) / 2;
  const plot::Point end = ray_end(middle, x_high, y_high);
  // Near the frame's edge, where the wedge is widest.
  const double along = end.x >= x_high ? 0.965 : 0.92;
  band.label_at = {end.x * along, end.y * along};
  band.label = std::move(letter);
  return band;
}

std::vector<plot::Band> density_wedges(const plot::Axis& x, const plot::Axis& y) {
  std::vector<plot::Band> bands;
  double low = 0;
  // Runs once more than there are limits, giving one wedge per limit plus the open wedge above the
  // last one. Letters count up from 'A', and each wedge's low is the previous wedge's high, so
  // neighbouring wedges share a ray and leave no gap.
  for (std::size_t index = 0; index <= kDensityLimits.size(); ++index) {
    const double high = index < kDensityLimits.size() ? kDensityLimits[index] : kInfinity;
    bands.push_back(density_wedge(x, y, low, high, std::string(1, static_cast<char>('A' + index))));
    low = high;
  }
  return bands;
}

plot::Line speed_flow_curve(double free_flow_speed) {
  plot::Line curve;
  curve.colour = plot::kInk;
  curve.label = "VFL " + plot::figure_text(free_flow_speed) + " km/h";
  const double capacity = lane_capacity(free_flow_speed);
  // The breakpoint is capped at capacity, so the samples never run backwards.
  const double breakpoint = std::min(breakpoint_flow(free_flow_speed), capacity);
  curve.points.push_back({0, curve_speed(free_flow_speed, 0)});
  // A breakpoint of zero or below would repeat the zero-flow point, so it is only added when
  // positive.
  if (breakpoint > 0) curve.points.push_back({breakpoint, curve_speed(free_flow_speed, breakpoint)});
  for (int sample = 1; sample <= kCurveSamples; ++sample) {
    // For example, with capacity 2400 and breakpoint 1000, the samples run 1021.875, 1043.75, …
    // 2400. A non-positive breakpoint makes them start from 0 instead.
    const double flow = std::max(0.0, breakpoint) + (capacity - std::max(0.0, breakpoint)) * sample / kCurveSamples;
    curve.points.push_back({flow, curve_speed(free_flow_speed, flow)});
  }
  return curve;
}

std::string grade_text(const std::string& grade) { return grade.empty() ? "" : ", livello " + grade; }

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  if (results.elements.empty()) return plot::message_plot(kTitle, "Nessun risultato da disegnare.");
  const KeyElement& figures = results.elements.front();
  const double density = figure_value(figures, "density");
  const double flow_rate = figure_value(figures, "flow_rate");
  const double free_flow_speed = figure_value(figures, "free_flow_speed");
  const double capacity = figure_value(figures, "capacity");
  // A free-flow speed that is NaN, infinite or not positive leaves no curve. The point also needs
  // the curve, so there is no point either.
  const bool curve_drawable = std::isfinite(free_flow_speed) && free_flow_speed > 0;
  const bool point_drawable = curve_drawable && std::isfinite(flow_rate) && flow_rate >= 0;

  plot::Panel panel;
  // Leaves 8 % beyond capacity, growing further when the flow passes capacity. For example,
  // capacity 2400 gives 2592, and a flow of 2700 then raises it to 2916.
  double x_high = curve_drawable ? capacity * 1.08 : 2400;
  if (point_drawable) x_high = std::max(x_high, flow_rate * 1.08);
  panel.x = plot::round_axis("Portata equivalente [autovetture/h/corsia]", 0, x_high);
  // Leaves 15 % above the free-flow speed before rounding. For example, 110 km/h gives 126.5.
  panel.y = plot::round_axis("Velocità [km/h]", 0, curve_drawable ? free_flow_speed * 1.15 : 130);
  // The wedges are cut to the rounded axes, so they must be built after both axes are set.
  panel.bands = density_wedges(panel.x, panel.y);

  if (curve_drawable) {
    panel.lines.push_back(speed_flow_curve(free_flow_speed));
    panel.guides.push_back({true, capacity, "Capacità " + plot::figure_text(capacity), plot::kMutedInk});
  } else {
    panel.notes.push_back("La velocità di flusso libero " +
                          (std::isfinite(free_flow_speed) ? "è " + plot::figure_text(free_flow_speed) + " km/h"
                                                          : plot::not_drawable(free_flow_speed)) +
                          ": la curva velocità-portata e il punto non si possono disegnare.");
  }
  if (point_drawable) {
    // The density is the flow rate over the free-flow speed: the point stands at that speed.
    panel.markers.push_back({{flow_rate, free_flow_speed},
                             plot::Shape::Ring,
                             plot::grade_colour(results.grade),
                             "Densità " + plot::figure_text(density) + grade_text(results.grade)});
    // Beyond capacity the curve ends left of the point. The note explains why the point still sits
    // in a band.
    if (flow_rate > capacity) {
      panel.notes.push_back(
          "La portata supera la capacità: il livello segue la densità, calcolata con la "
          "velocità di flusso libero.");
    }
  } else if (curve_drawable) {
    // Reached when the curve is drawn but the flow rate is negative or not finite.
    panel.notes.push_back("La portata equivalente " +
                          (std::isfinite(flow_rate) ? "è negativa" : plot::not_drawable(flow_rate)) +
                          " (con 0 corsie, o un fattore dell'ora di punta o degli utenti abituali pari a 0, il "
                          "volume non si converte in portata): il punto non si può disegnare.");
  }
  plot::Plot plot;
  plot.title = kTitle;
  plot.panels.push_back(std::move(panel));
  return plot;
}

}  // namespace vialtra::motorway
