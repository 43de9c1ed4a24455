// Phase timing of the signalized intersection: critical flow ratios, cycles, greens, yellows, all-reds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "feedback.hpp"
#include "intersection.hpp"
#include "lane_groups.hpp"
#include "report.hpp"

namespace vialtra::signal {

inline constexpr std::string_view kNoLaneGroupMessage = "PROBLEMA : Calcolo Gamma.critici";
inline constexpr std::string_view kOverTargetMessage =
    "PROBLEMA : Xc < Somma.GammaCritici provare ad aumentare il valore di Xc";

/// A row of the phase table with at least one marked movement (any text marks one).
struct MarkedPhase {
  int row = 0;                 ///< 0 to 3
  std::vector<int> movements;  ///< the marked columns 1 to 12, in column order
};

/// @brief The phases: the rows of the phase table with a marked movement, in table order.
/// An empty row between marked rows is no phase, so the rows after it are not lost.
std::vector<MarkedPhase> marked_phases(const Intersection& intersection);

/// The timing fields the design reads.
struct TimingInput {
  double target_saturation = 0;  ///< Xc
  double lost_time = 0;          ///< per phase, s
  double all_red = 0;            ///< per phase, s
  double yellow = 0;             ///< per phase, s
  double minimum_green = 0;      ///< s
};

/// @brief Reads Xc, lost time and all-red, then, only when there is a phase, yellow
/// and minimum green.
/// @throws ConversionError at the first text that is not a number.
TimingInput read_timing_input(const Intersection& intersection, bool any_phase);

/// A phase's movements and the largest flow ratio among their lane groups.
struct CriticalPhase {
  std::string name;           ///< FasiNomi: the movements served, joined by ","
  double critical_ratio = 0;  ///< Gamma_critico
};

/// @brief The critical flow ratio and name of each phase. A marked movement in no lane
/// group shows kNoLaneGroupMessage and counts for nothing.
std::vector<CriticalPhase> critical_phases(const std::vector<MarkedPhase>& phases,
                                           const std::vector<LaneGroupFlow>& lane_groups, Feedback& feedback);

/// One phase's share of the cycle, s.
struct PhaseTiming {
  std::string name;                   ///< FasiNomi
  double critical_ratio = 0;          ///< Gamma_critico
  double ratio_share = 0;             ///< Gamma_prop: share of the sum of critical ratios
  std::int32_t effective_green = 0;   ///< VE
  std::int32_t guaranteed_green = 0;  ///< VE_garantito: after the minimum-green top-up
  std::int32_t green = 0;             ///< Verde: displayed green
  std::int32_t yellow = 0;            ///< Giallo
  std::int32_t all_red = 0;           ///< Rosso
};

/// The designed timing of the whole cycle.
struct Timing {
  std::vector<PhaseTiming> phases;       ///< Fasi = phases.size()
  double critical_sum = 0;               ///< Y, "Somma.G.crit"
  bool over_target = false;              ///< Y ≥ Xc
  std::int32_t minimum_cycle = 0;        ///< L / (1 − Y), s
  std::int32_t base_cycle = 0;           ///< Xc × L / (Xc − Y), s
  std::int32_t effective_green_sum = 0;  ///< base cycle − L, s
  std::int32_t green_addition = 0;       ///< minimum-green top-up of every phase, s
  std::int32_t real_cycle = 0;           ///< Ciclo_reale: greens, yellows and all-reds, s
};

/// @brief The cycle and each phase's times from the critical ratios, every time
/// rounded to whole seconds. Y ≥ Xc shows kOverTargetMessage and the design goes on.
Timing design_timing(const std::vector<CriticalPhase>& phases, const TimingInput& input, Feedback& feedback);

/// @brief The report's timing part: the optional warning, the phase table and the cycle lines.
ReportLines timing_report(const Timing& timing);

/// What the phasing design leaves for the diagram and the verification.
struct PhasingDesign {
  std::vector<LaneGroupFlow> lane_groups;
  std::vector<MarkedPhase> phases;
  Timing timing;
};

/// @brief The phasing design: lane groups and saturation flows, then the timing; then
/// clears the report and writes the factor table and the timing part.
/// @throws ConversionError at the first text that is not a number, before the report changes.
PhasingDesign design_phasing(Intersection& intersection, ResultReport& report, Feedback& feedback);

}  // namespace vialtra::signal
