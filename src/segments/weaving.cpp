// Weaving zones: weaving and non-weaving speeds, constrained operation, density and level of service.
#include "weaving.hpp"

#include <cmath>
#include <limits>
#include <string_view>

#include "grade_descriptions.hpp"
#include "los_grade.hpp"
#include "number_text.hpp"
#include "weaving_plot.hpp"

namespace vialtra::weaving {
namespace {

// Short names for the reading rule and control kind that every field row of kControls shares.
constexpr ReadingRule kDecimal = ReadingRule::Decimal;
constexpr ControlKind kField = ControlKind::Field;

}  // namespace

// The seven fields come first and the two radio groups last. read_input looks each control up by
// name, so the order of rows does not affect reading. The type buttons must keep the letter after
// "tipo_" at index 5, because family_of reads it there.
const std::array<ControlSpec, 9> kControls = {{
    // control          label                    unit    default rule      kind    items
    //   meaning, where the caption is short
    // clang-format off
    {"Q_AC_TXT",        "portata A - C",         "v/h",  "0",    kDecimal, kField, {},
     "Portata da A a C, non in scambio"},
    {"Q_AD_TXT",        "portata A - D",         "v/h",  "0",    kDecimal, kField, {},
     "Portata da A a D, in scambio"},
    {"Q_BC_TXT",        "portata B - C",         "v/h",  "0",    kDecimal, kField, {},
     "Portata da B a C, in scambio"},
    {"Q_BD_TXT",        "portata B - D",         "v/h",  "0",    kDecimal, kField, {},
     "Portata da B a D, non in scambio"},
    {"corsie_TXT",      "numero di corsie",      "",     "4",    kDecimal, kField, {},
     "Numero di corsie della zona di scambio"},
    {"VFL_TXT",         "velocita' Flus. Lib.",  "km/h", "0",    kDecimal, kField, {},
     "Velocità di flusso libero"},
    {"lunghezza_TXT",   "lunghezza rampa",       "m",    "0",    kDecimal, kField, {},
     "Lunghezza della zona di scambio, da M a N"},
    // radio group      label                    unit  selected button
    {"tipi_GRP",        "Tipo di zona di scambio", "",   "tipo_A1", ReadingRule::Decimal, ControlKind::RadioGroup,
     {"tipo_A1", "tipo_A2", "tipo_B1", "tipo_B2", "tipo_B3", "tipo_C1"}},
    {"strada_GRP",      "Tipo di strada",        "",     "Autostrada", ReadingRule::Decimal, ControlKind::RadioGroup,
     {"Autostrada", "Strada"}},
    // clang-format on
}};

namespace {

// Whole exponents up to this size are multiplied out; larger ones cannot fail either.
constexpr double kLargestMultipliedExponent = 1024;

// Each family has two constant sets. compute always evaluates the unconstrained set first, and
// uses the constrained set only when the lanes the weaving traffic needs exceed max_weaving_lanes.
struct FamilyConstants {
  ConstantSet unconstrained;
  ConstantSet constrained;
  double max_weaving_lanes;  // Nsmax
};

// The table is indexed by the enum value, so its rows must stay in the order A, B, C of Family.
const FamilyConstants& family_constants(Family family) {
  static constexpr FamilyConstants kFamilies[3] = {
      // clang-format off
      //          weaving (s): a      b    c     d      non-weaving (ns): a   b  c    d      Nsmax
      /* A */ {{{0.15, 2.2, 0.97, 0.8}, {0.0035, 4, 1.3, 0.75}},
               {{0.35, 2.2, 0.97, 0.8}, {0.002, 4, 1.3, 0.75}}, 1.4},
      /* B */ {{{0.08, 2.2, 0.7, 0.5}, {0.002, 6, 1, 0.5}},
               {{0.15, 2.2, 0.7, 0.5}, {0.001, 6, 1, 0.5}}, 3.5},
      /* C */ {{{0.08, 2.3, 0.8, 0.6}, {0.002, 6, 1.1, 0.6}},
               {{0.14, 2.3, 0.8, 0.6}, {0.001, 6, 1.1, 0.6}}, 3.0},
      // clang-format on
  };
  return kFamilies[static_cast<int>(family)];
}

// The type buttons are named tipo_A1 .. tipo_C1: the letter after "tipo_" is the family.
Family family_of(std::string_view button) {
  // For "tipo_B2", index 5 holds 'B'. Any text that is shorter, or that has another letter there,
  // falls through to family A, and so does empty text.
  if (button.size() > 5 && button[5] == 'B') return Family::B;
  if (button.size() > 5 && button[5] == 'C') return Family::C;
  return Family::A;
}

// Powers within one pass: a failed one is remembered and stands as not-a-number, so the
// pass is discarded whatever follows it.
class PassPowers {
 public:
  // A failure sets failed_, and it stays set for the rest of the pass. A not-a-number result lets
  // the arithmetic run on, and evaluate checks failed() once at the end instead of after each
  // power.
  double operator()(double base, double exponent) {
    const std::optional<double> value = power(base, exponent);
    failed_ = failed_ || !value;
    return value.value_or(std::numeric_limits<double>::quiet_NaN());
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// With length 0 the denominator power gives 0, so the intensity becomes infinite. With all flows
// 0, VR is not-a-number. power does not report that as a failure, because a not-a-number base is
// neither 0 nor below 0, so the not-a-number value carries through the pass.
double intensity(const IntensityConstants& k, const Result& r, const Input& in, PassPowers& raise) {
  return k.a * raise(r.weaving_ratio + 1, k.b) * raise(r.total_flow / in.lanes, k.c) / raise(in.length * 3.28, k.d);
}

// Lanes weaving traffic needs; the length in metres here, without the factor 3.28.
double weaving_lanes(const Pass& p, const Result& r, const Input& in, PassPowers& raise) {
  // Family A uses a product of powers, so a negative weaving speed fails on the exponent 0.438.
  // Families B and C are linear. For family B with VR 0.3, length 300 m, a speed gap of 10 and 4
  // lanes: 0.2109 + 0.2386 − 0.112 + 0.085 = 0.4225, and 0.4225 × 4 gives about 1.69 lanes.
  const double n = in.lanes;
  const double length = in.length;
  const double vr = r.weaving_ratio;
  const double speed_gap = p.non_weaving_speed - p.weaving_speed;
  switch (in.family) {
    case Family::A: return n * 1.21 * raise(vr, 0.571) * raise(length, 0.234) / raise(p.weaving_speed, 0.438);
    case Family::B: return n * (((vr * 0.703 + 71.57 / length) - speed_gap * 0.0112) + 0.085);
    case Family::C: break;
  }
  // Family C, and any value outside the enum, reaches the linear formula here.
  return n * (((vr * 0.047 + length * 0.00036) - speed_gap * 0.0031) + 0.761);
}

// Nothing when a power failed.
std::optional<Pass> evaluate(const ConstantSet& constants, const Result& r, const Input& in) {
  // Each pass gets a fresh PassPowers, so a failure in the unconstrained pass does not mark the
  // constrained one.
  PassPowers raise;
  Pass p;
  p.constants = constants;
  p.weaving_intensity = intensity(constants.weaving, r, in, raise);
  p.non_weaving_intensity = intensity(constants.non_weaving, r, in, raise);
  // For VFL 100 and an intensity of 0.5: (100 − 16) / 1.5 + 24 = 56 + 24 = 80 km/h. An intensity
  // of 0 gives VFL + 8.
  p.weaving_speed = (in.free_flow_speed - 16) / (p.weaving_intensity + 1) + 24;
  p.non_weaving_speed = (in.free_flow_speed - 16) / (p.non_weaving_intensity + 1) + 24;
  // weaving_lanes reads the two speeds from p, so it must run after they are set.
  p.weaving_lanes = weaving_lanes(p, r, in, raise);
  // The values in p may hold not-a-number from a failed power, and they are dropped here rather
  // than returned.
  if (raise.failed()) return std::nullopt;
  return p;
}

// The first label ends in a tab; each further pair is a tab, its label, a tab and its value.
std::string values_line(const char* first_label, double first_value,
                        std::initializer_list<std::pair<const char*, double>> rest) {
  // The first label carries its own trailing tab. For example, "Ws :\t" with 0.5 and {"Wns :",
  // 0.3} gives "Ws :\t<0.5>\tWns :\t<0.3>", where each value is formatted by currency_text.
  std::string line = first_label + currency_text(first_value);
  for (const auto& [label, value] : rest) line += std::string("\t") + label + "\t" + currency_text(value);
  return line;
}

std::string constants_line(const char* label, const IntensityConstants& k) {
  return values_line(label, k.a, {{"b :", k.b}, {"c :", k.c}, {"d :", k.d}});
}

void append_constants(ReportLines& lines, const ConstantSet& set) {
  // The weaving line is written before the non-weaving line, the same order as in ConstantSet.
  lines.push_back(constants_line("a(s) :\t", set.weaving));
  lines.push_back(constants_line("a(ns) :\t", set.non_weaving));
}

void append_pass_values(ReportLines& lines, const Pass& p, double max_weaving_lanes) {
  lines.push_back(values_line("Ws :\t", p.weaving_intensity, {{"Wns :", p.non_weaving_intensity}}));
  lines.push_back(values_line("Vs :\t", p.weaving_speed, {{"Vns :", p.non_weaving_speed}}));
  // Ns is printed beside Nsmax so that the check in compute can be read from the report.
  lines.push_back(values_line("Ns :\t", p.weaving_lanes, {{"Nsmax :", max_weaving_lanes}}));
}

}  // namespace

// An exponent of 0 gives 1 even for a base of 0 or not-a-number. A base of 0 with a negative
// exponent is not a failure: it gives infinity, through 1/0 on the whole path and through exp of
// +infinity on the fractional path.
std::optional<double> power(double base, double exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  // Whole exponents avoid log, so a negative base works here. For example, power(-2, 3) multiplies
  // out to −8, which exp(3 · ln(−2)) could not give.
  if (exponent == std::trunc(exponent)) {
    if (std::abs(exponent) > kLargestMultipliedExponent) return std::pow(base, exponent);
    double product = 1;
    // The counter is a double, which is exact for counts up to 1024.
    for (double i = 0; i < std::abs(exponent); ++i) product *= base;
    return exponent < 0 ? 1 / product : product;
  }
  // This is the only case that returns nothing, and it is what sets invalid_operation in compute.
  if (base < 0) return std::nullopt;
  return std::exp(exponent * std::log(base));
}

// The arrays are static, so the returned reference stays valid for the whole program.
const std::array<double, 5>& density_limits(Road road) {
  static constexpr std::array<double, 5> kMotorway = {6, 12, 17, 22, 27};
  static constexpr std::array<double, 5> kMultiLane = {8, 15, 20, 23, 25};
  return road == Road::Motorway ? kMotorway : kMultiLane;
}

std::string zone_grade(double density, Road road) { return grade_closed_above(density, density_limits(road)); }

Input read_input(const ControlTexts& controls) {
  // Each number is read through the control's own reading rule, found by name in kControls.
  const auto number = [&](std::string_view name) { return read_number(controls, control_named(kControls, name)); };
  Input input;
  input.free_flow_speed = number("VFL_TXT");
  input.lanes = number("corsie_TXT");
  input.length = number("lunghezza_TXT");
  input.flow_a_c = number("Q_AC_TXT");
  input.flow_b_d = number("Q_BD_TXT");
  input.flow_a_d = number("Q_AD_TXT");
  input.flow_b_c = number("Q_BC_TXT");
  // The radio group's text is the name of the selected button, for example "tipo_B2".
  input.family = family_of(controls.text("tipi_GRP"));
  // Only the exact text "Strada" selects the multi-lane limits; any other text counts as motorway.
  input.road = controls.text("strada_GRP") == "Strada" ? Road::MultiLane : Road::Motorway;
  return input;
}

Result compute(const Input& in) {
  Result r;
  r.input = in;
  // A–D and B–C change sides and so are weaving; A–C and B–D keep their side.
  r.weaving_flow = in.flow_a_d + in.flow_b_c;
  r.non_weaving_flow = in.flow_a_c + in.flow_b_d;
  r.total_flow = r.weaving_flow + r.non_weaving_flow;
  // With all four flows at 0, this is 0/0, and the not-a-number value flows through to an empty
  // grade without setting invalid_operation.
  r.weaving_ratio = r.weaving_flow / r.total_flow;

  const FamilyConstants& family = family_constants(in.family);
  r.max_weaving_lanes = family.max_weaving_lanes;
  r.unconstrained = evaluate(family.unconstrained, r, in);
  if (!r.unconstrained) {
    r.invalid_operation = true;
    return r;
  }
  // A not-a-number Ns makes this comparison false, so that case also goes on to the constrained
  // pass.
  r.confirmed = r.unconstrained->weaving_lanes <= r.max_weaving_lanes;
  if (!r.confirmed) {
    // The constrained pass reuses the same flows and ratio in r; only the constants change.
    r.constrained = evaluate(family.constrained, r, in);
    if (!r.constrained) {
      r.invalid_operation = true;
      return r;
    }
  }

  // When the constrained pass is present, it replaces the unconstrained one for every value that
  // follows.
  const Pass& last = r.constrained ? *r.constrained : *r.unconstrained;
  // The mean is weighted by flow over travel times. For 1000 weaving vehicles at 50 and 2000
  // others at 80: 3000 / (20 + 25) = 66.7 km/h.
  r.mean_speed = r.total_flow / (r.weaving_flow / last.weaving_speed + r.non_weaving_flow / last.non_weaving_speed);
  // Continuing that example with 4 lanes: 3000 / (4 × 66.7) = 11.25. On a motorway, this falls in
  // the band up to the limit 12, grade B.
  r.density = r.total_flow / (in.lanes * r.mean_speed);
  r.grade = zone_grade(r.density, in.road);
  return r;
}

ReportLines report(const Result& r) {
  const Input& in = r.input;
  ReportLines lines = {
      values_line("Qo1 :\t", in.flow_a_c, {{"Qo2 :", in.flow_b_d}}),
      values_line("Qs1 :\t", in.flow_a_d, {{"Qs2 :", in.flow_b_c}}),
      values_line("Qs :\t", r.weaving_flow, {{"Qns :", r.non_weaving_flow}}),
      values_line("Q :\t", r.total_flow, {}),
      values_line("VR :\t", r.weaving_ratio, {}),
  };
  // When the first pass failed, the report stops after the flows and VR.
  if (!r.unconstrained) return lines;
  append_constants(lines, r.unconstrained->constants);
  append_pass_values(lines, *r.unconstrained, r.max_weaving_lanes);
  if (r.confirmed) {
    lines.emplace_back("valori confermati : Ns <= Nsmax");
    lines.emplace_back(
        "funzionamento equilibrato e non costretto, le velocità delle correnti, in scambio e non, sono paragonabili "
        "fra loro");
  } else {
    // When the constrained pass failed, the report ends after the unconstrained values, and the
    // verdict line is not written.
    if (!r.constrained) return lines;
    append_constants(lines, r.constrained->constants);
    lines.emplace_back("valori NON confermati : Ns > Nsmax");
    lines.emplace_back(
        "funzionamento costretto, vi è meno spazio di quello che sarebbe necessario per lo scambio e le correnti "
        "interessate sperimentano condizioni di circolazione meno buone");
    // The constrained constants and verdict come before its values, whereas the unconstrained
    // block puts its values before the verdict.
    append_pass_values(lines, *r.constrained, r.max_weaving_lanes);
  }
  lines.push_back(values_line("V :\t", r.mean_speed, {}));
  lines.push_back(values_line("D :\t", r.density, {}));
  const ReportLines grade = grade_block(r.grade);
  lines.insert(lines.end(), grade.begin(), grade.end());
  return lines;
}

KeyResults key_results(const Result& r) {
  // An empty result is what makes results_plot show its message instead of panels.
  if (r.invalid_operation) return {};
  // This picks the pass the same way compute does, so the speeds match the mean speed and density.
  const Pass& last = r.constrained ? *r.constrained : *r.unconstrained;
  // clang-format off
  KeyResults key = whole_facility_results(r.grade, {
      // key                label                                      unit                     value
      {"density",           "Densità",                                 "autovetture/km/corsia", r.density},
      {"mean_speed",        "Velocità media",                          "km/h",                  r.mean_speed},
      {"weaving_speed",     "Velocità delle correnti in scambio",      "km/h",                  last.weaving_speed},
      {"non_weaving_speed", "Velocità delle correnti non in scambio",  "km/h",                  last.non_weaving_speed},
      {"total_flow",        "Portata totale",                          "veicoli/h",             r.total_flow},
      {"weaving_ratio",     "Rapporto di scambio",                     "",                      r.weaving_ratio},
  });
  // clang-format on
  const std::array<double, 5>& limits = density_limits(r.input.road);
  // The front element is the whole-facility one built just above. Positions 0 to 4 stand for
  // grades A to E, and weaving_plot draws bands only when all five limits are present.
  key.elements.front().series.push_back({"grade_limits",
                                         "Limiti di densità dei livelli da A a E",
                                         "autovetture/km/corsia",
                                         {0, 1, 2, 3, 4},
                                         {limits.begin(), limits.end()}});
  return key;
}

KeyResults calculate(ControlTexts& controls, ResultReport& results, Feedback& feedback) {
  // The report is cleared first and the lines are appended before the throw, so the lines up to a
  // failed power are kept. The chime plays only when no failure occurred.
  results.clear();
  const Result result = compute(read_input(controls));
  results.append(report(result));
  if (result.invalid_operation) throw InvalidOperation();
  feedback.play(kCompletionChime);
  return key_results(result);
}

// The plot handler here is the weaving results_plot from weaving_plot.hpp.
const Calculator kCalculator = {
    "scambio",    "Vialtra per le Zone di Scambio", kControls, ReportClearing::BeforeReading, calculate, nullptr,
    results_plot,
};

}  // namespace vialtra::weaving
