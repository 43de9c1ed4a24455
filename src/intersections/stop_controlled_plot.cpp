// The stop-controlled intersection's plot: each movement's delay against the grade bands, and its capacity
// against its conflicting flow.
#include "stop_controlled_plot.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stop_controlled.hpp"

namespace vialtra::stop_controlled {
namespace {

// Shared by the message plot and the two-panel plot.
const char* const kTitle = "Ritardi e capacità delle manovre non prioritarie";
constexpr int kCurveSamples = 120;
// Delays beyond this many times the last limit are out of scale: the bars stop at the frame.
constexpr double kDelayScale = 4;

// "7" of "Manovra 7".
std::string movement_number(const KeyElement& element) {
  // Takes the text after the last space, so "Manovra 10" gives "10"; a name without a space is
  // returned whole.
  const std::size_t space = element.name.rfind(' ');
  return space == std::string::npos ? element.name : element.name.substr(space + 1);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  // Comma-separated; an empty list gives an empty string.
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// "Manovra 7" or "Manovre 7, 10".
std::string movements_named(const std::vector<std::string>& names) {
  return (names.size() == 1 ? "Manovra " : "Manovre ") + joined(names);
}

plot::Panel delay_panel(const KeyResults& results) {
  plot::Panel panel;
  panel.title = "Ritardo di controllo per manovra";
  std::vector<std::string> names;
  // The axis always includes 0 and reaches at least 1.2 × 50 = 60 s, so every grade band shows
  // even when delays are small.
  double lowest = 0;
  double highest = kDelayLimits.back() * 1.2;
  for (const KeyElement& element : results.elements) {
    // Names are collected before the finite check, so names[index] below matches the bar of the
    // same element.
    names.push_back(movement_number(element));
    const double delay = figure_value(element, "delay");
    if (!std::isfinite(delay)) continue;
    lowest = std::min(lowest, delay);
    // Each delay adds 12 % headroom, capped at 4 × 50 = 200 s: a delay of 80 s raises the top to
    // 89.6 s, while 300 s raises it only to 200 s.
    highest = std::max(highest, std::min(delay * 1.12, kDelayLimits.back() * kDelayScale));
  }
  panel.x = plot::category_axis("Manovra", names);
  panel.y = plot::round_axis("Ritardo [s/veicolo]", lowest, highest);
  panel.bands = plot::grade_bands(panel.x, panel.y, kDelayLimits);
  std::vector<std::string> not_numbers;
  std::vector<std::string> beyond;
  for (std::size_t index = 0; index < results.elements.size(); ++index) {
    const KeyElement& element = results.elements[index];
    const double delay = figure_value(element, "delay");
    std::string text = plot::figure_text(std::isfinite(delay) ? delay : 0);
    // A non-finite delay is labelled n.d. in place of a number.
    if (!std::isfinite(delay)) text = "n.d.";
    if (!element.grade.empty()) text += " (" + element.grade + ")";
    panel.bars.push_back({static_cast<double>(index), 0.32, 0, delay, plot::grade_colour(element.grade), text});
    if (!std::isfinite(delay)) not_numbers.push_back(names[index]);
    // Compared with the axis top after rounding, so only delays the axis cannot hold are noted.
    if (std::isfinite(delay) && delay > panel.y.range.high) beyond.push_back(names[index]);
  }
  if (!not_numbers.empty()) {
    panel.notes.push_back(movements_named(not_numbers) +
                          ": il ritardo non è un numero (un tempo di rilevazione di 0, o una probabilità di coda "
                          "negativa nelle impedenze delle svolte a sinistra), quindi nessun livello.");
  }
  if (!beyond.empty()) panel.notes.push_back(movements_named(beyond) + ": il ritardo esce dalla scala.");
  return panel;
}

// The movements whose potential capacity follows one curve: equal critical headway and follow-up time.
struct CapacityCurve {
  double critical_headway;
  double follow_up_time;
  std::vector<std::string> names;
};

std::vector<CapacityCurve> capacity_curves(const KeyResults& results) {
  std::vector<CapacityCurve> curves;
  for (const KeyElement& element : results.elements) {
    const double critical = figure_value(element, "critical_headway");
    const double follow_up = figure_value(element, "follow_up_time");
    // Movements whose headways are not finite draw no curve.
    if (!std::isfinite(critical) || !std::isfinite(follow_up)) continue;
    // Curves match on exact equality of both headways, so movements with identical headways share
    // one curve and one legend entry.
    const auto same = std::find_if(curves.begin(), curves.end(), [&](const CapacityCurve& curve) {
      return curve.critical_headway == critical && curve.follow_up_time == follow_up;
    });
    if (same != curves.end()) {
      same->names.push_back(movement_number(element));
    } else {
      curves.push_back({critical, follow_up, {movement_number(element)}});
    }
  }
  return curves;
}

plot::Panel capacity_panel(const KeyResults& results) {
  plot::Panel panel;
  panel.title = "Capacità";
  // The x axis reaches at least 1000 v/h, or 1.25 × the largest conflicting flow: 915 v/h gives
  // 1143.75.
  double widest = 1000;
  for (const KeyElement& element : results.elements) {
    const double conflicting = figure_value(element, "conflicting_flow");
    if (std::isfinite(conflicting)) widest = std::max(widest, conflicting * 1.25);
  }
  panel.x = plot::round_axis("Flusso di conflitto qcx [veicoli/h]", 0, widest);
  // The y axis top starts at 500 v/h and grows with the curve samples and points.
  double highest = 500;
  const std::vector<CapacityCurve> curves = capacity_curves(results);
  for (std::size_t index = 0; index < curves.size(); ++index) {
    const CapacityCurve& curve = curves[index];
    plot::Line line;
    // Colours and strokes cycle when there are more curves than entries.
    line.colour = plot::kSeriesColours[index % plot::kSeriesColours.size()];
    line.stroke = plot::kSeriesStrokes[index % plot::kSeriesStrokes.size()];
    panel.legend.push_back({"Cp " + joined(curve.names), line.colour, line.stroke});
    // From just above 0: at no conflicting flow the method gives no capacity at all.
    for (int sample = 1; sample <= kCurveSamples; ++sample) {
      // Samples are evenly spaced up to the axis top: with a top of 1200 and 120 samples, sample
      // 60 lies at 600 v/h.
      const double conflicting = panel.x.range.high * sample / kCurveSamples;
      const double capacity = potential_capacity(conflicting, curve.critical_headway, curve.follow_up_time);
      line.points.push_back({conflicting, capacity});
      // Non-finite samples stay in the line but do not stretch the axis.
      if (std::isfinite(capacity)) highest = std::max(highest, capacity);
    }
    panel.lines.push_back(std::move(line));
  }
  // Movements at one point share its marker: its label names each with its grade, its colour is the worst.
  struct SharedPoint {
    plot::Point at;
    std::vector<std::string> names;
    std::string worst_grade;
  };
  std::vector<SharedPoint> points;
  std::vector<std::string> missing;
  for (const KeyElement& element : results.elements) {
    const plot::Point at{figure_value(element, "conflicting_flow"), figure_value(element, "capacity")};
    // Points missing either coordinate are only named in a note.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
      missing.push_back(movement_number(element));
      continue;
    }
    highest = std::max(highest, at.y);
    const std::string name = movement_number(element) + (element.grade.empty() ? "" : " (" + element.grade + ")");
    const auto same =
        std::find_if(points.begin(), points.end(), [&](const SharedPoint& point) { return point.at == at; });
    if (same != points.end()) {
      same->names.push_back(name);
      // Grades compare as text, so the later letter wins; an empty grade loses to any letter.
      same->worst_grade = std::max(same->worst_grade, element.grade);
      continue;
    }
    points.push_back({at, {name}, element.grade});
    // The impedance of the movements of higher rank takes the capacity below the potential one.
    const double potential = figure_value(element, "potential_capacity");
    // Only the first movement at a point draws the dotted drop from potential to impeded capacity,
    // and only when the two differ, as for 7, 8, 10 and 11 under impedance.
    if (std::isfinite(potential) && potential != at.y) {
      panel.segments.push_back({{at.x, potential}, at, plot::kMutedInk, plot::Stroke::Dotted, ""});
    }
  }
  for (const SharedPoint& point : points) {
    panel.markers.push_back({point.at, plot::Shape::Disc, plot::grade_colour(point.worst_grade), joined(point.names)});
  }
  // Adds 8 % headroom above the highest curve sample or point, capped at 4000 v/h.
  panel.y = plot::round_axis("Capacità della manovra Cex [veicoli/h]", 0, std::min(highest * 1.08, 4000.0));
  if (!missing.empty()) {
    panel.notes.push_back(movements_named(missing) + ": la capacità non è un numero, il punto non si disegna.");
  }
  return panel;
}

}  // namespace

plot::Plot results_plot(const KeyResults& results) {
  // Empty key results, from a lane warning or from no yielding movement with traffic, give a
  // message in place of the panels.
  if (results.elements.empty()) {
    return plot::message_plot(kTitle,
                              "Nessun risultato da disegnare: nessuna manovra non prioritaria con traffico, "
                              "o dati rifiutati.");
  }
  plot::Plot plot;
  plot.title = kTitle;
  // Two panels side by side: delays first, then capacities.
  plot.columns = 2;
  plot.width = 1000;
  plot.height = 460;
  plot.panels.push_back(delay_panel(results));
  plot.panels.push_back(capacity_panel(results));
  return plot;
}

}  // namespace vialtra::stop_controlled
