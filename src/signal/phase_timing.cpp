// Phase timing of the signalized intersection: critical flow ratios, cycles, greens, yellows, all-reds.
#include "phase_timing.hpp"

#include <algorithm>

#include "integer_fields.hpp"
#include "number_input.hpp"
#include "number_text.hpp"
#include "report_lines.hpp"

namespace vialtra::signal {
namespace {

// The field's text is parsed by float_input, which throws ConversionError on text that is not a
// number.
double read_field(const Intersection& intersection, TimingField field) {
  return float_input(intersection.timing(field));
}

std::string seconds_line(std::string_view label, std::int32_t seconds) {
  return tab_joined({label, integer_text(seconds), "[s]"});
}

std::string three_decimals(double value) { return pattern_text(value, Pattern::Thousandths); }

}  // namespace

std::vector<MarkedPhase> marked_phases(const Intersection& intersection) {
  std::vector<MarkedPhase> phases;
  for (int row = 0; row < kPhaseRows; ++row) {
    MarkedPhase phase{row, {}};
    // Column 0 is never read as a movement; only columns 1 onwards count, and any non-empty cell
    // marks one.
    for (int movement = 1; movement < kPhaseColumns; ++movement) {
      if (!intersection.phase_cell(row, movement).empty()) phase.movements.push_back(movement);
    }
    // Rows with no marked movement are dropped, so rows after an empty row keep their order and
    // are not lost.
    if (!phase.movements.empty()) phases.push_back(std::move(phase));
  }
  return phases;
}

TimingInput read_timing_input(const Intersection& intersection, bool any_phase) {
  TimingInput input;
  input.target_saturation = read_field(intersection, TimingField::TargetSaturation);
  input.lost_time = read_field(intersection, TimingField::LostTime);
  input.all_red = read_field(intersection, TimingField::AllRed);
  // Without phases, yellow and minimum green are not parsed at all and stay 0, so bad text there
  // cannot throw.
  if (any_phase) {
    input.yellow = read_field(intersection, TimingField::Yellow);
    input.minimum_green = read_field(intersection, TimingField::MinimumGreen);
  }
  return input;
}

std::vector<CriticalPhase> critical_phases(const std::vector<MarkedPhase>& phases,
                                           const std::vector<LaneGroupFlow>& lane_groups, Feedback& feedback) {
  std::vector<CriticalPhase> critical;
  for (const MarkedPhase& phase : phases) {
    CriticalPhase result;
    for (int movement : phase.movements) {
      const std::optional<std::size_t> lane_group = lane_group_of(movement, lane_groups);
      if (!lane_group) {
        // The message appears once for each marked movement that has no lane group, and that
        // movement adds nothing to the ratio or the name.
        feedback.message_box(std::string(kNoLaneGroupMessage));
        continue;
      }
      const double ratio = lane_groups[*lane_group].flow_ratio;
      // The ratio starts at 0, so a phase whose movements all lack lane groups keeps ratio 0 and
      // an empty name; found movements 2 and 7 give the name "2,7".
      if (ratio > result.critical_ratio) result.critical_ratio = ratio;
      if (!result.name.empty()) result.name += ',';
      result.name += integer_text(movement);
    }
    critical.push_back(std::move(result));
  }
  return critical;
}

Timing design_timing(const std::vector<CriticalPhase>& phases, const TimingInput& input, Feedback& feedback) {
  Timing timing;
  const auto phase_count = static_cast<double>(phases.size());
  for (const CriticalPhase& phase : phases) timing.critical_sum += phase.critical_ratio;
  const double sum = timing.critical_sum;

  // Worked example: 2 phases, lost time 4 and all-red 2 give L = 12; with Y = 0.6 the minimum
  // cycle is 12 / 0.4 = 30.
  const double lost = phase_count * (input.lost_time + input.all_red);  // L, s
  timing.minimum_cycle = int32_field(lost / (1 - sum));
  // The warning is shown but the design continues with whatever the formulas give.
  timing.over_target = sum >= input.target_saturation;
  if (timing.over_target) feedback.message_box(std::string(kOverTargetMessage));
  // Continuing the example with Xc = 0.9: 0.9 × 2 × 6 / 0.3 = 36, and the effective green sum is
  // 36 − 12 = 24.
  timing.base_cycle = int32_field((input.target_saturation * phase_count) * (input.lost_time + input.all_red) /
                                  (input.target_saturation - sum));
  // Both integers: the difference is taken in 64 bits and kept in 32.
  timing.effective_green_sum = saturated_int32(std::int64_t{timing.base_cycle} - std::int64_t{int32_field(lost)});

  for (const CriticalPhase& phase : phases) {
    PhaseTiming times;
    times.name = phase.name;
    times.critical_ratio = phase.critical_ratio;
    // Ratios 0.4 and 0.2 give shares 0.667 and 0.333, so effective greens of 16 and 8 out of 24.
    times.ratio_share = phase.critical_ratio / sum;
    times.effective_green = int32_field(times.ratio_share * timing.effective_green_sum);
    timing.phases.push_back(std::move(times));
  }

  // The guard keeps min_element from being dereferenced on an empty range.
  if (!timing.phases.empty()) {
    const auto shortest =
        std::min_element(timing.phases.begin(), timing.phases.end(), [](const PhaseTiming& a, const PhaseTiming& b) {
          return a.effective_green < b.effective_green;
        })->effective_green;
    // Only the shortfall of the shortest phase is computed, and the same amount is added to every
    // phase: minimum green 10 against a shortest of 8 gives 2; otherwise it stays 0.
    if (input.minimum_green > shortest) timing.green_addition = int32_field(input.minimum_green - shortest);
  }

  // Displayed green exceeds effective green by lost time minus yellow, e.g. 4 − 3 = 1.
  const std::int32_t green_over_effective = int32_field(input.lost_time - input.yellow);
  std::int64_t cycle = 0;
  for (PhaseTiming& times : timing.phases) {
    times.guaranteed_green = saturated_int32(std::int64_t{times.effective_green} + timing.green_addition);
    times.green = saturated_int32(std::int64_t{times.guaranteed_green} + green_over_effective);
    times.yellow = int32_field(input.yellow);
    times.all_red = int32_field(input.all_red);
    // Continuing: 18 + 1 + 3 + 2 = 24 and 10 + 1 + 3 + 2 = 16, so the real cycle is 40, summed in
    // 64 bits and saturated to int32 at the end.
    cycle += std::int64_t{times.green} + times.yellow + times.all_red;
  }
  timing.real_cycle = saturated_int32(cycle);
  return timing;
}

ReportLines timing_report(const Timing& timing) {
  ReportLines lines;
  // The warning line, after a blank line, comes before the phase table.
  if (timing.over_target) {
    lines.emplace_back();
    lines.emplace_back(kOverTargetMessage);
  }
  lines.emplace_back();
  lines.emplace_back("Fasi\tG.crit\tG.prop\tVE\tVE.gar\tVerde\tGiallo\tRosso");
  for (const PhaseTiming& phase : timing.phases) {
    lines.push_back(tab_joined({phase.name, three_decimals(phase.critical_ratio), three_decimals(phase.ratio_share),
                                integer_text(phase.effective_green), integer_text(phase.guaranteed_green),
                                integer_text(phase.green), integer_text(phase.yellow), integer_text(phase.all_red)}));
  }
  lines.emplace_back();
  lines.push_back(seconds_line("Ciclo.minimo", timing.minimum_cycle));
  lines.push_back(seconds_line("Ciclo.base", timing.base_cycle));
  lines.push_back(seconds_line("Somma.VE", timing.effective_green_sum));
  lines.push_back("Somma.G.crit\t" + three_decimals(timing.critical_sum));
  lines.push_back(seconds_line("AggiuntaVerde", timing.green_addition));
  lines.push_back(seconds_line("Ciclo.reale", timing.real_cycle));
  return lines;
}

PhasingDesign design_phasing(Intersection& intersection, ResultReport& report, Feedback& feedback) {
  PhasingDesign design;
  design.lane_groups = saturation_flows(intersection);
  design.phases = marked_phases(intersection);
  const TimingInput input = read_timing_input(intersection, !design.phases.empty());
  design.timing = design_timing(critical_phases(design.phases, design.lane_groups, feedback), input, feedback);

  ReportLines lines = factor_table(design.lane_groups);
  const ReportLines timing_lines = timing_report(design.timing);
  lines.insert(lines.end(), timing_lines.begin(), timing_lines.end());
  // The report is cleared only after every field has been read and the design computed, so a
  // ConversionError leaves the previous report as it was.
  report.clear();
  report.append(lines);
  return design;
}

}  // namespace vialtra::signal
