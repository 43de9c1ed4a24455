// The phasing command: lane groups and timing, the phase diagram and the verification, in this order.
#include "phasing.hpp"

namespace vialtra::signal {
namespace {

// The report writes "-" where a delay of exactly 0 leaves nothing to grade.
std::string key_grade(const std::string& grade) { return grade == "-" ? std::string() : grade; }

}  // namespace

PhasingResults run_phasing(Intersection& intersection, DiagramSize diagram_size, ResultReport& report,
                           Feedback& feedback, PhasingStages& stages) {
  PhasingResults results;
  // Each stage is reported to the hooks as soon as it returns, before the next stage can throw.
  results.design = design_phasing(intersection, report, feedback);
  stages.designed(results.design);
  results.diagram =
      phase_diagram(diagram_input(results.design.timing, intersection.name()), diagram_size.width, diagram_size.height);
  stages.drawn(results.diagram);
  // The verification appends its block after the phasing report just written.
  results.verification = verify_phasing(results.design, intersection, report, feedback);
  results.key_results = phasing_key_results(results.design, results.verification);
  stages.verified(results.verification, results.key_results);
  return results;
}

PhasingResults run_phasing(Intersection& intersection, DiagramSize diagram_size, ResultReport& report,
                           Feedback& feedback) {
  // The base class's hooks do nothing, so this overload runs the same stages without notifying
  // anyone.
  PhasingStages untold;
  return run_phasing(intersection, diagram_size, report, feedback, untold);
}

KeyResults phasing_key_results(const PhasingDesign& design, const Verification& verification) {
  KeyResults key_results;
  // The grade "-" of a delay of exactly 0 becomes an empty grade.
  key_results.grade = key_grade(verification.mean_grade);
  key_results.headline = {"mean_delay", "Ritardo.Medio", "s", verification.mean_delay};
  // Verification lane groups follow the design's order by index; at() throws if the design holds
  // fewer.
  for (std::size_t index = 0; index < verification.lane_groups.size(); ++index) {
    const LaneGroupCheck& check = verification.lane_groups[index];
    // clang-format off
    key_results.elements.push_back({design.lane_groups.at(index).group.name, key_grade(check.grade), {
        {"control_delay",     "d", "s", check.control_delay},
        {"saturation_degree", "x", "",  check.saturation_degree},
    }});
    // clang-format on
  }
  return key_results;
}

}  // namespace vialtra::signal
