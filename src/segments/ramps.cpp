// Ramp junctions: share of flow next to the ramp, density of the influence area and level of service.
#include "ramps.hpp"

#include <cmath>
#include <string_view>

#include "grade_descriptions.hpp"
#include "los_grade.hpp"
#include "number_text.hpp"
#include "ramps_plot.hpp"

namespace vialtra::ramps {
namespace {

// Short aliases so that the field rows of the table fit their columns.
constexpr ReadingRule kDecimal = ReadingRule::Decimal;
constexpr ControlKind kField = ControlKind::Field;

}  // namespace

// read_input reads these rows by index, so reordering them changes which Input field each control
// fills. For the radio groups, the default names the selected button. The subject ramp's group has
// no "nessuna" button.
const std::array<ControlSpec, 13> kControls = {{
    // control                  label                            unit    default rule      kind    items
    //   meaning, where the caption is short or shared
    // clang-format off
    {"corsie_TXT",              "numero di corsie",              "",     "2",    kDecimal, kField, {},
     "Numero di corsie della carreggiata"},
    {"VFL_TXT",                 "velocita' Flus. Lib.",          "km/h", "0",    kDecimal, kField, {},
     "Velocità di flusso libero della carreggiata"},
    {"portata_monte_TXT",       "portata a monte",               "v/h",  "0",    kDecimal, kField, {},
     "Portata della carreggiata a monte della rampa in esame"},
    {"lunghezza_monte_TXT",     "lunghezza intermedia a monte",  "m",    "0",    kDecimal, kField, {},
     "Distanza tra la rampa a monte e la rampa in esame"},
    {"lunghezza_valle_TXT",     "lunghezza intermedia a valle",  "m",    "0",    kDecimal, kField, {},
     "Distanza tra la rampa in esame e la rampa a valle"},
    {"Rampa_M_portata_TXT",     "Portata rampa",                 "v/h",  "0",    kDecimal, kField, {},
     "Portata della rampa a monte"},
    {"Rampa_E_lunghezza_TXT",   "Lungh. rampa",                  "m",    "0",    kDecimal, kField, {},
     "Lunghezza della corsia di accelerazione o decelerazione della rampa in esame"},
    {"Rampa_E_portata_TXT",     "Portata rampa",                 "v/h",  "0",    kDecimal, kField, {},
     "Portata della rampa in esame"},
    {"Rampa_E_velocita_TXT",    "Velocita' rampa",               "km/h", "0",    kDecimal, kField, {},
     "Velocità di flusso libero della rampa in esame"},
    {"Rampa_V_portata_TXT",     "Portata rampa",                 "v/h",  "0",    kDecimal, kField, {},
     "Portata della rampa a valle"},
    // radio group      label                 unit  selected button
    {"Rampa_M_GRP",     "Rampa a monte (M)",  "",   "Rampa_M_nessuna", ReadingRule::Decimal, ControlKind::RadioGroup,
     {"Rampa_M_ingresso", "Rampa_M_nessuna", "Rampa_M_uscita"}},
    {"Rampa_E_GRP",     "Rampa in esame (E)", "",   "Rampa_E_ingresso", ReadingRule::Decimal, ControlKind::RadioGroup,
     {"Rampa_E_ingresso", "Rampa_E_uscita"}},
    {"Rampa_V_GRP",     "Rampa a valle (V)",  "",   "Rampa_V_nessuna", ReadingRule::Decimal, ControlKind::RadioGroup,
     {"Rampa_V_ingresso", "Rampa_V_nessuna", "Rampa_V_uscita"}},
    // clang-format on
}};

namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The buttons are named after their position and kind: Rampa_M_ingresso, Rampa_M_nessuna, Rampa_M_uscita.
RampKind ramp_kind(std::string_view button) {
  // Any other button name, including an empty text, reads as no ramp.
  if (ends_with(button, "_ingresso")) return RampKind::Entry;
  if (ends_with(button, "_uscita")) return RampKind::Exit;
  return RampKind::None;
}

// The label followed by the value as currency_text writes it.
std::string value_line(const char* label, double value) { return label + currency_text(value); }

// The three candidate shares and the two equilibrium distances of a three-lane carriageway,
// by the subject ramp's kind. The case rules below choose among them.
struct ThreeLaneFormulas {
  // Holds a reference to the Input, so it must not outlive it. Each formula is recomputed on every
  // call, and `entry` picks between the entry and exit forms.
  const Input& in;
  bool entry;

  double total_flow() const { return in.upstream_flow + in.ramp_flow; }  // Q'

  double upstream_equilibrium() const {  // Lem
    if (entry) return (total_flow() * 0.0675 + in.ramp_length * 0.46 + in.ramp_speed * 10.24) - 757;
    // The exit forms of Pf(2) and Pf(3) divide by Lm and Lv. A distance of 0 there makes the share
    // not finite, and ramps_plot reports that case.
    return in.upstream_ramp_flow / ((in.upstream_flow * 0.76 - in.ramp_flow * 2.5) * 0.0001 + 0.2337);
  }
  double downstream_equilibrium() const {  // Lev
    if (entry) return in.downstream_ramp_flow / (in.ramp_length * 0.00115 + 0.3596);
    return in.downstream_ramp_flow / (3.79 - (in.upstream_flow * 0.11 + in.ramp_flow * 1.2) * 0.001);
  }
  double plain_share() const {  // Pf(1)
    if (entry) return in.ramp_length * 0.000092 + 0.5775;
    return 0.76 - (in.upstream_flow * 2.5 + in.ramp_flow * 4.6) * 0.00001;
  }
  double upstream_share() const {  // Pf(2)
    if (entry) {
      return 0.7289 - ((total_flow() * 0.135 + in.ramp_speed * 20.48) - in.upstream_distance * 2) * 0.0001;
    }
    return 0.717 - (in.upstream_flow * 0.000039 - (in.upstream_ramp_flow * 0.184) / in.upstream_distance);
  }
  double downstream_share() const {  // Pf(3)
    if (entry) return (in.downstream_ramp_flow * 0.08) / in.downstream_distance + 0.5487;
    return 0.616 - (in.upstream_flow * 0.000021 - (in.downstream_ramp_flow * 0.038) / in.downstream_distance);
  }
};

// Whether the upstream and downstream ramps enter the three-lane case rules. Next to an entry
// any ramp counts; next to an exit only an entry upstream and an exit downstream do.
bool upstream_counts(const Input& in) {
  // For an exit subject, an exit upstream or an entry downstream leaves the case rules as if there
  // were no ramp there.
  return in.subject == RampKind::Entry ? in.upstream != RampKind::None : in.upstream == RampKind::Entry;
}
bool downstream_counts(const Input& in) {
  return in.subject == RampKind::Entry ? in.downstream != RampKind::None : in.downstream == RampKind::Exit;
}

// One adjacent ramp decides: Pf(1) when it stands farther than its equilibrium distance,
// otherwise the share of the formula that accounts for it. The report names the test and
// its outcome, e.g. "Lem :\t215.4" and then "Lem < Lm  Pf(1)" or "Lem >= Lm  Pf(2)".
struct AdjacentRampTest {
  const char* equilibrium_name;  // "Lem" or "Lev"
  const char* distance_name;     // "Lm" or "Lv"
  const char* share_name;        // "Pf(2)" or "Pf(3)"
};

// Writes the equilibrium value line first, then the comparison with the chosen share. The
// comparison text is built from the same test that picks the return value.
double adjacent_ramp_share(const AdjacentRampTest& test, double distance, double equilibrium, double plain_share,
                           double adjacent_share, std::vector<std::string>& lines) {
  const std::string names =
      std::string(test.equilibrium_name) + (distance > equilibrium ? " < " : " >= ") + test.distance_name + "  ";
  lines.push_back(std::string(test.equilibrium_name) + " :\t" + currency_text(equilibrium));
  if (distance > equilibrium) {
    lines.push_back(names + "Pf(1)");
    return plain_share;
  }
  lines.push_back(names + test.share_name);
  return adjacent_share;
}

// Only the equilibrium distances of the ramps that count are computed. The others stay empty in
// the Result. Every case appends its reasoning to case_lines, which the report prints before Pf.
double three_lane_share(const Input& in, Result& r) {
  std::vector<std::string>& lines = r.case_lines;
  const ThreeLaneFormulas f{in, in.subject == RampKind::Entry};
  const bool upstream = upstream_counts(in);
  const bool downstream = downstream_counts(in);
  if (!upstream && !downstream) {
    lines.emplace_back("Pf(1)");
    return f.plain_share();
  }
  if (!downstream) {
    r.upstream_equilibrium = f.upstream_equilibrium();
    return adjacent_ramp_share({"Lem", "Lm", "Pf(2)"}, in.upstream_distance, *r.upstream_equilibrium, f.plain_share(),
                               f.upstream_share(), lines);
  }
  if (!upstream) {
    r.downstream_equilibrium = f.downstream_equilibrium();
    return adjacent_ramp_share({"Lev", "Lv", "Pf(3)"}, in.downstream_distance, *r.downstream_equilibrium,
                               f.plain_share(), f.downstream_share(), lines);
  }
  // Stores each equilibrium in the Result and reads the stored value back for the tests below.
  const double upstream_equilibrium = *(r.upstream_equilibrium = f.upstream_equilibrium());
  const double downstream_equilibrium = *(r.downstream_equilibrium = f.downstream_equilibrium());
  lines.push_back(value_line("Lem :\t", upstream_equilibrium));
  lines.push_back(value_line("Lev :\t", downstream_equilibrium));
  // Pf(1) only when both ramps are farther than their equilibrium distances. If either is nearer,
  // the larger of Pf(2) and Pf(3) wins, and a tie goes to Pf(2).
  if (in.upstream_distance > upstream_equilibrium && in.downstream_distance > downstream_equilibrium) {
    lines.emplace_back("Lem < Lm  e  Lev < Lv  Pf(1)");
    return f.plain_share();
  }
  const double upstream_share = f.upstream_share();
  const double downstream_share = f.downstream_share();
  if (downstream_share > upstream_share) {
    lines.emplace_back("Pf(3)");
    return downstream_share;
  }
  lines.emplace_back("Pf(2)");
  return upstream_share;
}

double share_next_to_ramp(const Input& in, Result& r) {
  // At four lanes or more, an exit takes the constant share. An entry's share divides by the ramp
  // speed, so a ramp speed of 0 makes it not finite.
  if (in.lanes >= 4) {
    if (in.subject == RampKind::Exit) return 0.436;
    return 0.2478 - (in.ramp_flow * 0.000125 - (in.ramp_length * 0.05887) / in.ramp_speed);
  }
  // Compares exactly, so 3.5 lanes falls through to a share of 1.
  if (in.lanes == 3) return three_lane_share(in, r);
  return 1;  // two lanes, or a fractional count below four other than three
}

}  // namespace

Input read_input(const ControlTexts& controls) {
  Input input;
  input.lanes = read_number(controls, kControls[0]);
  input.free_flow_speed = read_number(controls, kControls[1]);
  input.upstream_flow = read_number(controls, kControls[2]);
  input.upstream_distance = read_number(controls, kControls[3]);
  input.downstream_distance = read_number(controls, kControls[4]);
  input.upstream_ramp_flow = read_number(controls, kControls[5]);
  input.ramp_length = read_number(controls, kControls[6]);
  input.ramp_flow = read_number(controls, kControls[7]);
  input.ramp_speed = read_number(controls, kControls[8]);
  input.downstream_ramp_flow = read_number(controls, kControls[9]);
  input.upstream = ramp_kind(controls.text(kControls[10].name));
  // Anything but an exit button, including an unknown or empty text, makes the subject an entry.
  input.subject = ramp_kind(controls.text(kControls[11].name)) == RampKind::Exit ? RampKind::Exit : RampKind::Entry;
  input.downstream = ramp_kind(controls.text(kControls[12].name));
  return input;
}

// For example, at an entry with VFL 110, Qo 1000 gives 110 − 500 × 0.0058 = 107.1, and Qo 2500
// gives 110 − 2 − 10.52 = 97.48. A NaN Qo meets none of the entry tests, so it keeps VFL with an
// empty range line.
OuterSpeed outer_lane_speed(bool entry, double vfl, double qo) {
  if (entry) {
    OuterSpeed outer{vfl, {}};
    if (qo < 500) {
      outer.range_line = "Qo < 500";
    } else if (qo <= 2300) {
      outer = {vfl - (qo - 500) * 0.0058, "500 <= Qo <= 2300"};
    }
    // A separate test from the chain above, so it overwrites only when Qo exceeds 2300.
    if (qo > 2300) outer = {(vfl - (qo - 2300) * 0.01) - 10.52, "Qo > 2300"};
    return outer;
  }
  // At an exit, for example, VFL 100 with Qo 1200 gives 106 − 200 × 0.0062 = 104.76.
  if (qo <= 1000) return {vfl * 1.06, "Qo <= 1000"};
  return {vfl * 1.06 - (qo - 1000) * 0.0062, "Qo > 1000"};
}

std::string influence_area_grade(double density) {
  // "E" runs up to 50; beyond it the junction is congested.
  return grade_closed_above(density, kDensityLimits);
}

double flow_next_to_ramp(bool entry, double upstream_flow, double ramp_flow, double share) {
  // For example, with Q 3000 and Pf 0.6, an entry gives 1800. An exit with Qr 400 gives 400 + 2600
  // × 0.6 = 1960.
  return entry ? upstream_flow * share : ramp_flow + (upstream_flow - ramp_flow) * share;
}

double influence_density(bool entry, double flow_next_to_ramp, double ramp_flow, double ramp_length) {
  // For example, Qr 500, Q12 1800 and La 250 at an entry give 2.28 + 8.64 − 3.195 + 3.402 =
  // 11.127.
  if (entry) return ((ramp_flow * 0.00456 + flow_next_to_ramp * 0.0048) - ramp_length * 0.01278) + 3.402;
  return (flow_next_to_ramp * 0.0053 - ramp_length * 0.0183) + 2.642;
}

Result compute(const Input& in) {
  Result r;
  r.entry = in.subject == RampKind::Entry;
  const double q = in.upstream_flow;
  const double qr = in.ramp_flow;
  const double la = in.ramp_length;
  const double vfl = in.free_flow_speed;

  r.upstream_flow = q;
  r.ramp_flow = qr;
  r.ramp_length = la;
  // Goes first because it fills case_lines and the equilibrium distances in r, and every flow
  // below depends on Pf.
  r.share_next_to_ramp = share_next_to_ramp(in, r);
  r.flow_next_to_ramp = flow_next_to_ramp(r.entry, q, qr, r.share_next_to_ramp);
  r.flow_with_ramp = r.flow_next_to_ramp + qr;
  r.influence_density = influence_density(r.entry, r.flow_next_to_ramp, qr, la);
  if (r.entry) {
    r.speed_index = (0.0039 * std::exp(r.flow_with_ramp / 1000) - (la * 0.004 * in.ramp_speed) / 1000) + 0.321;
  } else {
    r.speed_index = (qr * 0.9 - in.ramp_speed * 80) * 0.0001 + 0.883;
  }
  // For example, VFL 110 with Ms 0.4 gives 110 − 43 × 0.4 = 92.8.
  r.influence_speed = vfl - (vfl - 67) * r.speed_index;

  // Two lanes give No = 0. Qo then is 0, Vo stays VFL and the range line stays empty, which keeps
  // it out of the report.
  r.outer_lanes = in.lanes - 2;
  r.outer_lane_flow = r.outer_lanes > 0 ? (q - r.flow_next_to_ramp) / r.outer_lanes : 0;
  OuterSpeed outer{vfl, {}};
  if (r.outer_lanes > 0) outer = outer_lane_speed(r.entry, vfl, r.outer_lane_flow);
  r.outer_speed = outer.speed;
  r.outer_range_line = outer.range_line;

  // At an entry with No = 0, the outer term is 0 / VFL, so only the lanes next to the ramp count.
  // At an exit, the outer part is the upstream flow minus Q12.
  if (r.entry) {
    r.mean_speed =
        (q + qr) / (r.flow_with_ramp / r.influence_speed + (r.outer_lanes * r.outer_lane_flow) / r.outer_speed);
  } else {
    r.mean_speed = q / (r.flow_next_to_ramp / r.influence_speed + (q - r.flow_next_to_ramp) / r.outer_speed);
  }
  r.grade = influence_area_grade(r.influence_density);
  return r;
}

// The three-lane case lines come first, then the fixed lines in computation order, then the grade
// block.
ReportLines report(const Result& r) {
  ReportLines lines = r.case_lines;
  lines.push_back(value_line("Pf :\t", r.share_next_to_ramp));
  lines.push_back(value_line("Q12 :\t", r.flow_next_to_ramp));
  lines.push_back(value_line("Q12r :\t", r.flow_with_ramp));
  lines.push_back(value_line("Dr :\t", r.influence_density));
  lines.push_back(value_line(r.entry ? "Ms :\t" : "Ds :\t", r.speed_index));
  lines.push_back(value_line("V12 :\t", r.influence_speed));
  lines.push_back(value_line("No :\t", r.outer_lanes));
  lines.push_back(value_line("Qo :\t", r.outer_lane_flow));
  if (!r.outer_range_line.empty()) lines.push_back(r.outer_range_line);
  lines.push_back(value_line("Vo :\t", r.outer_speed));
  lines.push_back(value_line("V :\t", r.mean_speed));
  const ReportLines grade = grade_block(r.grade);
  lines.insert(lines.end(), grade.begin(), grade.end());
  return lines;
}

// ramps_plot finds the figures by key. It uses the presence of "diverge_speed_index" to tell an
// exit from an entry, so these keys must stay as they are.
KeyResults key_results(const Result& r) {
  // clang-format off
  return whole_facility_results(r.grade, {
      // key                 label                                      unit                     value
      {"influence_density",  "Densità nell'area di influenza",          "autovetture/km/corsia", r.influence_density},
      {"influence_speed",    "Velocità nell'area di influenza",         "km/h",                  r.influence_speed},
      {"mean_speed",         "Velocità media",                          "km/h",                  r.mean_speed},
      {"flow_with_ramp",     "Portata nelle corsie 1 e 2 con la rampa", "veicoli/h",             r.flow_with_ramp},
      {"ramp_flow",          "Portata della rampa",                     "veicoli/h",             r.ramp_flow},
      {"upstream_flow",      "Portata a monte",                         "veicoli/h",             r.upstream_flow},
      {"ramp_length",        "Lunghezza della rampa",                   "m",                     r.ramp_length},
      {"share_next_to_ramp", "Quota Pf nelle corsie 1 e 2",             "",                      r.share_next_to_ramp},
      {r.entry ? "merge_speed_index" : "diverge_speed_index",
       r.entry ? "Indice di velocità Ms" : "Indice di velocità Ds", "", r.speed_index},
  });
  // clang-format on
}

// There is no rejection path, so every run clears the report, appends to it and returns key
// results.
KeyResults calculate(ControlTexts& controls, ResultReport& results, Feedback& feedback) {
  results.clear();
  const Result result = compute(read_input(controls));
  results.append(report(result));
  feedback.play(kCompletionChime);
  return key_results(result);
}

const Calculator kCalculator = {
    "rampa", "Vialtra per le Rampe", kControls, ReportClearing::BeforeReading, calculate, nullptr, results_plot,
};

}  // namespace vialtra::ramps
