// Two-lane extra-urban road: average travel speed, percent time spent following and level of service.
#include "two_lane_road.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "number_text.hpp"
#include "report_lines.hpp"
#include "rounding.hpp"
#include "two_lane_road_plot.hpp"

namespace vialtra::two_lane_road {

// read_input reads these rows by index, so their order fixes which Input field each control fills.
// "montuoso" is offered but rejected by terrain_problem.
const std::array<ControlSpec, 11> kControls = {{
    // clang-format off
    // control          label                                unit             default
    {"LCorsie_TXT",     "Larghezza corsia",                  "[m]",           "3.5"},
    {"LBanchine_TXT",   "Larghezza banchina",                "[m]",           "1.2"},
    {"BVFL_TXT",        "Velocita' di progetto",             "[km/h]",        "90"},
    {"SorpImp_TXT",     "Sorpasso impedito",                 "[%]",           "20"},
    {"AccessiKM_TXT",   "Accessi a km",                      "[accessi/km]",  "9"},
    {"MezziPes_TXT",    "Mezzi commerciali",                 "[%]",           "5"},
    {"MezziRicr_TXT",   "Mezzi turistici",                   "[%]",           "2"},
    {"PHF_TXT",         "Fattore ora di punta",              "[]",            "0.85"},
    {"VHP_TXT",         "Volume ora di punta",               "[veicoli/h]",   "750"},
    {"AndTerreno_TXT",  "Andamento del terreno",             "",              "ondulato",
     ReadingRule::Decimal, ControlKind::ComboBox, {"pianeggiante", "ondulato", "montuoso"}},
    {"DistrTraff_TXT",  "Distribuz. traffico nelle corsie",  "",              "60/40",
     ReadingRule::Decimal, ControlKind::ComboBox, {"50/50", "60/40", "70/30", "80/20", "90/10"},
     "Distribuzione del traffico tra i due sensi di marcia"},
    // clang-format on
}};

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- Fa: access-point reduction, interpolated between rows --------------------------------

struct AccessRow {
  double density;    // access points per km
  double reduction;  // km/h
};
// Density column ascending: compute dereferences access_reduction right after validation.
constexpr std::array<AccessRow, 5> kAccessTable = {{{0, 0}, {6, 4}, {12, 8}, {18, 12}, {24, 16}}};

// Nothing below the first row.
std::optional<double> access_reduction(double density) {
  // An exact row density returns its reduction without interpolating.
  for (const AccessRow& row : kAccessTable) {
    if (density == row.density) return row.reduction;
  }
  // Above the last row the reduction stays at 16.
  if (density > kAccessTable.back().density) return kAccessTable.back().reduction;
  // Interpolates between the neighbouring rows. For example, 9 accesses/km lies between (6, 4) and
  // (12, 8) and gives 8 − 3 × 4/6 = 6. A negative or NaN density matches nothing and yields none,
  // which input_problem reports.
  for (std::size_t k = 1; k < kAccessTable.size(); ++k) {
    const AccessRow& above = kAccessTable[k];
    const AccessRow& below = kAccessTable[k - 1];
    if (above.density > density && below.density < density) {
      return above.reduction -
             (above.density - density) * ((above.reduction - below.reduction) / (above.density - below.density));
    }
  }
  return std::nullopt;
}

// ---- Fls: lane and shoulder reduction ------------------------------------------------------

// Reduction in km/h by lane class (rows) and shoulder class (columns).
constexpr std::array<std::array<double, 4>, 4> kLaneShoulderTable = {{
    // clang-format off
    //            shoulder 1   2      3      4
    /* lane 1 */ {{10.3,       7.7,   5.6,   3.5}},
    /* lane 2 */ {{8.5,        5.9,   3.8,   1.7}},
    /* lane 3 */ {{7.5,        4.9,   2.8,   0.7}},
    /* lane 4 */ {{6.8,        4.2,   2.1,   0.0}},
    // clang-format on
}};

// Classes by upper bounds (inclusive); the first class starts at `lowest`, the last is open above.
std::optional<std::size_t> width_class(double width, double lowest, const std::array<double, 3>& upper_bounds) {
  // Written as a negation so that NaN is rejected as well. For example, a 3.5 m lane falls in
  // class 2 and a 1.2 m shoulder in class 1, since the bounds are inclusive. The table then gives
  // Fls 4.9.
  if (!(width >= lowest)) return std::nullopt;
  for (std::size_t i = 0; i < upper_bounds.size(); ++i) {
    if (width <= upper_bounds[i]) return i;
  }
  return upper_bounds.size();
}

// Lanes below 2.7 m fall in no class. Lanes wider than 3.6 m share the last class.
std::optional<std::size_t> lane_class(double width) { return width_class(width, 2.7, {3.0, 3.3, 3.6}); }
std::optional<std::size_t> shoulder_class(double width) { return width_class(width, 0.0, {0.6, 1.2, 1.8}); }

// ---- Passenger-car equivalents and terrain factors by flow band ----------------------------

struct TerrainPair {
  double level;    // "pianeggiante"
  double rolling;  // "ondulato"
  // Any terrain other than rolling reads the level column. compute only gets here after
  // terrain_problem has limited the terrain to these two.
  double of(bool rolling_terrain) const { return rolling_terrain ? rolling : level; }
};

struct BandFactors {
  TerrainPair heavy_speed;      // Ehv Vs
  TerrainPair heavy_following;  // Ehv PTC
  TerrainPair grade_speed;      // Fg Vs
  TerrainPair grade_following;  // Fg PTC
};

// Indexed by flow_band. Er for the speed chain does not depend on the band, and the following
// chain uses Er 1.
constexpr std::array<BandFactors, 3> kBandTable = {{
    //  flow band      Ehv Vs        Ehv PTC       Fg Vs          Fg PTC
    /* x <= 600  */ {{1.7, 2.5}, {1.1, 1.8}, {1.00, 0.71}, {1.00, 0.77}},
    /* <= 1200   */ {{1.0, 1.9}, {1.1, 1.5}, {1.00, 0.93}, {1.00, 0.94}},
    /* > 1200    */ {{1.0, 1.5}, {1.0, 1.0}, {1.00, 0.99}, {1.00, 1.00}},
}};
constexpr TerrainPair kRecreationalSpeed = {1.0, 1.1};  // Er Vs, whatever the flow

// A flow that is not a number falls in no band.
std::optional<std::size_t> flow_band(double flow) {
  // A NaN flow fails every comparison and gets no band. An infinite flow lands in the top band.
  if (flow <= 600) return 0;
  if (flow > 600 && flow <= 1200) return 1;
  if (flow > 1200) return 2;
  return std::nullopt;
}

// ---- No-passing column ----------------------------------------------------------------------

constexpr std::array<double, 6> kNoPassingColumns = {0, 20, 40, 60, 80, 100};

// Exact equality, so 25 % gets no column.
std::optional<std::size_t> no_passing_column(double percent) {
  for (std::size_t i = 0; i < kNoPassingColumns.size(); ++i) {
    if (percent == kNoPassingColumns[i]) return i;
  }
  return std::nullopt;
}

// ---- Fnp: speed reduction for no-passing zones ---------------------------------------------

// Rows by Q Vs, each from its lower bound (inclusive) to the next row's; entries as published
// (row 15 holds 0.1 in the 40 % column).
struct NoPassingRow {
  double lower;
  std::array<double, 6> reduction;
};
// The first row's lower bound of −∞ takes every flow below 200, negative ones included.
constexpr std::array<NoPassingRow, 17> kNoPassingTable = {{
    // clang-format off
    //  Q Vs from      0 %   20 %  40 %  60 %  80 %  100 %
    {-kInfinity,    {{0.0,  0.0,  0.0,  0.0,  0.0,  0.0}}},
    {200,           {{0.0,  1.0,  2.3,  3.8,  4.2,  5.6}}},
    {400,           {{0.0,  2.7,  4.3,  5.7,  6.3,  7.3}}},
    {600,           {{0.0,  2.5,  3.8,  4.9,  5.5,  6.2}}},
    {800,           {{0.0,  2.2,  3.1,  3.9,  4.3,  4.9}}},
    {1000,          {{0.0,  1.8,  2.5,  3.2,  3.6,  4.2}}},
    {1200,          {{0.0,  1.3,  2.0,  2.6,  3.0,  3.4}}},
    {1400,          {{0.0,  0.9,  1.4,  1.9,  2.3,  2.7}}},
    {1600,          {{0.0,  0.9,  1.3,  1.7,  2.1,  2.4}}},
    {1800,          {{0.0,  0.8,  1.1,  1.6,  1.8,  2.1}}},
    {2000,          {{0.0,  0.8,  1.0,  1.4,  1.6,  1.8}}},
    {2200,          {{0.0,  0.8,  1.0,  1.4,  1.5,  1.7}}},
    {2400,          {{0.0,  0.8,  1.0,  1.3,  1.5,  1.7}}},
    {2600,          {{0.0,  0.8,  1.0,  1.3,  1.4,  1.6}}},
    {2800,          {{0.0,  0.8,  0.1,  1.2,  1.3,  1.4}}},
    {3000,          {{0.0,  0.8,  0.9,  1.1,  1.1,  1.3}}},
    {3200,          {{0.0,  0.8,  0.9,  1.0,  1.0,  1.1}}},
    // clang-format on
}};

// The last row whose lower bound the flow reaches; none for a flow that is not a number.
const NoPassingRow* no_passing_row(double flow) {
  const NoPassingRow* found = nullptr;
  // Keeps the last row reached, which relies on the lower bounds ascending. For example, 750 lands
  // in the 600 row.
  for (const NoPassingRow& row : kNoPassingTable) {
    if (flow >= row.lower) found = &row;
  }
  return found;
}

// ---- Fd/np: addition for directional split and no-passing zones -----------------------------

// Rows by split and Q PTC, each from above the previous row's upper bound up to its own
// (inclusive); entries as published (row 21 holds 4.9 in the 40 % column).
struct SplitRow {
  std::string_view split;
  double upper;
  std::array<double, 6> addition;
};
// split_row returns the first matching row, so each split's rows must stay together and ascend by
// upper bound. Only "50/50" ends at a finite bound. The other splits end with ∞, which also holds
// an infinite flow.
constexpr std::array<SplitRow, 32> kSplitTable = {{
    // clang-format off
    // split   Q PTC up to   0 %   20 %  40 %  60 %  80 %  100 %
    {"50/50",  200,        {{0.0,  10.1, 17.2, 20.2, 21.0, 21.8}}},
    {"50/50",  400,        {{0.0,  12.4, 19.0, 22.7, 23.8, 24.8}}},
    {"50/50",  600,        {{0.0,  11.2, 16.0, 18.7, 19.7, 20.5}}},
    {"50/50",  800,        {{0.0,  9.0,  12.3, 14.1, 14.5, 15.4}}},
    {"50/50",  1400,       {{0.0,  3.6,  5.5,  6.7,  7.3,  7.9}}},
    {"50/50",  2000,       {{0.0,  1.8,  2.9,  3.7,  4.1,  4.4}}},
    {"50/50",  2600,       {{0.0,  1.1,  1.6,  2.0,  2.3,  2.4}}},
    {"50/50",  3200,       {{0.0,  0.7,  0.9,  1.1,  1.2,  1.4}}},
    {"60/40",  200,        {{1.6,  11.8, 17.2, 22.5, 23.1, 23.7}}},
    {"60/40",  400,        {{0.5,  11.7, 16.2, 20.7, 21.5, 22.2}}},
    {"60/40",  600,        {{0.0,  11.5, 15.2, 18.9, 19.8, 20.7}}},
    {"60/40",  800,        {{0.0,  7.6,  10.3, 13.0, 13.7, 14.4}}},
    {"60/40",  1400,       {{0.0,  3.7,  5.4,  7.1,  7.6,  8.1}}},
    {"60/40",  2000,       {{0.0,  2.3,  3.4,  3.6,  4.0,  4.3}}},
    {"60/40",  kInfinity,  {{0.0,  0.9,  1.4,  1.9,  2.1,  2.2}}},
    {"70/30",  200,        {{2.8,  13.4, 19.1, 24.8, 25.2, 25.5}}},
    {"70/30",  400,        {{1.1,  12.5, 17.3, 22.0, 22.6, 23.2}}},
    {"70/30",  600,        {{0.0,  11.6, 15.4, 19.1, 20.0, 20.9}}},
    {"70/30",  800,        {{0.0,  7.7,  10.5, 13.3, 14.0, 14.6}}},
    {"70/30",  1400,       {{0.0,  3.8,  5.6,  7.4,  7.9,  8.3}}},
    {"70/30",  kInfinity,  {{0.0,  1.4,  4.9,  3.5,  3.9,  4.2}}},
    {"80/20",  200,        {{5.1,  17.5, 24.3, 31.0, 31.3, 31.6}}},
    {"80/20",  400,        {{2.5,  15.8, 21.5, 27.1, 27.6, 28.0}}},
    {"80/20",  600,        {{0.0,  14.0, 18.6, 23.5, 23.9, 24.5}}},
    {"80/20",  800,        {{0.0,  9.3,  12.7, 16.0, 16.5, 17.0}}},
    {"80/20",  1400,       {{0.0,  4.6,  6.7,  8.7,  9.1,  9.5}}},
    {"80/20",  kInfinity,  {{0.0,  2.4,  3.4,  4.5,  4.7,  4.9}}},
    {"90/10",  200,        {{5.6,  21.6, 29.4, 37.2, 37.4, 37.6}}},
    {"90/10",  400,        {{2.4,  19.0, 25.6, 32.5, 32.5, 32.8}}},
    {"90/10",  600,        {{0.0,  16.3, 21.8, 27.2, 27.6, 28.0}}},
    {"90/10",  800,        {{0.0,  10.9, 14.8, 18.6, 19.0, 19.4}}},
    {"90/10",  kInfinity,  {{0.0,  5.5,  7.8,  10.0, 10.4, 10.7}}},
    // clang-format on
}};

bool is_split(std::string_view split) {
  for (const SplitRow& row : kSplitTable) {
    if (row.split == split) return true;
  }
  return false;
}

// The first row of the split whose upper bound the flow does not exceed.
const SplitRow* split_row(std::string_view split, double flow) {
  // For example, "60/40" with a flow of 900 returns the 1400 row. A NaN flow, or a 50/50 flow
  // above 3200, returns none.
  for (const SplitRow& row : kSplitTable) {
    if (row.split == split && flow <= row.upper) return &row;
  }
  return nullptr;
}

// ---- Grades ------------------------------------------------------------------------------------

// Letters by index, "A" = 0; none beyond the grid or for a value that is not a number.
// Speeds grade downwards from "E" at the lowest; the following percentage upwards from "A".
std::optional<int> speed_grade(double speed) {
  // The index is counted back from the end, so the lowest speed interval gets the largest letter
  // index. A speed above the last limit, or NaN, gets none.
  double lower = -kInfinity;
  for (std::size_t i = 0; i < kSpeedLimits.size(); ++i) {
    if (speed > lower && speed <= kSpeedLimits[i]) return static_cast<int>(kSpeedLimits.size() - 1 - i);
    lower = kSpeedLimits[i];
  }
  return std::nullopt;
}

std::optional<int> following_grade(double percent) {
  double lower = -kInfinity;
  for (std::size_t i = 0; i < kFollowingLimits.size(); ++i) {
    // Intervals are open below and closed above, and the index is the letter directly. A
    // percentage above the last limit gets none.
    if (percent > lower && percent <= kFollowingLimits[i]) return static_cast<int>(i);
    lower = kFollowingLimits[i];
  }
  return std::nullopt;
}

std::string worse_grade(std::optional<int> speed, std::optional<int> following) {
  if (!speed || !following) return {};
  // The larger index is the worse letter. For example, a speed grade of 1 ("B") with a following
  // grade of 3 ("D") gives "D".
  return std::string(1, static_cast<char>('A' + std::max(*speed, *following)));
}

// ---- The inputs no table covers --------------------------------------------------------------

std::string value_text(double value) { return currency_text(value); }

std::optional<std::string> terrain_problem(std::string_view terrain) {
  if (terrain == "pianeggiante" || terrain == "ondulato") return std::nullopt;
  if (terrain == "montuoso") {
    return "Il terreno \"montuoso\" non è coperto dalle tabelle dei coefficienti Ehv, Er e Fg, che valgono per "
           "terreno pianeggiante e ondulato: un tratto di montagna va analizzato come pendenza specifica. "
           "Scegliere \"pianeggiante\" o \"ondulato\".";
  }
  return "Andamento del terreno \"" + std::string(terrain) +
         "\" sconosciuto: scegliere \"pianeggiante\" o "
         "\"ondulato\".";
}

// The problems the fields show before any computation, in reading order.
std::optional<std::string> input_problem(const Input& in) {
  // Only the first problem is returned, checked in the order the fields appear.
  if (!lane_class(in.lane_width)) {
    return "Larghezza corsia di " + value_text(in.lane_width) +
           " m: la tabella della riduzione Fls parte da "
           "2.7 m. Inserire una larghezza di almeno 2.7 m.";
  }
  if (!shoulder_class(in.shoulder_width)) {
    return "Larghezza banchina di " + value_text(in.shoulder_width) +
           " m: una larghezza non può essere "
           "negativa. Inserire 0 m (nessuna banchina) o più.";
  }
  if (!no_passing_column(in.no_passing_percent)) {
    return "Sorpasso impedito del " + value_text(in.no_passing_percent) +
           " %: le tabelle Fnp e Fd/np hanno "
           "colonne solo per 0, 20, 40, 60, 80 e 100 %, senza interpolazione. Inserire uno di questi valori.";
  }
  if (!access_reduction(in.access_density)) {
    return "Accessi a km " + value_text(in.access_density) +
           ": il numero di accessi non può essere negativo. "
           "Inserire 0 o più accessi a km.";
  }
  if (auto problem = terrain_problem(in.terrain)) return problem;
  if (!is_split(in.split)) {
    return "Distribuzione del traffico \"" + in.split +
           "\" sconosciuta: scegliere 50/50, 60/40, 70/30, 80/20 "
           "o 90/10.";
  }
  return std::nullopt;
}

Rejection undefined_flow(std::string_view name) {
  return {"La portata equivalente " + std::string(name) +
          " non è un numero (0/0): con un fattore dell'ora di "
          "punta di 0 il volume non si converte in portata. Inserire un fattore dell'ora di punta maggiore di 0."};
}

// Only reached for "50/50", because every other split's last row is open above. The flow is shown
// rounded to thousandths.
Rejection beyond_split_table(double flow) {
  return {
      "Con distribuzione del traffico 50/50 la tabella Fd/np copre portate Q PTC fino a 3200 autovetture "
      "equivalenti/h (la capacità di una strada a due corsie nei due sensi), ma la portata calcolata è " +
      value_text(rounded_to_thousandths(flow)) +
      ". Ridurre il volume dell'ora di punta o scegliere la distribuzione effettiva del traffico."};
}

double heavy_vehicle_factor(const Input& in, double heavy_equivalent, double recreational_equivalent) {
  // For example, 5 % trucks with Ehv 1.7 and 2 % recreational vehicles with Er 1.0 give 1 / 1.035
  // ≈ 0.966.
  return 1 / ((in.trucks_percent / 100) * (heavy_equivalent - 1) +
              (in.recreational_percent / 100) * (recreational_equivalent - 1) + 1);
}

double flow_rate(const Input& in, double grade_factor, double heavy_factor) {
  // A peak-hour factor of 0 gives +∞ for a positive volume, or NaN (0/0) when the volume is 0.
  return in.volume / (in.peak_hour_factor * grade_factor * heavy_factor);
}

// The first share of a split: 60 for "60/40".
double major_direction_percent(std::string_view split) {
  double percent = 0;
  // from_chars stops at '/', so "60/40" gives 60. If no number can be parsed, percent stays 0.
  std::from_chars(split.data(), split.data() + split.size(), percent);
  return percent;
}

}  // namespace

Input read_input(const ControlTexts& controls) {
  Input input;
  input.lane_width = read_number(controls, kControls[0]);
  input.shoulder_width = read_number(controls, kControls[1]);
  input.design_speed = read_number(controls, kControls[2]);
  input.no_passing_percent = read_number(controls, kControls[3]);
  input.access_density = read_number(controls, kControls[4]);
  input.trucks_percent = read_number(controls, kControls[5]);
  input.recreational_percent = read_number(controls, kControls[6]);
  input.peak_hour_factor = read_number(controls, kControls[7]);
  input.volume = read_number(controls, kControls[8]);
  input.terrain = controls.text(kControls[9].name);
  input.split = controls.text(kControls[10].name);
  return input;
}

std::optional<double> no_passing_reduction(double flow_rate, double no_passing_percent) {
  const std::optional<std::size_t> column = no_passing_column(no_passing_percent);
  const NoPassingRow* row = no_passing_row(flow_rate);
  // A flow below 200 still finds the −∞ row, so only a NaN flow or an unlisted percentage gives
  // none.
  if (!column || row == nullptr) return std::nullopt;
  return row->reduction[*column];
}

std::optional<double> split_addition(std::string_view split, double flow_rate, double no_passing_percent) {
  const std::optional<std::size_t> column = no_passing_column(no_passing_percent);
  const SplitRow* row = split_row(split, flow_rate);
  if (!column || row == nullptr) return std::nullopt;
  return row->addition[*column];
}

// For example, VFL 79.1 (90 − 6 − 4.9 with the defaults), a flow of 900 and Fnp 3.0 give 79.1 −
// 11.25 − 3 = 64.85.
double travel_speed(double free_flow_speed, double flow_rate, double no_passing_reduction) {
  return free_flow_speed - 0.0125 * flow_rate - no_passing_reduction;
}

// For example, a flow of 1000 gives 100 × (1 − e^−0.879) ≈ 58.48.
double base_percent_following(double flow_rate) { return 100 * (1 - std::exp(-0.000879 * flow_rate)); }

std::string road_grade(double average_speed, double percent_following) {
  return worse_grade(speed_grade(average_speed), following_grade(percent_following));
}

Outcome compute(const Input& in) {
  // Validation comes first, so the optionals dereferenced just below are known to hold values.
  if (auto problem = input_problem(in)) return Rejection{*problem};
  Result r;
  SpeedChain& s = r.speed;
  FollowingChain& f = r.following;
  // After validation, any terrain other than "ondulato" is "pianeggiante".
  const bool rolling = in.terrain == "ondulato";

  s.access_reduction = *access_reduction(in.access_density);
  s.lane_shoulder_reduction = kLaneShoulderTable[*lane_class(in.lane_width)][*shoulder_class(in.shoulder_width)];
  s.free_flow_speed = in.design_speed - s.access_reduction - s.lane_shoulder_reduction;

  // First pass, from the raw volume (a field always reads as a finite number).
  const std::optional<std::size_t> volume_band = flow_band(in.volume);
  if (!volume_band) return undefined_flow("V");
  const BandFactors& first = kBandTable[*volume_band];
  s.heavy_equivalent = first.heavy_speed.of(rolling);
  f.heavy_equivalent = first.heavy_following.of(rolling);
  s.recreational_equivalent = kRecreationalSpeed.of(rolling);
  // The following chain counts recreational vehicles as passenger cars.
  f.recreational_equivalent = 1.0;
  s.heavy_vehicle_factor = heavy_vehicle_factor(in, s.heavy_equivalent, s.recreational_equivalent);
  f.heavy_vehicle_factor = heavy_vehicle_factor(in, f.heavy_equivalent, f.recreational_equivalent);
  s.first_flow_rate = flow_rate(in, first.grade_speed.of(rolling), s.heavy_vehicle_factor);
  f.first_flow_rate = flow_rate(in, first.grade_following.of(rolling), f.heavy_vehicle_factor);

  // Second pass, once: only the terrain factors follow the first-pass flow rates.
  const std::optional<std::size_t> speed_band = flow_band(s.first_flow_rate);
  // An infinite first-pass rate, from a factor of 0 with a positive volume, still falls in the top
  // band. Only 0/0 stops here.
  if (!speed_band) return undefined_flow("Q*  Vs");
  const std::optional<std::size_t> following_band = flow_band(f.first_flow_rate);
  if (!following_band) return undefined_flow("Q PTC");
  // The heavy-vehicle factors stay from the first pass. Only the terrain factors are picked again,
  // by each chain's own first-pass band.
  s.grade_factor = kBandTable[*speed_band].grade_speed.of(rolling);
  f.grade_factor = kBandTable[*following_band].grade_following.of(rolling);
  s.flow_rate = flow_rate(in, s.grade_factor, s.heavy_vehicle_factor);
  f.flow_rate = flow_rate(in, f.grade_factor, f.heavy_vehicle_factor);

  const std::optional<double> reduction = no_passing_reduction(s.flow_rate, in.no_passing_percent);
  if (!reduction) return undefined_flow("Q Vs");
  s.no_passing_reduction = *reduction;
  s.average_speed = travel_speed(s.free_flow_speed, s.flow_rate, s.no_passing_reduction);

  f.base_percent = base_percent_following(f.flow_rate);
  const std::optional<double> addition = split_addition(in.split, f.flow_rate, in.no_passing_percent);
  if (!addition) {
    // A NaN rate has no row in any split. Any other miss is a 50/50 rate above 3200, an infinite
    // one included.
    if (std::isnan(f.flow_rate)) return undefined_flow("Q PTC");
    return beyond_split_table(f.flow_rate);
  }
  f.split_addition = *addition;
  f.percent_following = f.base_percent + f.split_addition;
  r.no_passing_percent = in.no_passing_percent;
  r.split = in.split;

  r.grade = road_grade(s.average_speed, f.percent_following);
  return r;
}

ReportLines report(const Result& r) {
  // Every value is rounded to thousandths before being formatted.
  const auto value = [](double v) { return currency_text(rounded_to_thousandths(v)); };
  const auto pair = [&](const char* left, double left_value, const char* right, double right_value) {
    return left + value(left_value) + "\t\t" + right + value(right_value);
  };
  const SpeedChain& s = r.speed;
  const FollowingChain& f = r.following;
  return {
      "******* VS ***********        ********* PTC *********",
      "",
      pair("Fa      : \t", s.access_reduction, "Ehv PTC : ", f.heavy_equivalent),
      pair("Fls     : \t", s.lane_shoulder_reduction, "Er  PTC : ", f.recreational_equivalent),
      pair("VFL     : \t", s.free_flow_speed, "Fhv PTC : ", f.heavy_vehicle_factor),
      pair("Ehv Vs  : \t", s.heavy_equivalent, "Fg  PTC : ", f.grade_factor),
      pair("Er  Vs  : \t", s.recreational_equivalent, "Q*  PTC : ", f.first_flow_rate),
      pair("Fhv Vs  : \t", s.heavy_vehicle_factor, "Q   PTC : ", f.flow_rate),
      pair("Fg  Vs  : \t", s.grade_factor, "BPTC    : ", f.base_percent),
      pair("Q*  Vs  : \t", s.first_flow_rate, "Fd/np   : ", f.split_addition),
      pair("Q   Vs  : \t", s.flow_rate, "PTC     : ", f.percent_following),
      "Fnp     : \t" + value(s.no_passing_reduction),
      "Vs      : \t" + value(s.average_speed),
      "",
      kBoxBanner,
      "\t\tLivello di servizio \t" + r.grade,
      kBoxBanner,
  };
}

KeyResults key_results(const Result& r) {
  const KeyFigure speed = {"average_speed", "Velocità media di viaggio", "km/h", r.speed.average_speed};
  const KeyFigure following = {"percent_following", "Percentuale di tempo in coda", "%", r.following.percent_following};
  const std::optional<int> speed_letter = speed_grade(r.speed.average_speed);
  const std::optional<int> following_letter = following_grade(r.following.percent_following);
  // The speed figure leads only when its letter is strictly worse. A tie, or a missing letter,
  // puts the following percentage first.
  const bool speed_governs = speed_letter && following_letter && *speed_letter > *following_letter;
  // clang-format off
  return whole_facility_results(r.grade, {
      speed_governs ? speed : following,
      speed_governs ? following : speed,
      {"free_flow_speed",         "Velocità di flusso libero",     "km/h",          r.speed.free_flow_speed},
      {"flow_rate_speed",         "Portata equivalente Q Vs",      "autovetture/h", r.speed.flow_rate},
      {"flow_rate_following",     "Portata equivalente Q PTC",     "autovetture/h", r.following.flow_rate},
      {"no_passing_percent",      "Sorpasso impedito",             "%",             r.no_passing_percent},
      {"major_direction_percent", "Traffico nel senso prevalente", "%",             major_direction_percent(r.split)},
  });
  // clang-format on
}

KeyResults calculate(ControlTexts& controls, ResultReport& results, Feedback& feedback) {
  const Outcome outcome = compute(read_input(controls));
  // A rejection shows its message and returns empty results, leaving the previous report in place.
  if (const auto* rejection = std::get_if<Rejection>(&outcome)) {
    feedback.message_box(rejection->message);
    return {};
  }
  const Result& result = std::get<Result>(outcome);
  const ReportLines lines = report(result);
  // The report is cleared only after a successful computation.
  results.clear();
  results.append(lines);
  feedback.play(kCompletionChime);
  return key_results(result);
}

const Calculator kCalculator = {
    "strada",     "Livello di Servizio per strade extraurbane secondarie",
    kControls,    ReportClearing::AfterComputing,
    calculate,    nullptr,
    results_plot,
};

}  // namespace vialtra::two_lane_road
