// The signalized intersection's plot: each lane group's degree of saturation and delay, coloured by its grade.
#include "verification_plot.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "verification.hpp"

namespace vialtra::signal {
namespace {

// Used both as the plot's title and as the title of the message plot shown when there are no lane
// groups.
const char* const kTitle = "Verifica dei gruppi di corsie";
// Values beyond these many times the scale's reference are out of scale: the bars stop at the frame.
constexpr double kSaturationScale = 3;
// The delay axis is capped at kDelayLimits.back() * kDelayScale, that is 80 * 3 = 240 s; the
// saturation axis at 3.
constexpr double kDelayScale = 3;

// Puts "; " between names and none before the first, so names that hold commas (such as "2,3")
// stay readable.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : "; ") + name;
  return text;
}

// "Gruppo 1" or "Gruppi 1; 2,3".
std::string groups_named(const std::vector<std::string>& names) {
  // Singular for exactly one name. The callers in this file pass only non-empty lists.
  return (names.size() == 1 ? "Gruppo " : "Gruppi ") + joined(names);
}

// The names are in element order, so the category at index i matches the bar that add_bars draws
// at index i.
std::vector<std::string> group_names(const KeyResults& results) {
  std::vector<std::string> names;
  for (const KeyElement& element : results.elements) names.push_back(element.name);
  return names;
}

// One bar per lane group of the figure, coloured by the group's grade, and the notes on what cannot show.
struct BarFigure {
  const char* key;
  const char* name;  // in the notes, e.g. "il ritardo"
  double scale;      // the axis stops at this value at most
};

// Reads panel.y.range.high to find bars that leave the axis, so the caller must set the panel's y
// axis before calling it.
void add_bars(plot::Panel& panel, const KeyResults& results, const BarFigure& figure) {
  std::vector<std::string> not_numbers;
  std::vector<std::string> beyond;
  for (std::size_t index = 0; index < results.elements.size(); ++index) {
    const KeyElement& group = results.elements[index];
    const double value = figure_value(group, figure.key);
    // A non-finite value is labelled "n.d."; a non-empty grade is appended in brackets, giving a
    // label such as the value followed by " (B)".
    std::string text = std::isfinite(value) ? plot::figure_text(value) : "n.d.";
    if (!group.grade.empty()) text += " (" + group.grade + ")";
    // The bar is pushed even when its value is not finite, so every lane group keeps its slot on
    // the category axis.
    panel.bars.push_back({static_cast<double>(index), 0.32, 0, value, plot::grade_colour(group.grade), text});
    if (!std::isfinite(value)) not_numbers.push_back(group.name);
    // Compared with the rounded axis top, not with figure.scale; a value above the cap always
    // lands here because the axis stops at or near the cap.
    if (std::isfinite(value) && value > panel.y.range.high) beyond.push_back(group.name);
  }
  if (!not_numbers.empty()) {
    panel.notes.push_back(groups_named(not_numbers) + ": " + figure.name +
                          " non è un numero (un gruppo con flusso senza verde ha capacità 0, o il periodo di analisi "
                          "è 0).");
  }
  if (!beyond.empty()) panel.notes.push_back(groups_named(beyond) + ": " + figure.name + " esce dalla scala.");
}

// Starts at least; each finite value gets 12% headroom and is capped at most. Example with least
// 1.2 and most 3: values 0.9 and 2.0 give max(1.2, 1.008, 2.24) = 2.24, and a value of 5 gives
// min(5.6, 3) = 3. Non-finite values and an empty list leave least.
double highest_finite(const KeyResults& results, const char* key, double least, double most) {
  double highest = least;
  for (const KeyElement& group : results.elements) {
    const double value = figure_value(group, key);
    if (std::isfinite(value)) highest = std::max(highest, std::min(value * 1.12, most));
  }
  return highest;
}

plot::Panel saturation_panel(const KeyResults& results) {
  plot::Panel panel;
  panel.title = "Grado di saturazione x";
  panel.x = plot::category_axis("Gruppo di corsie", group_names(results));
  // The lower bound of 1.2 keeps the capacity guide at x = 1 inside the axis even when every group
  // is well under capacity.
  panel.y = plot::round_axis("x", 0, highest_finite(results, "saturation_degree", 1.2, kSaturationScale), 5);
  panel.guides.push_back({false, 1, "Capacità (x = 1)", plot::kMutedInk});
  add_bars(panel, results, {"saturation_degree", "il grado di saturazione", kSaturationScale});
  return panel;
}

plot::Panel delay_panel(const KeyResults& results) {
  plot::Panel panel;
  panel.title = "Ritardo di controllo d";
  panel.x = plot::category_axis("Gruppo di corsie", group_names(results));
  // The lower bound of 80 * 1.15 = 92 s keeps the top of the E band (80 s) in view with room above
  // it.
  panel.y = plot::round_axis(
      "Ritardo [s/veicolo]", 0,
      highest_finite(results, "control_delay", kDelayLimits.back() * 1.15, kDelayLimits.back() * kDelayScale));
  // The bands are built from the finished axes, so this step must follow both axis assignments.
  panel.bands = plot::grade_bands(panel.x, panel.y, kDelayLimits);
  const double mean = results.headline.value;
  // A finite mean is drawn as a guide line, with the mean grade in brackets when there is one;
  // otherwise it goes into a note.
  if (std::isfinite(mean)) {
    panel.guides.push_back(
        {false, mean,
         "Ritardo medio " + plot::figure_text(mean) + (results.grade.empty() ? "" : " (" + results.grade + ")"),
         plot::kInk});
  } else {
    panel.notes.push_back("Il ritardo medio " + plot::not_drawable(mean) + ": livello medio " + results.grade + ".");
  }
  add_bars(panel, results, {"control_delay", "il ritardo", kDelayScale});
  return panel;
}

}  // namespace

plot::Plot verification_plot(const KeyResults& results) {
  // An empty element list gives a single message plot instead of two empty panels.
  if (results.elements.empty()) {
    return plot::message_plot(kTitle, "Nessun risultato da disegnare: la fasatura non è arrivata alla verifica.");
  }
  plot::Plot plot;
  plot.title = kTitle;
  // The panels go side by side, saturation on the left and delay on the right, in the order they
  // are pushed.
  plot.columns = 2;
  plot.width = 1000;
  plot.height = 460;
  plot.panels.push_back(saturation_panel(results));
  plot.panels.push_back(delay_panel(results));
  return plot;
}

}  // namespace vialtra::signal
