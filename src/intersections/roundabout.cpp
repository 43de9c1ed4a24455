// Four-arm roundabout: origin-destination flows, load checks, entry capacities and simple capacity.
#include "roundabout.hpp"

#include <cmath>

#include "number_text.hpp"
#include "report_lines.hpp"
#include "rounding.hpp"
#include "roundabout_plot.hpp"
#include "roundabout_total_capacity.hpp"

namespace vialtra::roundabout {
namespace {

constexpr ReadingRule kDecimal = ReadingRule::Decimal;
constexpr ControlKind kField = ControlKind::Field;

}  // namespace

// Rows are read by position, not by name: 0 is the error limit, 1–4 the splitter widths, 5–8 the
// entry widths, 9 the ring width and 10–21 the flows in kFlowPairs order, so moving a row shifts
// every reading that follows it.
const std::array<ControlSpec, 22> kControls = {{
    // clang-format off
    // control      label            unit       default rule      kind    items meaning (the widths have no caption)
    {"Errore_TXT",  "Errore limite", "[veq/h]", "0.1", kDecimal, kField, {}, "Errore limite della capacità totale"},
    {"SEP_1_TXT",   "",              "[m]",     "6.5", kDecimal, kField, {}, "Larghezza spartitraffico braccio 1"},
    {"SEP_2_TXT",   "",              "[m]",     "6.5", kDecimal, kField, {}, "Larghezza spartitraffico braccio 2"},
    {"SEP_3_TXT",   "",              "[m]",     "6.5", kDecimal, kField, {}, "Larghezza spartitraffico braccio 3"},
    {"SEP_4_TXT",   "",              "[m]",     "6.5", kDecimal, kField, {}, "Larghezza spartitraffico braccio 4"},
    {"ENT_1_TXT",   "",              "[m]",     "3.5", kDecimal, kField, {}, "Larghezza entrata braccio 1"},
    {"ENT_2_TXT",   "",              "[m]",     "3.5", kDecimal, kField, {}, "Larghezza entrata braccio 2"},
    {"ENT_3_TXT",   "",              "[m]",     "3.5", kDecimal, kField, {}, "Larghezza entrata braccio 3"},
    {"ENT_4_TXT",   "",              "[m]",     "3.5", kDecimal, kField, {}, "Larghezza entrata braccio 4"},
    {"ANN_TXT",     "",              "[m]",     "8",   kDecimal, kField, {}, "Larghezza anello"},
    {"Q12_TXT",     "Q 1.2",         "[veq/h]", "250", kDecimal, kField, {}, "Flusso dal braccio 1 al braccio 2"},
    {"Q13_TXT",     "Q 1.3",         "[veq/h]", "400", kDecimal, kField, {}, "Flusso dal braccio 1 al braccio 3"},
    {"Q14_TXT",     "Q 1.4",         "[veq/h]", "350", kDecimal, kField, {}, "Flusso dal braccio 1 al braccio 4"},
    {"Q21_TXT",     "Q 2.1",         "[veq/h]", "250", kDecimal, kField, {}, "Flusso dal braccio 2 al braccio 1"},
    {"Q23_TXT",     "Q 2.3",         "[veq/h]", "400", kDecimal, kField, {}, "Flusso dal braccio 2 al braccio 3"},
    {"Q24_TXT",     "Q 2.4",         "[veq/h]", "350", kDecimal, kField, {}, "Flusso dal braccio 2 al braccio 4"},
    {"Q31_TXT",     "Q 3.1",         "[veq/h]", "250", kDecimal, kField, {}, "Flusso dal braccio 3 al braccio 1"},
    {"Q32_TXT",     "Q 3.2",         "[veq/h]", "400", kDecimal, kField, {}, "Flusso dal braccio 3 al braccio 2"},
    {"Q34_TXT",     "Q 3.4",         "[veq/h]", "350", kDecimal, kField, {}, "Flusso dal braccio 3 al braccio 4"},
    {"Q41_TXT",     "Q 4.1",         "[veq/h]", "250", kDecimal, kField, {}, "Flusso dal braccio 4 al braccio 1"},
    {"Q42_TXT",     "Q 4.2",         "[veq/h]", "400", kDecimal, kField, {}, "Flusso dal braccio 4 al braccio 2"},
    {"Q43_TXT",     "Q 4.3",         "[veq/h]", "350", kDecimal, kField, {}, "Flusso dal braccio 4 al braccio 3"},
    // clang-format on
}};

// Tab-separated heading placed above the arm_row lines of the SETRA and simple capacity sections,
// one column per arm.
const std::string kArmHeading = "Braccio\t1\t2\t3\t4";

namespace {

// Where each control goes, in the order of kControls.
constexpr std::size_t kFirstSplitter = 1;
constexpr std::size_t kFirstEntry = 5;
constexpr std::size_t kRing = 9;
// The twelve flow controls occupy positions 10 to 21, and the k-th of them matches kFlowPairs[k].
constexpr std::size_t kFirstFlow = 10;
// Arm numbers here are one-based; read_input subtracts 1 from each to index the demand matrix.
struct Pair {
  int origin;
  int destination;
};
// Every ordered pair of distinct arms, in the same order as the Q 1.2 … Q 4.3 rows of kControls;
// no control sets a diagonal cell of the demand matrix.
constexpr std::array<Pair, 12> kFlowPairs = {{
    // clang-format off
    {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 2}, {4, 3},
    // clang-format on
}};

// Capacity constants, veq/h, and the reference ring width, m.
constexpr double kBaseCapacity = 1330;
// The ring factor in arm_capacity is 1 at this width; a 10 m ring gives 1 - 2 × 0.085 = 0.83,
// which lowers the disturbing flow.
constexpr double kReferenceRing = 8;

// 1 at a 3.5 m entry, changing by 0.1 per metre: 4.5 m gives 1.1 and 2.5 m gives 0.9.
double entry_width_factor(double entry_width) { return (entry_width - 3.5) * 0.1 + 1; }

// The ranges are half-open: a total of exactly 1500 gets the second message, and exactly 2000 gets
// the third.
std::string total_load_message(double total) {
  if (total < 1500) {
    return "Qe minore di 1500 veq/h, la rotatoria non ha problemi a smaltire il traffico circolante, anche nella "
           "conformazione geometrica minima";
  }
  if (total < 2000) {
    return "1500 < Qe < 2000 veq/h, è necessario un esame della ripartizione del traffico.\rSi deve verificare che "
           "la somma delle correnti in entrata e in circolazione non superi i 1000 veq/h su ciascuna entrata";
  }
  return "Qe maggiore di 2000 veq/h, è necessario valutare la capacità delle singole entrate";
}

// A load of exactly 1000 counts as verified; for example, 600 entering plus 300 circulating prints
// "< 1000 veq/h : VERIFICATO".
std::string arm_load_line(int arm, double load) {
  const std::string start = "Braccio : " + integer_text(arm) + " con Qe+Qc = " + currency_text(load);
  return start + (load <= 1000 ? " < 1000 veq/h : VERIFICATO" : " > 1000 veq/h : NON VERIFICATO");
}

// delta is f·1330 / (Qe + 0.7·f·Qd); with f = 1, Qe = 800 and Qd = 600 it is 1330 / 1220 ≈ 1.09.
// The smallest delta among present arms becomes the common factor. Each arm's residual then equals
// (delta / factor - 1) × 100, so the arm that sets the factor shows 0.
SimpleCapacity simple_capacity(const Input& input, const ArmFlows& flows, const EntryCapacities& setra) {
  SimpleCapacity simple;
  // Starts as a large value so that the first present arm's delta replaces it; if no arm is
  // present, it stays at this value.
  simple.factor = 1000000;
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(input, static_cast<int>(i))) continue;
    const double f = entry_width_factor(input.entry_width[i]);
    simple.delta[i] = f * kBaseCapacity / (flows.entering[i] + setra.disturbing[i] * 0.7 * f);
    if (simple.delta[i] < simple.factor) simple.factor = simple.delta[i];
  }
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(input, static_cast<int>(i))) continue;
    const double entering = flows.entering[i];
    simple.simple_flow[i] = entering * simple.factor;
    simple.saturation_flow[i] = entering * simple.delta[i];
    simple.growth_percent[i] = (simple.delta[i] - 1) * 100;
    // With no entering flow, simple_flow is zero, so that arm's percent and class are left as they
    // were.
    if (entering > 0) {
      simple.residual.percent[i] = (simple.saturation_flow[i] - simple.simple_flow[i]) * 100 / simple.simple_flow[i];
      simple.residual.classes[i] = flow_class(simple.residual.percent[i]);
    }
  }
  return simple;
}

// One row per origin arm lists its four destination flows, diagonal included, and its row total
// Qe; a last row holds the column totals Qu and the grand total.
void append_demand_matrix(const Input& input, const Result& result, ReportLines& lines) {
  lines.insert(lines.end(), {"********************Matrice O/D********************", "", "O/D\t1\t2\t3\t4\tQe"});
  for (std::size_t i = 0; i < kArms; ++i) {
    std::string line = integer_text(static_cast<std::int64_t>(i + 1));
    for (double flow : input.demand[i]) line += '\t' + currency_text(flow);
    lines.push_back(line + '\t' + currency_text(result.demand.entering[i]));
  }
  lines.push_back(arm_row("Qu", result.demand.exiting, currency_text) + '\t' + currency_text(result.total));
  lines.emplace_back("");
}

// Writes one check line for every arm, absent ones included, which show their row total with zero
// circulating flow.
void append_load_checks(const Result& result, ReportLines& lines) {
  lines.insert(lines.end(),
               {"********************Controllo Qe********************", "", total_load_message(result.total), "",
                "**************Controllo Qe+Qc < 1000*************", ""});
  for (std::size_t i = 0; i < kArms; ++i) {
    lines.push_back(arm_load_line(static_cast<int>(i + 1), result.demand.entering[i] + result.demand.circulating[i]));
  }
  lines.emplace_back("");
}

// Flows are printed with currency_text; the disturbing flow, capacity and residual percent are
// printed as whole numbers.
void append_setra_capacity(const Result& result, ReportLines& lines) {
  lines.insert(lines.end(), {
                                "*************Capacità Residua (SETRA)*************",
                                "",
                                kArmHeading,
                                arm_row("Qe", result.demand.entering, currency_text),
                                arm_row("Qu", result.demand.exiting, currency_text),
                                arm_row("Qc", result.demand.circulating, currency_text),
                                arm_row("Qd", result.setra.disturbing, whole_text),
                                arm_row("C", result.setra.capacity, whole_text),
                                arm_row("RC", result.setra_residual.percent, whole_text),
                                class_row(result.setra_residual),
                                "",
                            });
}

void append_simple_capacity(const Result& result, ReportLines& lines) {
  const SimpleCapacity& simple = result.simple;
  lines.insert(lines.end(), {
                                "*****************Capacità Semplice*****************",
                                "",
                                kArmHeading,
                                arm_row("delta", simple.delta, currency_text),
                                arm_row("Qs'", simple.simple_flow, whole_text),
                                arm_row("Qs", simple.saturation_flow, whole_text),
                                arm_row("%p", simple.growth_percent, whole_text),
                                arm_row("RC", simple.residual.percent, whole_text),
                                class_row(simple.residual),
                                "",
                            });
}

}  // namespace

// Each flow control k lands at demand[origin-1][destination-1]; for example, k = 4 is Q 2.3 and
// fills demand[1][2].
Input read_input(const ControlTexts& controls) {
  Input input;
  input.error_limit = read_number(controls, kControls[0]);
  for (std::size_t i = 0; i < kArms; ++i) {
    input.splitter_width[i] = read_number(controls, kControls[kFirstSplitter + i]);
  }
  for (std::size_t i = 0; i < kArms; ++i) input.entry_width[i] = read_number(controls, kControls[kFirstEntry + i]);
  input.ring_width = read_number(controls, kControls[kRing]);
  for (std::size_t k = 0; k < kFlowPairs.size(); ++k) {
    const Pair pair = kFlowPairs[k];
    input.demand[static_cast<std::size_t>(pair.origin - 1)][static_cast<std::size_t>(pair.destination - 1)] =
        read_number(controls, kControls[kFirstFlow + k]);
  }
  return input;
}

// An arm counts only with a positive entry width; a zero or negative width drops it from
// circulating flows, capacities, residuals and simple capacity. arm_index is zero-based and is not
// range-checked.
bool is_present(const Input& input, int arm_index) {
  return input.entry_width[static_cast<std::size_t>(arm_index)] > 0;
}

// entering is a row sum and exiting a column sum, over every arm whether present or not. The +=
// assumes ArmFlows starts with these sums at zero. Only the circulating flow is limited to present
// arms.
ArmFlows arm_flows(const Matrix& flows, const Input& geometry) {
  ArmFlows result;
  for (std::size_t i = 0; i < kArms; ++i) {
    for (std::size_t j = 0; j < kArms; ++j) {
      result.entering[i] += flows[i][j];
      result.exiting[i] += flows[j][i];
    }
  }
  result.circulating = circulating_flows(flows, geometry);
  return result;
}

// Each entry's circulating flow is the sum of three O/D flows; with the defaults, entry 1 gets 350
// + 400 + 350 = 1100.
PerArm circulating_flows(const Matrix& flows, const Input& geometry) {
  const auto q = [&flows](int origin, int destination) {
    return flows[static_cast<std::size_t>(origin - 1)][static_cast<std::size_t>(destination - 1)];
  };
  // Circulating anticlockwise, these flows pass the entry without leaving there.
  const PerArm passing = {
      q(2, 4) + q(3, 2) + q(3, 4),
      q(1, 3) + q(4, 1) + q(4, 3),
      q(2, 1) + q(2, 4) + q(4, 1),
      q(1, 2) + q(1, 3) + q(3, 2),
  };
  // Zero-initialised, so absent arms report no circulating flow.
  PerArm circulating{};
  for (std::size_t i = 0; i < kArms; ++i) {
    if (is_present(geometry, static_cast<int>(i))) circulating[i] = passing[i];
  }
  return circulating;
}

// With the defaults, arm 1 has exiting 750. This gives reduced exiting 750 × 8.5 / 15 = 425,
// disturbing (1100 + 283.3) × 1 ≈ 1383.3, and capacity (1330 - 968.3) × 1 ≈ 361.7.
ArmCapacity arm_capacity(double circulating, double exiting, double entry_width, double splitter_width,
                         double ring_width) {
  ArmCapacity arm;
  const double ring_factor = 1 - (ring_width - kReferenceRing) * 0.085;
  arm.reduced_exiting = exiting * (15 - splitter_width) / 15;
  arm.disturbing = (circulating + arm.reduced_exiting * 2 / 3) * ring_factor;
  arm.capacity = (kBaseCapacity - 0.7 * arm.disturbing) * entry_width_factor(entry_width);
  return arm;
}

// Absent arms are skipped, so their three fields keep EntryCapacities' own initial values.
EntryCapacities entry_capacities(const ArmFlows& flows, const Input& geometry) {
  EntryCapacities result;
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(geometry, static_cast<int>(i))) continue;
    const ArmCapacity arm = arm_capacity(flows.circulating[i], flows.exiting[i], geometry.entry_width[i],
                                         geometry.splitter_width[i], geometry.ring_width);
    result.reduced_exiting[i] = arm.reduced_exiting;
    result.disturbing[i] = arm.disturbing;
    result.capacity[i] = arm.capacity;
  }
  return result;
}

// The three limits are checked from the highest down, which splits values into four classes from
// kClassesUpwards[0] up to [3]. A value equal to a limit falls in the lower class. NaN fails every
// comparison and gets an empty string.
std::string flow_class(double residual_percent) {
  const double rc = residual_percent;
  if (rc > kClassLimits[2]) return std::string(kClassesUpwards[3]);
  if (rc > kClassLimits[1] && rc <= kClassLimits[2]) return std::string(kClassesUpwards[2]);
  if (rc > kClassLimits[0] && rc <= kClassLimits[1]) return std::string(kClassesUpwards[1]);
  if (rc <= kClassLimits[0]) return std::string(kClassesUpwards[0]);
  return {};  // not a number
}

// The percent is how far capacity exceeds the entering flow: capacity 1200 against 1000 entering
// gives 20. An arm that is absent or whose entering flow is not above zero (NaN included) keeps
// Residual's initial values.
Residual residual_capacity(const PerArm& capacity, const PerArm& entering, const Input& geometry) {
  Residual residual;
  for (std::size_t i = 0; i < kArms; ++i) {
    if (!is_present(geometry, static_cast<int>(i)) || !(entering[i] > 0)) continue;
    residual.percent[i] = (capacity[i] - entering[i]) * 100 / entering[i];
    residual.classes[i] = flow_class(residual.percent[i]);
  }
  return residual;
}

// std::nearbyint rounds in the current rounding mode, which by default sends halves to even. Only
// rounded values inside the signed 64-bit range are converted to an integer.
std::string whole_text(double value) {
  if (!std::isfinite(value)) return float_text(value);
  const double rounded = std::nearbyint(value);
  // Beyond the 64-bit range every double is a whole number already.
  if (!(rounded >= -0x1p63 && rounded < 0x1p63)) return float_text(rounded);
  return integer_text(rounded_to_integer(value));
}

// The order matters. The flows come first because both capacity methods read them, and SETRA comes
// before the simple capacity because the simple capacity uses the SETRA disturbing flows. The
// total is the sum of exits, which also equals the sum of all matrix cells.
Result compute(const Input& input) {
  Result result;
  result.demand = arm_flows(input.demand, input);
  for (double exiting : result.demand.exiting) result.total += exiting;
  result.setra = entry_capacities(result.demand, input);
  result.setra_residual = residual_capacity(result.setra.capacity, result.demand.entering, input);
  result.simple = simple_capacity(input, result.demand, result.setra);
  return result;
}

// The static_assert ties the four explicit columns to kArms. The formatter is passed as a function
// pointer, so each row can choose currency_text or whole_text.
std::string arm_row(std::string_view name, const PerArm& values, std::string (*text)(double)) {
  static_assert(kArms == 4);
  return tab_joined({name, text(values[0]), text(values[1]), text(values[2]), text(values[3])});
}

// Adds one tab-separated cell per arm; skipped arms print whatever class text Residual holds for
// them.
std::string class_row(const Residual& residual) {
  std::string row = "Flusso";
  for (const std::string& flow_class : residual.classes) row += '\t' + flow_class;
  return row;
}

// Sections follow a fixed order: O/D matrix, load checks, SETRA capacity, then simple capacity.
ReportLines report(const Input& input, const Result& result) {
  ReportLines lines;
  append_demand_matrix(input, result, lines);
  append_load_checks(result, lines);
  append_setra_capacity(result, lines);
  append_simple_capacity(result, lines);
  return lines;
}

// The results are cleared before the controls are read. The line report is built only when results
// keeps lines, but total_capacity always runs with the same results and iteration control. The
// chime plays once the work is done.
KeyResults calculate(ControlTexts& controls, ResultReport& results, Feedback& feedback, IterationControl& iterations) {
  results.clear();
  const Input input = read_input(controls);
  const Result result = compute(input);
  if (results.keeps_lines()) results.append(report(input, result));
  const TotalCapacityTable table = total_capacity(input, result, results, iterations);
  feedback.play(kCompletionChime);
  return key_results(input, table);
}

// The local IterationLimit lives only for this call and is passed to calculate as its iteration
// control.
KeyResults calculate_with_default_limit(ControlTexts& controls, ResultReport& results, Feedback& feedback) {
  IterationLimit limit;
  return calculate(controls, results, feedback, limit);
}

// The two calculation entries differ only in whether the caller supplies the iteration control.
// BeforeReading matches calculate clearing the results before read_input.
const Calculator kCalculator = {
    "rotatoria",
    "Livello di servizio per Rotatorie",
    kControls,
    ReportClearing::BeforeReading,
    calculate_with_default_limit,
    calculate,
    results_plot,
};

}  // namespace vialtra::roundabout
