// Service volumes: the largest demand that keeps each grade, found on the real computation.
#include "service_volumes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "calculators.hpp"
#include "evaluation.hpp"
#include "number_input.hpp"
#include "value_range.hpp"

namespace vialtra::whatif {
namespace {

// The fields a calculator's demand is made of; several are scaled together by one factor.
constexpr std::array<std::string_view, 1> kMotorwayDemand = {"VolumeOraPunta_TXT"};
constexpr std::array<std::string_view, 1> kTwoLaneRoadDemand = {"VHP_TXT"};
constexpr std::array<std::string_view, 4> kRampsDemand = {"portata_monte_TXT", "Rampa_M_portata_TXT",
                                                          "Rampa_E_portata_TXT", "Rampa_V_portata_TXT"};
constexpr std::array<std::string_view, 4> kWeavingDemand = {"Q_AC_TXT", "Q_AD_TXT", "Q_BC_TXT", "Q_BD_TXT"};
constexpr std::array<std::string_view, 12> kStopControlledDemand = {
    // clang-format off
    "Q_1_TXT", "Q_2_TXT", "Q_3_TXT", "Q_4_TXT", "Q_5_TXT", "Q_6_TXT",
    // clang-format on
    "Q_7_TXT", "Q_8_TXT", "Q_9_TXT", "Q_10_TXT", "Q_11_TXT", "Q_12_TXT"};
constexpr std::array<std::string_view, 12> kRoundaboutDemand = {
    // clang-format off
    "Q12_TXT", "Q13_TXT", "Q14_TXT", "Q21_TXT", "Q23_TXT", "Q24_TXT",
    // clang-format on
    "Q31_TXT", "Q32_TXT", "Q34_TXT", "Q41_TXT", "Q42_TXT", "Q43_TXT"};

struct KeyedDemand {
  std::string_view key;
  Demand demand;
};

// Looked up by key_of in demand_of; the roundabout's demand alone is in veq/h.
constexpr std::array<KeyedDemand, 6> kDemands = {{
    // clang-format off
    // key               fields                  unit
    {"motorway",         {kMotorwayDemand,       "veicoli/h"}},
    {"two_lane_road",    {kTwoLaneRoadDemand,    "veicoli/h"}},
    {"ramps",            {kRampsDemand,          "veicoli/h"}},
    {"weaving",          {kWeavingDemand,        "veicoli/h"}},
    {"stop_controlled",  {kStopControlledDemand, "veicoli/h"}},
    {"roundabout",       {kRoundaboutDemand,     "veq/h"}},
    // clang-format on
}};

// Grades best first, as rank_of and keeps rely on: a lower index is a better grade.
constexpr std::array<std::string_view, 6> kLevels = {"A", "B", "C", "D", "E", "F"};
constexpr std::array<std::string_view, 4> kFlowClasses = {"fluido", "sodd.", "aleat.", "saturo"};

constexpr int kFactorDecimals = 4;
// A factor of 1.0000, counted in ten-thousandths.
constexpr std::int64_t kFactorOne = 10'000;
// The search samples demand at 65 points, from zero to the top in 64 equal steps.
constexpr std::int64_t kSamples = 64;

// 10^exponent by repeated multiplication; 1 for zero or a negative exponent.
std::int64_t power_of_ten(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The demand as the search moves it: a whole number of its smallest steps. One field: its value in
// steps of its precision. Several: the factor on their texts, in ten-thousandths.
class DemandAxis {
 public:
  DemandAxis(const Calculator& calculator, const Demand& demand, const TextTable& base) {
    for (const std::string_view name : demand.fields) {
      const ControlSpec& control = control_named(calculator.controls, name);
      const std::string text = base.text(name);
      // A field that does not read is refused before any run.
      if (const std::string problem = field_problem(control, text); !problem.empty()) throw RangeError(problem);
      // Integer fields move in whole units, the others in ten-thousandths: "1200.5" in a float
      // field becomes 12005000.
      const int decimals = control.rule == ReadingRule::Integer ? 0 : 4;
      const double value = control.rule == ReadingRule::Integer ? integer_input(text)
                           : control.rule == ReadingRule::Float ? float_input(text)
                                                                : decimal_input(text);
      // A value beyond the search's range is held at its end, far from the 64-bit limit.
      const double largest = static_cast<double>(kLargestDemand * power_of_ten(decimals));
      const double scaled = std::round(value * static_cast<double>(power_of_ten(decimals)));
      const double units = std::clamp(scaled, -largest, largest);
      fields_.push_back({&control, decimals, static_cast<std::int64_t>(units)});
    }
    if (!scaled()) {
      const Field& field = fields_.front();
      largest_ = kLargestDemand * power_of_ten(field.decimals);
      // One field: the search starts at the typed value, but never below 100 in its unit, so a
      // typed 800 starts at 800 and a typed 30 at 100.
      start_ = std::max<std::int64_t>(std::llabs(field.base_units), 100 * power_of_ten(field.decimals));
      return;
    }
    std::int64_t biggest = 0;  // in ten-thousandths
    for (const Field& field : fields_) {
      biggest = std::max<std::int64_t>(biggest, std::llabs(in_ten_thousandths(field, field.base_units)));
    }
    if (biggest == 0) {
      throw RangeError("le portate della domanda sono tutte zero: non c'è nulla da moltiplicare");
    }
    // The largest factor that keeps the biggest field within kLargestDemand, truncated to a whole
    // factor and at least one ten-thousandth: a biggest field of 500 gives kLargestDemand / 500,
    // made whole, times 10000.
    largest_ = std::max<std::int64_t>(1, kLargestDemand * power_of_ten(4) / biggest * kFactorOne);
    // The search starts at a factor of 1, or lower when even that exceeds the largest.
    start_ = std::min(kFactorOne, largest_);
  }

  bool scaled() const { return fields_.size() > 1; }
  std::int64_t start() const { return start_; }
  std::int64_t largest() const { return largest_; }

  std::vector<std::string> texts(std::int64_t units) const {
    std::vector<std::string> texts;
    for (const Field& field : fields_) texts.push_back(decimal_text(field_units(field, units), field.decimals));
    return texts;
  }

  void put(std::int64_t units, TextTable& table) const {
    for (const Field& field : fields_) {
      table.set_text(field.control->name, decimal_text(field_units(field, units), field.decimals));
    }
  }

  // The field's text, or the total of the scaled fields.
  std::string demand_text(std::int64_t units) const {
    if (!scaled()) return decimal_text(units, fields_.front().decimals);
    std::int64_t total = 0;
    // Several fields: the demand is the sum of the scaled fields, each in ten-thousandths, shown
    // with four decimals.
    for (const Field& field : fields_) total += in_ten_thousandths(field, field_units(field, units));
    return decimal_text(total, 4);
  }

  // Empty for a single field, which has no factor column.
  std::string factor_text(std::int64_t units) const { return scaled() ? decimal_text(units, kFactorDecimals) : ""; }

  // The demand as typed: a factor of 1 for several fields, the base units for one.
  std::string current_demand() const { return demand_text(scaled() ? kFactorOne : fields_.front().base_units); }

 private:
  struct Field {
    const ControlSpec* control;
    int decimals;
    std::int64_t base_units;  // the text as typed, in steps of 10^-decimals
  };

  static std::int64_t in_ten_thousandths(const Field& field, std::int64_t units) {
    // decimals is 0 or 4, so this multiplies by 10000 or by 1.
    return units * power_of_ten(4 - field.decimals);
  }

  // At most kLargestDemand in the field's unit, so the product stays far from the 64-bit limit.
  std::int64_t field_units(const Field& field, std::int64_t units) const {
    // base × factor / 10000, truncated toward zero: a base of 300 at a factor of 15000 gives 450.
    return scaled() ? field.base_units * units / kFactorOne : units;
  }

  std::vector<Field> fields_;
  std::int64_t start_ = 0;
  std::int64_t largest_ = 0;
};

// A grade's place in the scale, best first; -1 for no grade.
int rank_of(std::span<const std::string_view> scale, const std::string& grade) {
  const auto found = std::find(scale.begin(), scale.end(), grade);
  return found == scale.end() ? -1 : static_cast<int>(found - scale.begin());
}

// Runs the calculator with the demand set on the axis. It holds references to its calculator, base
// and axis, so these must outlive it.
class Search {
 public:
  Search(const Calculator& calculator, const TextTable& base, const DemandAxis& axis, std::int64_t iteration_limit)
      : calculator_(calculator), base_(base), axis_(axis), limit_(iteration_limit), scale_(grade_scale(calculator)) {}

  Evaluation run_at(std::int64_t units) const {
    TextTable texts = base_;
    axis_.put(units, texts);
    return evaluate(calculator_, texts, limit_);
  }

  bool keeps(const Evaluation& evaluation, int grade) const {
    const int rank = rank_of(scale_, evaluation.results.grade);
    // A run with an error, or with a grade not on the scale, keeps no grade.
    return evaluation.error.empty() && rank >= 0 && rank <= grade;
  }

  // The worst grade gets no volume of its own; the search goes up to the one before it (E, or
  // "aleat.").
  int worst_kept() const { return static_cast<int>(scale_.size()) - 2; }

  // What a run gives, in a few words.
  static std::string outcome(const Evaluation& evaluation) {
    // The grade when there is one; otherwise the error, then the first message, gives the reason.
    if (evaluation.error.empty() && !evaluation.results.grade.empty()) return evaluation.results.grade;
    if (!evaluation.error.empty()) return "nessun livello: " + evaluation.error;
    if (!evaluation.messages.empty()) return "nessun livello: " + evaluation.messages.front();
    return "nessun livello";
  }

 private:
  const Calculator& calculator_;
  const TextTable& base_;
  const DemandAxis& axis_;
  std::int64_t limit_;
  std::span<const std::string_view> scale_;
};

}  // namespace

const Demand* demand_of(const Calculator& calculator) {
  const std::string_view key = key_of(calculator);
  for (const KeyedDemand& keyed : kDemands) {
    if (keyed.key == key) return &keyed.demand;
  }
  return nullptr;
}

std::span<const std::string_view> grade_scale(const Calculator& calculator) {
  if (key_of(calculator) == "roundabout") return kFlowClasses;
  return kLevels;
}

ServiceVolumes service_volumes(const Calculator& calculator, const TextTable& base, std::int64_t iteration_limit) {
  const Demand* demand = demand_of(calculator);
  if (demand == nullptr) {
    throw RangeError(std::string(calculator.command) + " non ha un campo di domanda: niente volumi di servizio");
  }
  return service_volumes(calculator, *demand, base, iteration_limit);
}

ServiceVolumes service_volumes(const Calculator& calculator, const Demand& demand, const TextTable& base,
                               std::int64_t iteration_limit) {
  const DemandAxis axis(calculator, demand, base);
  const Search search(calculator, base, axis, iteration_limit);
  const std::span<const std::string_view> scale = grade_scale(calculator);

  ServiceVolumes volumes;
  volumes.demand = demand;
  volumes.grade_caption = key_of(calculator) == "roundabout" ? "classe di flusso" : "livello di servizio";
  volumes.current_demand = axis.current_demand();
  TextTable current = base;
  // Graded on the base as typed, untouched by the axis.
  volumes.current_grade = evaluate(calculator, current, iteration_limit).results.grade;

  // Up to where the last grade but one is lost, or the largest demand.
  std::int64_t top = axis.start();
  // Doubles the demand until a run loses the last grade but one, capped at largest: starting at
  // 800, runs 800, 1600, 3200 and so on, stopping at the first that fails or at largest.
  while (top < axis.largest() && search.keeps(search.run_at(top), search.worst_kept())) {
    top = std::min(top * 2, axis.largest());
  }
  volumes.largest_tried = axis.demand_text(top);

  std::vector<std::int64_t> units(kSamples + 1);
  std::vector<Evaluation> samples(kSamples + 1);
  for (std::int64_t i = 0; i <= kSamples; ++i) {
    // Equals top × i / 64 rounded down without forming top × i: with top 1000 and i 32, 15 × 32 +
    // 40 × 32 / 64 = 480 + 20 = 500.
    units[static_cast<std::size_t>(i)] = top / kSamples * i + top % kSamples * i / kSamples;
    samples[static_cast<std::size_t>(i)] = search.run_at(units[static_cast<std::size_t>(i)]);
  }
  // Without demand nothing is graded, and that loses no grade.
  const bool zero_graded = rank_of(scale, samples[0].results.grade) >= 0 && samples[0].error.empty();

  for (int grade = 0; grade <= search.worst_kept(); ++grade) {
    ServiceVolume volume;
    volume.grade = std::string(scale[static_cast<std::size_t>(grade)]);
    // Scanning starts at sample 1, past zero demand, and stops at the first sample that loses the
    // grade.
    std::size_t lost = 1;
    while (lost < samples.size() && search.keeps(samples[lost], grade)) ++lost;
    // With zero demand graded, a grade the zero sample already misses is never reached.
    if (zero_graded && !search.keeps(samples[0], grade)) {
      volume.reach = Reach::Never;
    } else if (lost == samples.size()) {
      volume.reach = Reach::Always;
      volume.demand = volumes.largest_tried;
    } else {
      // Bisects between the last sample kept and the first lost, down to adjacent units; failure
      // stays the run at the failing end, for `beyond`.
      std::int64_t kept = units[lost - 1];
      std::int64_t failed = units[lost];
      Evaluation failure = samples[lost];
      while (failed - kept > 1) {
        const std::int64_t middle = kept + (failed - kept) / 2;
        Evaluation evaluation = search.run_at(middle);
        if (search.keeps(evaluation, grade)) {
          kept = middle;
        } else {
          failed = middle;
          failure = std::move(evaluation);
        }
      }
      // Kept still at zero means no positive demand kept the grade, which counts as never unless
      // zero itself was graded.
      volume.reach = kept == 0 && !zero_graded ? Reach::Never : Reach::UpTo;
      if (volume.reach == Reach::UpTo) {
        volume.demand = axis.demand_text(kept);
        volume.factor = axis.factor_text(kept);
        volume.texts = axis.texts(kept);
        volume.beyond = Search::outcome(failure);
      }
      // The first later sample that keeps the grade again, should it come back at higher demand;
      // demands between samples are not tried.
      for (std::size_t later = lost + 1; later < samples.size() && volume.regained.empty(); ++later) {
        if (search.keeps(samples[later], grade)) volume.regained = axis.demand_text(units[later]);
      }
    }
    volumes.volumes.push_back(std::move(volume));
  }
  return volumes;
}

ServiceVolumeTable service_volume_table(const ServiceVolumes& volumes) {
  const bool scaled = volumes.demand.fields.size() > 1;
  std::string caption = volumes.grade_caption;
  // Capitalises the first letter: "livello di servizio" becomes "Livello di servizio".
  if (!caption.empty()) caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
  ServiceVolumeTable table;
  table.header = {caption};
  // The factor column appears only for several fields.
  if (scaled) table.header.emplace_back("Fattore");
  table.header.insert(table.header.end(), {"Domanda massima", "Oltre", "Nota"});
  for (const ServiceVolume& volume : volumes.volumes) {
    std::string demand_cell = volume.demand;
    // Never and Always replace the demand with words; UpTo shows it as found.
    if (volume.reach == Reach::Never) demand_cell = "mai raggiunto";
    if (volume.reach == Reach::Always) demand_cell = "sempre (fino a " + volume.demand + ")";
    std::vector<std::string> row{volume.grade};
    if (scaled) row.push_back(volume.factor);
    const std::string note =
        volume.regained.empty() ? "" : "di nuovo " + volume.grade + " o meglio con " + volume.regained;
    row.insert(row.end(), {demand_cell, volume.beyond, note});
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string demand_caption(const Calculator& calculator, const Demand& demand) {
  const std::string unit = " [" + std::string(demand.unit) + "]";
  if (demand.fields.size() == 1) {
    // The single field's label without trailing spaces, or its name when no control has it.
    const ControlSpec* field = find_control(calculator.controls, demand.fields.front());
    std::string label = field != nullptr ? std::string(field->label) : std::string(demand.fields.front());
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label + unit;
  }
  return "le " + std::to_string(demand.fields.size()) +
         " portate, moltiplicate per uno stesso fattore; la domanda è il loro totale" + unit;
}

std::vector<std::string> service_volume_lines(const Calculator& calculator, const ServiceVolumes& volumes) {
  const Demand& demand = volumes.demand;
  const bool scaled = demand.fields.size() > 1;
  std::string fields;
  for (const std::string_view field : demand.fields) fields += (fields.empty() ? "" : ", ") + std::string(field);
  std::vector<std::string> lines = {
      "Volumi di servizio (" + std::string(calculator.command) + "): " + fields +
          (scaled ? ", moltiplicati per uno stesso fattore" : "") + " [" + std::string(demand.unit) + "]",
      "Domanda attuale: " + volumes.current_demand + (scaled ? " in tutto" : "") + ", " + volumes.grade_caption + " " +
          (volumes.current_grade.empty() ? "nessuno" : volumes.current_grade),
  };
  const ServiceVolumeTable table = service_volume_table(volumes);
  // Cells joined by tabs, one line per table row after the header.
  const auto joined = [](const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i == 0 ? "" : "\t") + cells[i];
    return line;
  };
  lines.push_back(joined(table.header));
  for (const std::vector<std::string>& row : table.rows) lines.push_back(joined(row));
  return lines;
}

}  // namespace vialtra::whatif
