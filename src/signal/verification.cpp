// Verification of the designed timing: capacity, delays and level of service of each lane group.
#include "verification.hpp"

#include <algorithm>
#include <cmath>

#include "integer_fields.hpp"
#include "los_grade.hpp"
#include "number_input.hpp"
#include "number_text.hpp"
#include "report_lines.hpp"

namespace vialtra::signal {
namespace {

// Delay model: progression factor 1, incremental-delay calibration k = 0.5, upstream filtering I = 1.
constexpr double kUniformDelayHalf = 0.5;
constexpr double kIncrementalDelayScale = 900;
// With k = 0.5 and I = 1, 8kI is 4; d2 = 900 T [(x − 1) + sqrt((x − 1)² + 4x / (c T))].
constexpr double kIncrementalDelayTerm = 4;  // 8 k I

bool any_green_ratio(const PhasingDesign& design) {
  // True only where green_ratios would compute some ratio: a positive cycle and a marked movement
  // with a lane group. Lost time is parsed only then.
  if (design.timing.real_cycle <= 0) return false;
  for (const MarkedPhase& phase : design.phases) {
    for (int movement : phase.movements) {
      if (lane_group_of(movement, design.lane_groups)) return true;
    }
  }
  return false;
}

bool any_flow(const PhasingDesign& design) {
  return std::any_of(design.lane_groups.begin(), design.lane_groups.end(),
                     [](const LaneGroupFlow& lane_group) { return lane_group.flow > 0; });
}

// RV of each lane group: set by every phase that marks one of its movements, so the last one counts.
std::vector<double> green_ratios(const PhasingDesign& design, const VerificationInput& input, Feedback& feedback) {
  // Lane groups served by no phase keep a green ratio of 0.
  std::vector<double> ratios(design.lane_groups.size(), 0.0);
  const std::int32_t cycle = design.timing.real_cycle;
  for (std::size_t phase = 0; phase < design.phases.size(); ++phase) {
    // critical_phases yields one timing per marked phase, so the indices of design.phases and
    // timing.phases match.
    const PhaseTiming& times = design.timing.phases.at(phase);
    for (int movement : design.phases[phase].movements) {
      const std::optional<std::size_t> lane_group = lane_group_of(movement, design.lane_groups);
      if (!lane_group) {
        feedback.message_box(std::string(kNoLaneGroupMessage));
        continue;
      }
      if (cycle > 0) {
        const auto green_and_yellow = static_cast<double>(std::int64_t{times.green} + times.yellow);
        // RV = (green + yellow − lost time) / C, e.g. (19 + 3 − 4) / 40 = 0.45.
        ratios[*lane_group] = (green_and_yellow - input.lost_time) / cycle;
      }
    }
  }
  return ratios;
}

LaneGroupCheck check_lane_group(const LaneGroupFlow& lane_group, double green_ratio, std::int32_t cycle,
                                const VerificationInput& input) {
  LaneGroupCheck check;
  check.green_ratio = green_ratio;
  // Worked example: a saturation flow of 1800 at RV 0.45 gives a capacity of 810.
  check.capacity = int32_field(lane_group.saturation_flow * green_ratio);
  const double flow = lane_group.flow;
  // A capacity below 1 gives x = 0 instead of dividing by zero or by a tiny capacity.
  const double x = check.capacity >= 1 ? flow / check.capacity : 0;
  check.saturation_degree = x;
  // With no flow, every delay stays 0 and the grade becomes "-".
  if (flow > 0) {
    const double bounded_x = x < 1 ? x : 1;
    const double red_share = 1 - green_ratio;
    // Only the uniform delay caps x at 1; e.g. C = 40, RV = 0.45 and x = 0.5 give 0.5 × 40 ×
    // 0.3025 / 0.775 ≈ 7.81 s.
    check.uniform_delay = (cycle * kUniformDelayHalf * (red_share * red_share)) / (1 - bounded_x * green_ratio);
    const double period = input.analysis_period;
    check.incremental_delay =
        (period * kIncrementalDelayScale) *
        ((x + std::sqrt((x - 1) * (x - 1) + (x * kIncrementalDelayTerm) / (check.capacity * period))) - 1);
    check.control_delay = (check.uniform_delay + check.incremental_delay) + input.initial_queue_delay;
  }
  check.grade = delay_grade(check.control_delay);
  return check;
}

std::string three_decimals(double value) { return pattern_text(value, Pattern::Thousandths); }
std::string two_decimals(double value) { return pattern_text(value, Pattern::Hundredths); }

}  // namespace

VerificationInput read_verification_input(const Intersection& intersection, const PhasingDesign& design) {
  VerificationInput input;
  if (any_green_ratio(design)) input.lost_time = float_input(intersection.timing(TimingField::LostTime));
  // The raw text is kept for the report's d3 column even when it is not parsed.
  input.initial_queue_text = intersection.timing(TimingField::InitialQueueDelay);
  if (any_flow(design)) {
    input.analysis_period = float_input(intersection.timing(TimingField::AnalysisPeriod));
    input.initial_queue_delay = float_input(input.initial_queue_text);
  }
  return input;
}

std::string delay_grade(double delay) {
  // A delay of exactly 0 gets "-"; any result that grade_closed_above leaves empty, NaN included,
  // becomes "F".
  if (delay == 0) return "-";
  const std::string grade = grade_closed_above(delay, kDelayLimits);
  return grade.empty() ? "F" : grade;  // not a number passes no test
}

Verification verify(const PhasingDesign& design, const VerificationInput& input, Feedback& feedback) {
  Verification verification;
  const std::vector<double> ratios = green_ratios(design, input, feedback);
  double flows = 0;
  double weighted_delays = 0;
  for (std::size_t index = 0; index < design.lane_groups.size(); ++index) {
    const LaneGroupFlow& lane_group = design.lane_groups[index];
    // ratios has one entry per lane group, in the same order as design.lane_groups.
    verification.lane_groups.push_back(check_lane_group(lane_group, ratios[index], design.timing.real_cycle, input));
    flows += lane_group.flow;
    weighted_delays += lane_group.flow * verification.lane_groups.back().control_delay;
  }
  // A flow-weighted mean; with no total flow it is 0, which grades as "-".
  verification.mean_delay = flows > 0 ? weighted_delays / flows : 0;
  verification.mean_grade = delay_grade(verification.mean_delay);
  return verification;
}

ReportLines verification_report(const PhasingDesign& design, const VerificationInput& input,
                                const Verification& verification) {
  ReportLines lines = {"", "-----VERIFICA INTERSEZIONE--------------------", "",
                       "Manovre\tRV\tcapac.\tx\td1\td2\td3\td\tLoS"};
  for (std::size_t index = 0; index < verification.lane_groups.size(); ++index) {
    const LaneGroupCheck& check = verification.lane_groups[index];
    lines.push_back(tab_joined({design.lane_groups.at(index).group.name, three_decimals(check.green_ratio),
                                integer_text(check.capacity), three_decimals(check.saturation_degree),
                                two_decimals(check.uniform_delay), two_decimals(check.incremental_delay),
                                input.initial_queue_text, two_decimals(check.control_delay), check.grade}));
  }
  lines.emplace_back();
  lines.push_back("Ritardo.Medio\t" + three_decimals(verification.mean_delay) + "\t[s]");
  lines.push_back("LoS.Medio\t" + verification.mean_grade);
  return lines;
}

Verification verify_phasing(const PhasingDesign& design, const Intersection& intersection, ResultReport& report,
                            Feedback& feedback) {
  const VerificationInput input = read_verification_input(intersection, design);
  Verification verification = verify(design, input, feedback);
  // The block is appended rather than replacing the report, so it follows the phasing report.
  report.append(verification_report(design, input, verification));
  return verification;
}

}  // namespace vialtra::signal
