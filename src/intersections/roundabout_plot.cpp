// The roundabout's plot: each arm's entry capacity against its circulating flow, and the convergence of the
// total capacity.
#include "roundabout_plot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "roundabout.hpp"

namespace vialtra::roundabout {
namespace {

const char* const kTitle = "Capacità delle entrate della rotatoria";
// Capacities beyond this are out of scale in the convergence panel: a run that does not settle
// swings ever wider, up to infinite values.
constexpr double kCapacityScale = 20000;
constexpr double kRowHeight = 300;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The flow classes as bands: below C / 1.3 the reserve is above 30 % ("fluido"), and so on.
struct ClassBand {
  const char* name;
  double lower_divisor;  // the band lies between C / lower_divisor and C / upper_divisor
  double upper_divisor;
  const char* grade;  // whose colour the band takes
};
constexpr std::array<ClassBand, 3> kClassBands = {{
    {"fluido", 0, 1.3, "A"},
    {"sodd.", 1.3, 1.15, "C"},
    {"aleat.", 1.15, 1, "E"},
}};

// Flows and capacities as the report writes them, whole.
std::string whole(double value) { return plot::figure_text(std::nearbyint(value)); }

plot::Argb class_colour(const std::string& flow_class) {
  if (flow_class == "fluido") return plot::grade_colour("A");
  if (flow_class == "sodd.") return plot::grade_colour("C");
  if (flow_class == "aleat.") return plot::grade_colour("E");
  if (flow_class == "saturo") return plot::grade_colour("F");
  return plot::kNoGradeColour;
}

template <typename Capacity>
std::vector<plot::Band> class_bands(const plot::Axis& x, const plot::Axis& y, const Capacity& capacity) {
  const double left = x.range.low;
  const double right = x.range.high;
  std::vector<plot::Band> bands;
  // "saturo" above the capacity line, first, so that the other bands lie over it where the line is negative.
  plot::Band saturated;
  saturated.outline =
      plot::clipped({{left, capacity(left)}, {right, capacity(right)}, {right, y.range.high}, {left, y.range.high}},
                    x.range, y.range);
  saturated.fill = plot::band_colour("F");
  saturated.label = "saturo";
  saturated.label_at = {plot::at_fraction(x.range, 0.9), plot::at_fraction(y.range, 0.9)};
  bands.push_back(saturated);
  for (const ClassBand& class_band : kClassBands) {
    const auto lower = [&](double at) {
      return class_band.lower_divisor == 0 ? 0 : capacity(at) / class_band.lower_divisor;
    };
    const auto upper = [&](double at) { return capacity(at) / class_band.upper_divisor; };
    plot::Band band;
    band.outline = plot::clipped(
        {{left, lower(left)}, {right, lower(right)}, {right, upper(right)}, {left, upper(left)}}, x.range, y.range);
    band.fill = plot::band_colour(class_band.grade);
    band.label = class_band.name;
    const double label_x = plot::at_fraction(x.range, 0.06);
    band.label_at = {label_x, (lower(label_x) + upper(label_x)) / 2};
    bands.push_back(band);
  }
  return bands;
}

// An arm's entry capacity at a circulating flow, by the step of the computation.
double capacity_at(const KeyElement& arm, double ring_width, double circulating) {
  return arm_capacity(circulating, figure_value(arm, "exiting_flow"), figure_value(arm, "entry_width"),
                      figure_value(arm, "splitter_width"), ring_width)
      .capacity;
}

// One pair of axes for every arm, so that the arms compare at a glance.
struct ArmAxes {
  plot::Axis x;
  plot::Axis y;
};

ArmAxes arm_axes(const std::vector<const KeyElement*>& arms, double ring_width) {
  double widest = 1500;
  double highest = 600;
  for (const KeyElement* arm : arms) {
    const double circulating = figure_value(*arm, "circulating_flow");
    if (std::isfinite(circulating)) widest = std::max(widest, circulating * 1.3);
    for (const double value : {capacity_at(*arm, ring_width, 0), figure_value(*arm, "entering_flow") * 1.15,
                               figure_value(*arm, "setra_capacity") * 1.15}) {
      if (std::isfinite(value)) highest = std::max(highest, value);
    }
  }
  return {plot::round_axis("Flusso circolante Qc [veq/h]", 0, widest, 5),
          plot::round_axis("Capacità d'entrata C [veq/h]", 0, highest * 1.05, 5)};
}

plot::Panel arm_panel(const KeyElement& arm, double ring_width, const ArmAxes& axes) {
  const double circulating = figure_value(arm, "circulating_flow");
  const double entering = figure_value(arm, "entering_flow");
  const double setra_capacity = figure_value(arm, "setra_capacity");
  const double reserve = figure_value(arm, "setra_reserve_capacity");
  const auto capacity = [&](double at) { return capacity_at(arm, ring_width, at); };
  plot::Panel panel;
  panel.title = arm.name + ": capacità d'entrata SETRA";
  panel.x = axes.x;
  panel.y = axes.y;
  panel.bands = class_bands(panel.x, panel.y, capacity);
  plot::Line line;
  line.colour = plot::kInk;
  line.points = {{panel.x.range.low, capacity(panel.x.range.low)}, {panel.x.range.high, capacity(panel.x.range.high)}};
  panel.lines.push_back(line);

  if (std::isfinite(circulating) && std::isfinite(entering) && std::isfinite(setra_capacity)) {
    const std::string reserve_text = std::isfinite(reserve) && entering > 0
                                         ? "RC " + whole(reserve) + " % " + flow_class(reserve)
                                         : "nessun flusso entrante";
    panel.segments.push_back(
        {{circulating, entering}, {circulating, setra_capacity}, plot::kInk, plot::Stroke::Dashed, reserve_text});
    panel.markers.push_back(
        {{circulating, setra_capacity}, plot::Shape::Diamond, plot::kPaper, "C " + whole(setra_capacity)});
    panel.markers.push_back(
        {{circulating, entering}, plot::Shape::Ring, class_colour(flow_class(reserve)), "Qe " + whole(entering)});
  } else {
    panel.notes.push_back("Il punto della domanda non si può disegnare: un flusso o la capacità non sono numeri.");
  }
  return panel;
}

// Every arm's capacity by iteration; the legend names each arm with its capacity of the last iteration.
// Beside an arm (`wide` false) the title and the legend say less, to share one line.
plot::Panel convergence_panel(const std::vector<const KeyElement*>& arms, bool wide) {
  plot::Panel panel;
  panel.title = wide ? "Capacità totale per iterazione" : "Capacità totale";
  double last_position = 1;
  double lowest = 0;
  double highest = 600;
  double first_not_a_number = -1;
  bool out_of_scale = false;
  bool shortened = false;
  for (const KeyElement* arm : arms) {
    const KeySeries* series = series_named(*arm, "capacity_by_iteration");
    if (series == nullptr || series->values.empty()) continue;
    last_position = std::max(last_position, series->positions.back());
    shortened = shortened || series->positions.back() + 1 > static_cast<double>(series->positions.size());
    for (std::size_t index = 0; index < series->values.size(); ++index) {
      const double value = series->values[index];
      if (std::isnan(value) && (first_not_a_number < 0 || series->positions[index] < first_not_a_number)) {
        first_not_a_number = series->positions[index];
      }
      if (!std::isfinite(value) || std::abs(value) > kCapacityScale) {
        out_of_scale = out_of_scale || std::isinf(value) || std::abs(value) > kCapacityScale;
        continue;
      }
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
  }
  panel.x = plot::round_axis("Iterazione", 0, last_position);
  panel.y = plot::round_axis("Capacità d'entrata C [veq/h]", lowest, highest * 1.05, 5);
  for (std::size_t index = 0; index < arms.size(); ++index) {
    const KeyElement& arm = *arms[index];
    const KeySeries* series = series_named(arm, "capacity_by_iteration");
    if (series == nullptr || series->values.empty()) continue;
    // Solid and thin: a run that swings from iteration to iteration leaves no room for a dash pattern to show.
    plot::Line line;
    line.colour = plot::kSeriesColours[index % plot::kSeriesColours.size()];
    line.width = 1;
    // A value out of scale breaks the curve, as one that is not a number does.
    for (std::size_t sample = 0; sample < series->values.size(); ++sample) {
      const double value = series->values[sample];
      line.points.push_back({series->positions[sample], std::abs(value) <= kCapacityScale ? value : kNotANumber});
    }
    panel.markers.push_back({line.points.back(), plot::Shape::Disc, line.colour, ""});
    const std::string name = wide ? arm.name : arm.name.substr(arm.name.rfind(' ') + 1);
    panel.legend.push_back({name + ": " + whole(figure_value(arm, "capacity")), line.colour});
    panel.lines.push_back(std::move(line));
  }
  if (out_of_scale) {
    panel.notes.push_back(
        "Le capacità non convergono: oscillano oltre ±20000 veq/h, dove le curve escono dalla scala.");
  }
  if (first_not_a_number >= 0) {
    panel.notes.push_back("Dall'iterazione " + plot::figure_text(first_not_a_number) +
                          " le capacità non sono più numeri: le curve si interrompono.");
  }
  if (shortened) {
    panel.notes.push_back("Serie ridotta: per ogni tratto di iterazioni restano la capacità minima e la massima.");
  }
  panel.span = wide ? 2 : 1;
  return panel;
}

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  std::vector<const KeyElement*> arms;
  double ring_width = std::numeric_limits<double>::quiet_NaN();
  for (const KeyElement& element : results.elements) {
    if (element.name.empty()) {
      ring_width = figure_value(element, "ring_width");
    } else {
      arms.push_back(&element);
    }
  }
  if (arms.empty()) return plot::message_plot(kTitle, "Nessun risultato da disegnare: nessun braccio con entrata.");
  plot::Plot plot;
  plot.title = kTitle;
  plot.columns = 2;
  const ArmAxes axes = arm_axes(arms, ring_width);
  for (const KeyElement* arm : arms) plot.panels.push_back(arm_panel(*arm, ring_width, axes));
  // With an odd number of arms the convergence takes the place beside the last one.
  plot.panels.push_back(convergence_panel(arms, arms.size() % 2 == 0));
  const std::size_t rows = arms.size() / 2 + 1;
  plot.width = 960;
  plot.height = 40 + kRowHeight * static_cast<double>(rows);
  return plot;
}

}  // namespace vialtra::roundabout
