// Two-way stop-controlled intersection: capacity, delay, queue and level of service of the yielding movements.
#include "stop_controlled.hpp"

#include <array>
#include <cmath>

#include "los_grade.hpp"
#include "number_input.hpp"
#include "number_text.hpp"
#include "report_lines.hpp"
#include "rounding.hpp"
#include "stop_controlled_plot.hpp"

namespace vialtra::stop_controlled {
namespace {

// Short aliases for the reading rule and control kind named in the rows of kControls.
constexpr ReadingRule kFloat = ReadingRule::Float;
constexpr ReadingRule kInteger = ReadingRule::Integer;
constexpr ControlKind kField = ControlKind::Field;

}  // namespace

// Position is meaning here. read_settings takes rows 0 to 3 by index, and read_movements walks the
// rest in triples of flow, heavy percent and grade for movements 1 to 12, so the table holds 4 + 3
// × 12 = 40 rows. Moving a row changes which value feeds which input, and changing the count trips
// the static_assert in read_movements.
const std::array<ControlSpec, 40> kControls = {{
    // clang-format off
    // control            label                       unit     default rule    kind    items meaning
    {"T_TXT",             "Tempo rilevazione [ore]",  "",      "0.25", kFloat},
    {"t3LT_TXT",          "Coef. Corret incrocio T",  "",      "0",    kFloat,   kField, {},
     "Correzione per incrocio a T, secondi tolti a ogni intervallo critico"},
    {"corsie_Sprinc_TXT", "Corsie strada principale", "",      "2",    kInteger},
    {"N_TXT",             "Corsie per manovre 2 e 5", "",      "1",    kInteger},
    {"Q_1_TXT",           "Flusso 1",                 "[v/h]", "80",  kFloat, kField, {}, "Manovra 1, flusso"},
    {"Phv_1_TXT",         "Flusso 1",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 1, veicoli pesanti"},
    {"i_1_TXT",           "Flusso 1",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 1, pendenza"},
    {"Q_2_TXT",           "Flusso 2",                 "[v/h]", "140", kFloat, kField, {}, "Manovra 2, flusso"},
    {"Phv_2_TXT",         "Flusso 2",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 2, veicoli pesanti"},
    {"i_2_TXT",           "Flusso 2",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 2, pendenza"},
    {"Q_3_TXT",           "Flusso 3",                 "[v/h]", "90",  kFloat, kField, {}, "Manovra 3, flusso"},
    {"Phv_3_TXT",         "Flusso 3",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 3, veicoli pesanti"},
    {"i_3_TXT",           "Flusso 3",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 3, pendenza"},
    {"Q_4_TXT",           "Flusso 4",                 "[v/h]", "150", kFloat, kField, {}, "Manovra 4, flusso"},
    {"Phv_4_TXT",         "Flusso 4",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 4, veicoli pesanti"},
    {"i_4_TXT",           "Flusso 4",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 4, pendenza"},
    {"Q_5_TXT",           "Flusso 5",                 "[v/h]", "150", kFloat, kField, {}, "Manovra 5, flusso"},
    {"Phv_5_TXT",         "Flusso 5",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 5, veicoli pesanti"},
    {"i_5_TXT",           "Flusso 5",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 5, pendenza"},
    {"Q_6_TXT",           "Flusso 6",                 "[v/h]", "90",  kFloat, kField, {}, "Manovra 6, flusso"},
    {"Phv_6_TXT",         "Flusso 6",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 6, veicoli pesanti"},
    {"i_6_TXT",           "Flusso 6",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 6, pendenza"},
    {"Q_7_TXT",           "Flusso 7",                 "[v/h]", "50",  kFloat, kField, {}, "Manovra 7, flusso"},
    {"Phv_7_TXT",         "Flusso 7",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 7, veicoli pesanti"},
    {"i_7_TXT",           "Flusso 7",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 7, pendenza"},
    {"Q_8_TXT",           "Flusso 8",                 "[v/h]", "40",  kFloat, kField, {}, "Manovra 8, flusso"},
    {"Phv_8_TXT",         "Flusso 8",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 8, veicoli pesanti"},
    {"i_8_TXT",           "Flusso 8",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 8, pendenza"},
    {"Q_9_TXT",           "Flusso 9",                 "[v/h]", "60",  kFloat, kField, {}, "Manovra 9, flusso"},
    {"Phv_9_TXT",         "Flusso 9",                 "[%]",   "10",  kFloat, kField, {}, "Manovra 9, veicoli pesanti"},
    {"i_9_TXT",           "Flusso 9",                 "[%]",   "0",   kFloat, kField, {}, "Manovra 9, pendenza"},
    {"Q_10_TXT",          "Flusso 10",                "[v/h]", "70",  kFloat, kField, {}, "Manovra 10, flusso"},
    {"Phv_10_TXT",        "Flusso 10",                "[%]",   "10",  kFloat, kField, {},
     "Manovra 10, veicoli pesanti"},
    {"i_10_TXT",          "Flusso 10",                "[%]",   "0",   kFloat, kField, {}, "Manovra 10, pendenza"},
    {"Q_11_TXT",          "Flusso 11",                "[v/h]", "80",  kFloat, kField, {}, "Manovra 11, flusso"},
    {"Phv_11_TXT",        "Flusso 11",                "[%]",   "10",  kFloat, kField, {},
     "Manovra 11, veicoli pesanti"},
    {"i_11_TXT",          "Flusso 11",                "[%]",   "0",   kFloat, kField, {}, "Manovra 11, pendenza"},
    {"Q_12_TXT",          "Flusso 12",                "[v/h]", "70",  kFloat, kField, {}, "Manovra 12, flusso"},
    {"Phv_12_TXT",        "Flusso 12",                "[%]",   "10",  kFloat, kField, {},
     "Manovra 12, veicoli pesanti"},
    {"i_12_TXT",          "Flusso 12",                "[%]",   "0",   kFloat, kField, {}, "Manovra 12, pendenza"},
    // clang-format on
}};

namespace {

// Index of the first movement control in kControls, after T, t3LT and the two lane counts.
constexpr std::size_t kSettingsControls = 4;
constexpr std::size_t kControlsPerMovement = 3;

// Base headways in seconds, scanned in this order; the first row of a movement holds.
struct BaseHeadways {
  int movement;
  // Used when the major street has 2 lanes, and the next column when it has 4; the follow-up time
  // is the same for both.
  double critical_two_lanes;
  double critical_four_lanes;
  double follow_up;
};
// Only the eight yielding movements have rows, so base_headways returns zeros for 2, 3, 5 and 6.
// Movement 9 on a 4-lane major street, for instance, starts from a 6.9 s critical headway and a
// 3.3 s follow-up time.
constexpr std::array<BaseHeadways, 8> kBaseHeadways = {{
    // clang-format off
    // movement  critical, 2-lane major  critical, 4-lane major  follow-up
    {1,          4.1,                    4.1,                    2.2},
    {4,          4.1,                    4.1,                    2.2},
    {9,          6.2,                    6.9,                    3.3},
    {12,         6.2,                    6.9,                    3.3},
    {8,          6.5,                    6.5,                    4.0},
    {11,         6.5,                    6.5,                    4.0},
    {7,          7.1,                    7.5,                    3.5},
    {10,         7.1,                    7.5,                    3.5},
    // clang-format on
}};

// The major street's through and right-turn movements have priority and are not analysed.
bool is_analysed(int movement) { return movement != 2 && movement != 3 && movement != 5 && movement != 6; }

// Seconds of critical headway per percent of grade.
double grade_coefficient(int movement) {
  // Minor right turns add 0.1 s per percent of grade, so a 4 % grade adds 0.4 s.
  if (movement == 9 || movement == 12) return 0.1;
  // Minor through and left movements add 0.2 s per percent of grade; the major left turns 1 and 4
  // fall through to 0.
  if (movement == 7 || movement == 8 || movement == 10 || movement == 11) return 0.2;
  return 0;
}

struct Headways {
  double critical;
  double follow_up;
};

// Other lane counts have no column: their base headways stay 0.
Headways base_headways(int movement, std::int32_t major_lanes) {
  // A linear scan in which the first row with the movement decides. A lane count other than 2 or 4
  // leaves the loop and returns zeros, and lane_warning rejects such counts before calculate
  // reaches compute.
  for (const BaseHeadways& row : kBaseHeadways) {
    if (row.movement != movement) continue;
    if (major_lanes == 2) return {row.critical_two_lanes, row.follow_up};
    if (major_lanes == 4) return {row.critical_four_lanes, row.follow_up};
    break;
  }
  return {0, 0};
}

template <typename T>
auto& of_movement(T& per_movement, int movement) {
  // Movements are numbered 1 to 12 and stored at index movement - 1, so movement 7 is element 6;
  // the number must lie in that range.
  return per_movement[static_cast<std::size_t>(movement - 1)];
}

// The flows of a movement's higher-ranked conflicts, in vehicles per hour.
double conflicting_flow(int movement, const std::array<Movement, kMovements>& movements, double through_lanes) {
  const auto q = [&movements](int j) { return of_movement(movements, j).flow; };
  switch (movement) {
    // Major left turn 1 crosses the opposite through and right flows 5 and 6, which gives 240 v/h
    // with the default 150 and 90 v/h.
    case 1: return q(5) + q(6);
    case 4: return q(2) + q(3);
    // Minor right turns count the adjacent major through flow spread over its N lanes, plus half
    // its right turn: with the defaults and N = 1, 140 / 1 + 0.5 × 90 = 185 v/h.
    case 9: return q(2) / through_lanes + 0.5 * q(3);
    case 12: return q(5) / through_lanes + 0.5 * q(6);
    // Minor through movement 8 counts both major left turns twice: with the defaults, 2 × (80 +
    // 150) + 140 + 150 + 45 + 90 = 885 v/h.
    case 8: return 2 * (q(1) + q(4)) + q(2) + q(5) + 0.5 * q(3) + q(6);
    case 11: return 2 * (q(1) + q(4)) + q(2) + q(5) + q(3) + 0.5 * q(6);
    case 7:
      // Minor left turns also count half of the opposite minor through and right flows; for
      // movement 7 with the defaults and N = 1 this gives 915 v/h.
      return 2 * (q(1) + q(4)) + q(2) + q(5) / through_lanes + 0.5 * q(3) + 0.5 * q(6) + 0.5 * q(11) + 0.5 * q(12);
    case 10: return 2 * (q(1) + q(4)) + q(2) / through_lanes + q(5) + 0.5 * q(3) + 0.5 * q(6) + 0.5 * q(8) + 0.5 * q(9);
    default: return 0;
  }
}

// Probability of no queue, 1 − v/c: 80 v/h against 1000 v/h gives 0.92. A zero capacity counts as
// never queued, and a flow above capacity gives a negative value.
double queue_free_probability(double flow, double capacity) { return capacity != 0 ? 1 - flow / capacity : 1; }

// Impedance of the minor left turns from the product of the higher ranks' probabilities.
double left_turn_impedance(double product) {
  if (product + 3 == 0) return 0;
  // A product of 0.8 gives 0.52 − 0.211 + 0.537 ≈ 0.846. A negative product, possible when a
  // probability is below zero, makes std::sqrt return not-a-number, which carries into capacity
  // and delay.
  return 0.65 * product - product / (product + 3) + 0.6 * std::sqrt(product);
}

// First pass: headways, conflicting flow and capacity of each analysed movement with traffic.
void compute_capacities(const Input& input, Result& result) {
  const Settings& s = input.settings;
  // Heavy-vehicle adjustments per unit share depend on the major street: 1.0 s critical and 0.9 s
  // follow-up for 2 lanes, and 2.0 s and 1.0 s otherwise.
  const double heavy_critical = s.major_lanes == 2 ? 1.0 : 2.0;
  const double heavy_follow_up = s.major_lanes == 2 ? 0.9 : 1.0;
  for (int j = 1; j <= kMovements; ++j) {
    const Movement& movement = of_movement(input.movements, j);
    MovementResult& r = of_movement(result.movements, j);
    // Every movement without flow, major ones included, gets probability 1 so it leaves the
    // impedance products unchanged. Major through and right movements with flow keep 0, and no
    // product reads them.
    if (movement.flow == 0) r.queue_free_probability = 1;
    if (!is_analysed(j) || movement.flow == 0) continue;
    const Headways base = base_headways(j, s.major_lanes);
    // For movement 9 on a 2-lane street with 10 % heavy vehicles, 0 % grade and t3LT 0: 6.2 + 1.0
    // × 0.1 = 6.3 s.
    r.critical_headway = base.critical + heavy_critical * (movement.heavy_percent / 100) +
                         grade_coefficient(j) * movement.grade_percent - s.intersection_correction;
    // The same movement: 3.3 + 0.9 × 0.1 = 3.39 s.
    r.follow_up_time = base.follow_up + heavy_follow_up * (movement.heavy_percent / 100);
    r.conflicting_flow = conflicting_flow(j, input.movements, s.through_lanes);
    r.potential_capacity = potential_capacity(r.conflicting_flow, r.critical_headway, r.follow_up_time);
    // Capacity starts as the potential one. compute_impedances later scales it for 7, 8, 10 and
    // 11, while 1, 4, 9 and 12 keep it and their impedance factor stays 0 in the report.
    r.capacity = r.potential_capacity;
    // Computed from the unimpeded capacity; this is the value the lower-ranked movements read in
    // compute_impedances.
    r.queue_free_probability = queue_free_probability(movement.flow, r.capacity);
  }
}

void impede(MovementResult& r, double impedance_factor, double flow) {
  r.impedance_factor = impedance_factor;
  // The impeded capacity replaces the potential one, and the probability is recomputed so that
  // later calls read the impeded value.
  r.capacity = r.potential_capacity * impedance_factor;
  r.queue_free_probability = queue_free_probability(flow, r.capacity);
}

// The minor through movements yield to the major left turns; the minor left turns
// to those and to the opposite through and right-turn movements.
void compute_impedances(const Input& input, Result& result) {
  const auto p = [&result](int j) { return of_movement(result.movements, j).queue_free_probability; };
  const auto impede_movement = [&](int j, double impedance_factor) {
    impede(of_movement(result.movements, j), impedance_factor, of_movement(input.movements, j).flow);
  };
  // Minor through movements are impeded by the major left turns only: p1 = 0.92 and p4 = 0.85 give
  // 0.782. A movement without flow still passes through here, but its capacity stays 0 and its
  // probability 1.
  impede_movement(8, p(1) * p(4));
  impede_movement(11, p(1) * p(4));
  // These read the probabilities of 8 and 11 just updated.
  impede_movement(7, left_turn_impedance(p(1) * p(4) * p(11)) * p(12));
  // Left turns pass the major left turns and the opposite minor through movement through
  // left_turn_impedance, then multiply by the opposite minor right turn's probability unchanged.
  impede_movement(10, left_turn_impedance(p(1) * p(4) * p(8)) * p(9));
}

void compute_delays(const Input& input, Result& result) {
  // T is in hours. A T of 0 divides by zero below, so delay and queue come out not-a-number, which
  // delay_grade leaves ungraded.
  const double t = input.settings.analysis_period;
  for (int j = 1; j <= kMovements; ++j) {
    MovementResult& r = of_movement(result.movements, j);
    const double c = r.capacity;
    // Skips movements without flow, and also those with flow but no conflicting flow, since both
    // have capacity 0; they keep delay and queue 0.
    if (!is_analysed(j) || c == 0) continue;
    const double q = of_movement(input.movements, j).flow;
    // Negative while flow stays below capacity: 100 v/h against 500 v/h gives −0.8.
    const double excess = q / c - 1;
    const double variance_term = 3600 * q / (c * c);
    // With those figures and T = 0.25 h, the variance term is 1.44 and the delay is 7.2 + 225 ×
    // (−0.8 + 0.808) + 5 ≈ 14.0 s.
    r.delay = 3600 / c + 900 * t * (excess + std::sqrt(excess * excess + variance_term / (450 * t))) + 5;
    // The queue uses 150 T in place of 450 T and converts to vehicles with c / 3600: about 225 ×
    // 0.0237 × 0.139 ≈ 0.74 vehicles for the same case.
    r.queue_95 = 900 * t * (excess + std::sqrt(excess * excess + variance_term / (150 * t))) * (c / 3600);
  }
}

std::string hundredths(double value) { return float_text(rounded_to_hundredths(value)); }

}  // namespace

// Without conflicting flow there is no capacity to compute.
double potential_capacity(double conflicting, double critical_headway, double follow_up_time) {
  // For a positive conflicting flow this term lies below 1: qc = 185, Tc = 6.3 and Tf = 3.39 give
  // 0.840 here, and the result below is 185 × 0.723 / 0.160 ≈ 837 v/h.
  const double follow_up_term = std::exp(-conflicting * follow_up_time / 3600);
  // When qc is 0, or so small that the exponent rounds away, the division below would be by zero;
  // the capacity is then 0, which compute_delays skips.
  if (follow_up_term == 1) return 0;
  return conflicting * std::exp(-conflicting * critical_headway / 3600) / (1 - follow_up_term);
}

Settings read_settings(const ControlTexts& controls) {
  Settings settings;
  // Reads by position in kControls: T and t3LT through read_number, and the lane counts straight
  // from their control text as integers.
  settings.analysis_period = read_number(controls, kControls[0]);
  settings.intersection_correction = read_number(controls, kControls[1]);
  settings.major_lanes = integer_input(controls.text(kControls[2].name));
  settings.through_lanes = integer_input(controls.text(kControls[3].name));
  return settings;
}

std::array<Movement, kMovements> read_movements(const ControlTexts& controls) {
  std::array<Movement, kMovements> movements{};
  // Starts after the four settings and advances one control per field, so movement j reads
  // controls 4 + 3(j − 1) to 6 + 3(j − 1).
  std::size_t control = kSettingsControls;
  for (Movement& movement : movements) {
    movement.flow = read_number(controls, kControls[control++]);
    movement.heavy_percent = read_number(controls, kControls[control++]);
    movement.grade_percent = read_number(controls, kControls[control++]);
  }
  // Fails the build unless the table holds exactly the settings plus three controls per movement.
  static_assert(kSettingsControls + kControlsPerMovement * kMovements == kControls.size());
  return movements;
}

std::string lane_warning(const Settings& settings) {
  // Checked first, so a count of 0 gets this message rather than the method one; through_lanes is
  // used as a divisor in conflicting_flow.
  if (settings.major_lanes < 1 || settings.through_lanes < 1) {
    return "Le corsie strada principale e per le manovre 2 e 5 non possono essere inferiore ad 1";
  }
  // The base headways exist for two- and four-lane major streets only.
  if (settings.major_lanes != 2 && settings.major_lanes != 4) {
    // Only the major street's count picks a headway column; the through-lane count is not limited
    // to 2 or 4.
    return "Il metodo vale solo per strade principali a 2 o a 4 corsie: indicare 2 o 4 corsie strada principale";
  }
  return {};
}

Result compute(const Input& input) {
  Result result;
  // The order is required: impedances read the probabilities from the capacity pass, and delays
  // read the impeded capacities.
  compute_capacities(input, result);
  compute_impedances(input, result);
  compute_delays(input, result);
  return result;
}

std::string delay_grade(double delay) {
  // The negated comparison catches not-a-number as well as negative delays, and both stay
  // ungraded.
  if (!(delay >= 0)) return {};
  return grade_closed_above(delay, kDelayLimits);
}

ReportLines report(const Result& result) {
  ReportLines lines;
  // A heading and 12 rows for each table, plus the blank separator: 27 lines.
  lines.reserve(2 * kMovements + 3);
  lines.emplace_back("Flusso\tTcx\tTfx\tqcx\tCp,x\tPoj\tfk\tCex\tdx\tQ95");
  // The delay and the queue stand in both tables: written once.
  std::array<std::string, kMovements> delays;
  std::array<std::string, kMovements> queues;
  // Every movement gets a row, including the major movements 2, 3, 5 and 6 with their zeros.
  for (int j = 1; j <= kMovements; ++j) {
    const MovementResult& r = of_movement(result.movements, j);
    std::string& delay = delays[static_cast<std::size_t>(j - 1)];
    std::string& queue = queues[static_cast<std::size_t>(j - 1)];
    delay = hundredths(r.delay);
    queue = hundredths(r.queue_95);
    lines.push_back(tab_joined({integer_text(j), hundredths(r.critical_headway), hundredths(r.follow_up_time),
                                hundredths(r.conflicting_flow), hundredths(r.potential_capacity),
                                hundredths(r.queue_free_probability), hundredths(r.impedance_factor),
                                hundredths(r.capacity), delay, queue}));
  }
  lines.emplace_back("");
  lines.emplace_back("Flusso\tdx\tQ95\tLivello Servizio");
  for (int j = 1; j <= kMovements; ++j) {
    const auto index = static_cast<std::size_t>(j - 1);
    std::string line = tab_joined({integer_text(j), delays[index], queues[index]});
    // The letter stands one tab to the right of its heading.
    if (const std::string grade = delay_grade(of_movement(result.movements, j).delay); !grade.empty()) {
      line += "\t\t" + grade;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

KeyResults key_results(const Input& input, const Result& result) {
  KeyResults key;
  bool every_movement_graded = true;
  for (int j = 1; j <= kMovements; ++j) {
    // Skips the major movements and any flow not above 0, not-a-number included.
    if (!is_analysed(j) || !(of_movement(input.movements, j).flow > 0)) continue;
    const MovementResult& r = of_movement(result.movements, j);
    const KeyFigure delay = {"delay", "Ritardo", "s/veicolo", r.delay};
    // clang-format off
    key.elements.push_back({"Manovra " + integer_text(j), delay_grade(r.delay), {
        delay,
        {"capacity",           "Capacità",               "veicoli/h", r.capacity},
        {"queue_95",           "Coda al 95° percentile", "veicoli",   r.queue_95},
        {"flow",               "Flusso",                 "veicoli/h", of_movement(input.movements, j).flow},
        {"conflicting_flow",   "Flusso di conflitto",    "veicoli/h", r.conflicting_flow},
        {"potential_capacity", "Capacità potenziale",    "veicoli/h", r.potential_capacity},
        {"critical_headway",   "Intervallo critico",     "s",         r.critical_headway},
        {"follow_up_time",     "Intervallo di sequenza", "s",         r.follow_up_time},
    }});
    // clang-format on
    const std::string& grade = key.elements.back().grade;
    every_movement_graded = every_movement_graded && !grade.empty();
    // Grades compare as text, so the later letter wins: grades B and D give D.
    if (key.grade.empty() || grade > key.grade) key.grade = grade;
    // The first movement sets the headline. Later ones replace it only with a larger delay, and
    // any comparison with not-a-number is false.
    if (key.headline.key.empty() || delay.value > key.headline.value) key.headline = delay;
  }
  // A single ungraded movement leaves the whole intersection without a grade.
  if (!every_movement_graded) key.grade.clear();
  // Relabels the copied delay figure, keeping its key and value, but only when some movement set
  // it.
  if (!key.headline.key.empty()) key.headline.label = "Ritardo massimo";
  return key;
}

KeyResults calculate(ControlTexts& controls, ResultReport& results, Feedback& feedback) {
  Input input;
  input.settings = read_settings(controls);
  KeyResults key;
  // Settings are read and checked before any movement, so a lane warning leaves the movements
  // unread, appends nothing and returns empty key results.
  if (const std::string warning = lane_warning(input.settings); !warning.empty()) {
    feedback.message_box(warning);
  } else {
    input.movements = read_movements(controls);
    const Result result = compute(input);
    results.append(report(result));
    key = key_results(input, result);
  }
  // Played on both paths, after a warning too.
  feedback.play(kCompletionChime);
  return key;
}

// Binds the controls, calculate and results_plot; ReportClearing::Never agrees with calculate
// appending below what the results area already holds.
const Calculator kCalculator = {
    "intersezione", "Livello di Servizio per una intersezione non semaforizzata",
    kControls,      ReportClearing::Never,
    calculate,      nullptr,
    results_plot,
};

}  // namespace vialtra::stop_controlled
