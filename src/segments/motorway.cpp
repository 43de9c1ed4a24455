// Basic motorway segment: free-flow speed, density and level of service of one direction.
#include "motorway.hpp"

#include <cmath>
#include <limits>
#include <span>

#include "los_grade.hpp"
#include "motorway_plot.hpp"
#include "number_input.hpp"
#include "number_text.hpp"
#include "report_lines.hpp"
#include "rounding.hpp"

namespace vialtra::motorway {

// Position is meaning here: read_input takes entry 0 as the lane count and entries 1 to 10 in this
// order, so a reordered or inserted row silently feeds the wrong field. Only the lane count
// carries ReadingRule::Integer; the rest use the default rule.
const std::array<ControlSpec, 11> kControls = {{
    // clang-format off
    // control                  label                          unit              default  rule
    {"corsie_TXT",              "Numero delle corsie ",        "[]",             "2",     ReadingRule::Integer},
    {"LargCorsia_TXT",          "Larghezza corsia",            "[m]",            "3.2"},
    {"LargBanchina_TXT",        "Larghezza banchina",          "[m]",            "1.2"},
    {"Pendenza_TXT",            "Pendenza",                    "[%]",            "0"},
    {"VelocitaProg_TXT",        "Velocità di progetto",        "[km/h]",         "110"},
    {"FattUtentiAb_TXT",        "Fattore utenti abituali ",    "[]",             "1"},
    {"FattSvincoli_TXT",        "Fattore svincoli",            "[svincoli/km]",  "0.7"},
    {"PercMezziPesanti_TXT",    "Mezzi commerciali",           "[%]",            "5"},
    {"PercMezziTuristici_TXT",  "Mezzi turistici",             "[%]",            "3"},
    {"FattOraPunta_TXT",        "Fattore ora di punta",        "[]",             "0.92"},
    {"VolumeOraPunta_TXT",      "Volume ora di punta",         "[veicoli/h]",    "3200"},
    // clang-format on
}};

// Indexed as [shoulder_row(S)][shoulder_column(N)]. With the defaults, S = 1.2 and 2 lanes: 1.2 is
// not above 1.2, so it falls in row 2, column 0, which gives 1.9 km/h.
const ShoulderTable& shoulder_table() {
  // Shoulder width S (m)        2 lanes  3 lanes  4 lanes  5+ lanes
  static constexpr ShoulderTable kTable = {{
      // clang-format off
      /* S > 1.5          */ {{0.0,    0.0,     0.0,     0.0}},
      /* 1.2 < S <= 1.5   */ {{1.0,    0.7,     0.3,     0.2}},
      /* 0.9 < S <= 1.2   */ {{1.9,    1.3,     0.7,     0.4}},
      /* 0.6 < S <= 0.9   */ {{2.9,    1.9,     1.0,     0.6}},
      /* 0.3 < S <= 0.6   */ {{3.9,    2.6,     1.3,     0.8}},
      /* 0.2 < S <= 0.3   */ {{4.8,    3.2,     1.6,     1.1}},
      /* S <= 0.2         */ {{5.8,    3.9,     1.9,     1.3}},
      // clang-format on
  }};
  return kTable;
}

namespace {

struct Equivalents {
  double trucks;
  double recreational;
};

// The three tests cover every number, so a negative grade reads as level (1.5, 1.2). A grade that
// is not a number passes none of them and keeps {0, 0}.
Equivalents passenger_car_equivalents(double grade) {
  Equivalents equivalents{0, 0};
  if (grade <= 5) equivalents = {1.5, 1.2};
  if (grade > 5 && grade <= 10) equivalents = {2.5, 2.0};
  if (grade > 10) equivalents = {4.5, 4.0};
  return equivalents;
}

// Two lanes or fewer take the largest reduction, 7.3.
double lanes_reduction(std::int32_t lanes) {
  if (lanes >= 5) return 0;
  if (lanes == 4) return 2.4;
  if (lanes == 3) return 4.8;
  return 7.3;
}

// Intervals open below and closed above.
double interchange_reduction(double density) {
  struct Band {
    double upper;
    double reduction;
  };
  // Each band reaches from the previous band's upper bound, exclusive, up to its own, inclusive.
  // Example: 0.7 is above 0.6 and at most 0.7, so it gives 5.0. Any density above 1.2 gives 12.1.
  static constexpr std::array<Band, 10> kBands = {{
      // clang-format off
      {0.3, 0.0}, {0.4, 1.1}, {0.5, 2.1}, {0.6, 3.9}, {0.7, 5.0},
      {0.8, 6.0}, {0.9, 8.1}, {1.0, 9.2}, {1.1, 10.2}, {1.2, 12.1},
      // clang-format on
  }};
  double reduction = 0;
  // Starting from minus infinity lets the first band take every density up to 0.3, negatives
  // included, with no reduction.
  double lower = -std::numeric_limits<double>::infinity();
  for (const Band& band : kBands) {
    if (density > lower && density <= band.upper) reduction = band.reduction;
    lower = band.upper;
  }
  if (density > kBands.back().upper) reduction = 12.1;
  return reduction;
}

// Intervals closed below and open above, unlike the interchange bands.
double lane_width_reduction(double width) {
  struct Band {
    double lower;
    double reduction;
  };
  static constexpr std::array<Band, 7> kBands = {{
      // clang-format off
      {3.6, 0.0}, {3.5, 1.0}, {3.4, 2.1}, {3.3, 3.1}, {3.2, 5.6}, {3.1, 8.1}, {3.0, 10.6},
      // clang-format on
  }};
  double reduction = 0;
  double upper = std::numeric_limits<double>::infinity();
  // The walk runs from the widest band down, and `upper` is the previous band's lower bound.
  // Example: 3.2 is at least 3.2 and below 3.3, so it gives 5.6. Widths of 3.6 or more give 0, and
  // widths under 3.0 give 10.6.
  for (const Band& band : kBands) {
    if (width >= band.lower && width < upper) reduction = band.reduction;
    upper = band.lower;
  }
  if (width < kBands.back().lower) reduction = 10.6;
  return reduction;
}

// Rows by shoulder width, closed above; the tests run from the widest row down.
std::size_t shoulder_row(double width) {
  static constexpr std::array<double, 6> kRowLowerBounds = {1.5, 1.2, 0.9, 0.6, 0.3, 0.2};
  std::size_t row = 0;
  double upper = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < kRowLowerBounds.size(); ++i) {
    // Row i holds widths above kRowLowerBounds[i] and up to the previous bound. Above 1.5 gives
    // row 0, and 0.2 or less is caught after the loop as row 6.
    if (width > kRowLowerBounds[i] && width <= upper) row = i;
    upper = kRowLowerBounds[i];
  }
  if (width <= kRowLowerBounds.back()) row = 6;
  return row;
}

// Columns for 2, 3, 4 and 5 or more lanes; one lane or fewer reads the 2-lane column.
std::size_t shoulder_column(std::int32_t lanes) {
  // The lane count arrives signed, so zero or negative counts also land in column 0.
  if (lanes <= 2) return 0;
  if (lanes >= 5) return 3;
  return static_cast<std::size_t>(lanes - 2);
}

}  // namespace

// With the defaults, FFS = 110 − 7.3 − 5.0 − 5.6 − 1.9 = 90.2 km/h, so Qbp = 3100 − 1353 = 1747.
double breakpoint_flow(double free_flow_speed) { return 3100 - 15 * free_flow_speed; }

// At FFS 90.2 this gives C = 1800 + 451 = 2251.
double lane_capacity(double free_flow_speed) { return 1800 + 5 * free_flow_speed; }

double curve_speed(double free_flow_speed, double flow_rate) {
  const double breakpoint = breakpoint_flow(free_flow_speed);
  const double capacity = lane_capacity(free_flow_speed);
  // The negated test also turns a flow rate that is not a number into NaN, not only one above
  // capacity.
  if (!(flow_rate <= capacity)) return std::numeric_limits<double>::quiet_NaN();
  if (flow_rate <= breakpoint) return free_flow_speed;
  // C divided by the last density limit (28) is the speed at which density reaches that limit at
  // capacity. At flow = C the ratio is 1, so the curve ends exactly there.
  const double speed_at_capacity = capacity / kDensityLimits.back();
  return free_flow_speed -
         (free_flow_speed - speed_at_capacity) * std::pow((flow_rate - breakpoint) / (capacity - breakpoint), 2.6);
}

Input read_input(const ControlTexts& controls) {
  Input input;
  // The lane count bypasses read_number and goes straight through integer_input on the control's
  // text.
  input.lanes = integer_input(controls.text(kControls[0].name));
  input.lane_width = read_number(controls, kControls[1]);
  input.shoulder_width = read_number(controls, kControls[2]);
  input.grade = read_number(controls, kControls[3]);
  input.base_speed = read_number(controls, kControls[4]);
  input.driver_population = read_number(controls, kControls[5]);
  input.interchange_density = read_number(controls, kControls[6]);
  input.trucks_percent = read_number(controls, kControls[7]);
  input.recreational_percent = read_number(controls, kControls[8]);
  input.peak_hour_factor = read_number(controls, kControls[9]);
  input.volume = read_number(controls, kControls[10]);
  return input;
}

// The default inputs trace as follows. Grade 0 gives ET 1.5 and ER 1.2, so fHV = 1 / (0.025 +
// 0.006 + 1) ≈ 0.970. Then vp = 3200 / (2 × 0.92 × 0.970 × 1) ≈ 1793 pc/h/lane. Density is 1793 /
// 90.2 ≈ 19.9, which lies between 16 and 22, giving grade D.
Result compute(const Input& in) {
  Result r;
  const Equivalents equivalents = passenger_car_equivalents(in.grade);
  r.truck_equivalent = equivalents.trucks;
  r.recreational_equivalent = equivalents.recreational;
  r.heavy_vehicle_factor = 1 / (in.trucks_percent / 100 * (r.truck_equivalent - 1) +
                                in.recreational_percent / 100 * (r.recreational_equivalent - 1) + 1);
  r.flow_rate = in.volume / (in.lanes * in.peak_hour_factor * r.heavy_vehicle_factor * in.driver_population);
  r.lanes_reduction = lanes_reduction(in.lanes);
  r.interchange_reduction = interchange_reduction(in.interchange_density);
  r.lane_width_reduction = lane_width_reduction(in.lane_width);
  r.shoulder_reduction = shoulder_table()[shoulder_row(in.shoulder_width)][shoulder_column(in.lanes)];
  r.free_flow_speed =
      in.base_speed - r.lanes_reduction - r.interchange_reduction - r.lane_width_reduction - r.shoulder_reduction;
  r.breakpoint_flow = breakpoint_flow(r.free_flow_speed);
  r.capacity = lane_capacity(r.free_flow_speed);
  // Density divides by the free-flow speed itself, not by curve_speed at this flow rate.
  r.density = r.flow_rate / r.free_flow_speed;
  r.grade = grade_closed_above(r.density, kDensityLimits);
  return r;
}

// Only the three flows (Q, Q*, C) are rounded to hundredths before formatting; the factors and
// speeds reach currency_text as computed.
ReportLines report(const Result& r) {
  return {
      kBoxBanner,
      "\t\tRISULTATI",
      kBoxBanner,
      "",
      "\tEhv \t" + currency_text(r.truck_equivalent),
      "\tEt\t" + currency_text(r.recreational_equivalent),
      "\tFhv\t" + currency_text(r.heavy_vehicle_factor),
      "\tQ\t" + currency_text(rounded_to_hundredths(r.flow_rate)) + "\t[veicoli/h]",
      "\tFn\t" + currency_text(r.lanes_reduction) + "\t[km/h]",
      "\tFs\t" + currency_text(r.interchange_reduction) + "\t[km/h]",
      "\tFc\t" + currency_text(r.lane_width_reduction) + "\t[km/h]",
      "\tFb\t" + currency_text(r.shoulder_reduction) + "\t[km/h]",
      "\tVFL\t" + currency_text(r.free_flow_speed) + "\t[km/h]",
      "\tQ*\t" + currency_text(rounded_to_hundredths(r.breakpoint_flow)) + "\t[veicoli/h]",
      "\tC\t" + currency_text(rounded_to_hundredths(r.capacity)) + "\t[veicoli/h]",
      "",
      kBoxBanner,
      "\t\tLivello di servizio \t" + r.grade,
      kBoxBanner,
  };
}

// Density is listed first because it is the headline shown with the grade.
KeyResults key_results(const Result& r) {
  // clang-format off
  return whole_facility_results(r.grade, {
      // key               label                        unit                     value
      {"density",          "Densità",                   "autovetture/km/corsia", r.density},
      {"flow_rate",        "Portata equivalente",       "autovetture/h/corsia",  r.flow_rate},
      {"free_flow_speed",  "Velocità di flusso libero", "km/h",                  r.free_flow_speed},
      {"capacity",         "Capacità",                  "autovetture/h/corsia",  r.capacity},
  });
  // clang-format on
}

KeyResults calculate(ControlTexts& controls, ResultReport& results, Feedback& feedback) {
  // The report is cleared only after reading and computing return. Anything thrown while reading
  // the fields therefore leaves the previous report and plays no chime.
  const Result result = compute(read_input(controls));
  const ReportLines lines = report(result);
  results.clear();
  results.append(lines);
  feedback.play(kCompletionChime);
  return key_results(result);
}

// ReportClearing::AfterComputing matches calculate, which empties the report only once a result
// exists.
const Calculator kCalculator = {
    "autostrada", "Livello di Servizio per autostrade extraurbane",
    kControls,    ReportClearing::AfterComputing,
    calculate,    nullptr,
    results_plot,
};

}  // namespace vialtra::motorway
