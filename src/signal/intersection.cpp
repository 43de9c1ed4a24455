// The signalized intersection as the editor holds it: texts of two tables, timing fields, name, lane configurations.
#include "intersection.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "number_text.hpp"

namespace vialtra::signal {

// The order of the entries gives the order of the columns in the movement table.
const std::array<TableColumn, kMovementColumns> kMovementTableColumns = {{
    // clang-format off
    // header        column name                        width
    {"Man.",         "col_manovra",                     40},
    {"Flusso",       "col_flusso",                      50},
    {"L corsie",     "col_larghezza_corsia",            50},
    {"N corsie",     "col_numero_corsie",               60},
    {"Pendenza",     "col_pendenza",                    60},
    {"Tipo Area",    "col_tipo_area",                   60},
    {"Veic. Pes.",   "col_veicoli_pesanti",             60},
    {"N parc.",      "col_numero_manovre_parcheggio",   50},
    {"N F.bus",      "col_numero_fermate_bus",          50},
    // clang-format on
}};

// approach_spec indexes this array by the Approach value, so the rows must follow the enum's
// order. The left-turn rows are not in array order: North is 9 and South is 6.
const std::array<ApproachSpec, 4> kApproaches = {{
    // clang-format off
    // approach         word      combo box        left-turn row
    {Approach::West,   "ovest",  "corsie_ovest",  0},
    {Approach::East,   "est",    "corsie_est",    3},
    {Approach::North,  "nord",   "corsie_nord",   9},
    {Approach::South,  "sud",    "corsie_sud",    6},
    // clang-format on
}};

// at() throws std::out_of_range for a value past the fourth approach instead of reading beyond the
// array.
const ApproachSpec& approach_spec(Approach approach) { return kApproaches.at(static_cast<std::size_t>(approach)); }

// The position in this array is the index that set_lane_configuration stores and
// lane_configuration returns.
const std::array<LaneConfigurationSpec, kLaneConfigurations> kLaneConfigurationSpecs = {{
    // clang-format off
    // item            left/through line  through/right line
    {"3 corsie",       true,              true},
    {"2 corsie A",     false,             true},
    {"2 corsie B",     true,              false},
    {"1 corsia",       false,             false},
    // clang-format on
}};

// Only an exact match of the item text counts. Any other text gives −1, which
// set_lane_configuration would reject.
int lane_configuration_index(std::string_view text) {
  for (int position = 0; position < kLaneConfigurations; ++position) {
    if (kLaneConfigurationSpecs[static_cast<std::size_t>(position)].text == text) return position;
  }
  return -1;
}

// timing() and set_timing() index this array by the TimingField value, and the constructor copies
// the defaults by the same index, so the order must match the enum.
const std::array<ControlSpec, kTimingFields> kTimingControls = {{
    // clang-format off
    // control             label      unit   default  rule
    {"FSo_TXT",            "FSo",     "v/h", "1900",  ReadingRule::Float},
    {"Xc_TXT",             "Xc",      "",    "0.85",  ReadingRule::Float},
    {"Giallo_TXT",         "Giallo",  "s",   "4",     ReadingRule::Float},
    {"TuttoRosso_TXT",     "TR",      "s",   "3",     ReadingRule::Float},
    {"Perditempo_TXT",     "Perd.T.", "s",   "4",     ReadingRule::Float},
    {"VerdeMinimo_TXT",    "V Min",   "s",   "7",     ReadingRule::Float},
    {"T_TXT",              "T",       "",    "0.25",  ReadingRule::Float},
    {"d3_TXT",             "d3",      "s",   "0",     ReadingRule::Float},
    // clang-format on
}};

const ControlSpec kNameControl = {"NomeRete_TXT", "Nome rete", "", "Semaforo"};

namespace {

// at() on both levels makes a row or column out of range throw std::out_of_range.
template <typename Table>
auto& cell_of(Table& table, int row, int column) {
  return table.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

std::size_t index_of(TimingField field) { return static_cast<std::size_t>(field); }
std::size_t index_of(Approach approach) { return static_cast<std::size_t>(approach); }

}  // namespace

// The name and every timing field start from their control's default text, so a fresh intersection
// shows the window defaults.
MemoryIntersection::MemoryIntersection() : name_(kNameControl.default_text) {
  for (std::size_t field = 0; field < timing_.size(); ++field) timing_[field] = kTimingControls[field].default_text;
}

std::string MemoryIntersection::movement_cell(int row, int column) const { return cell_of(movements_, row, column); }

void MemoryIntersection::set_movement_cell(int row, int column, std::string_view text) {
  cell_of(movements_, row, column) = text;
}

std::string MemoryIntersection::phase_cell(int row, int column) const { return cell_of(phases_, row, column); }

void MemoryIntersection::set_phase_cell(int row, int column, std::string_view text) {
  cell_of(phases_, row, column) = text;
}

std::string MemoryIntersection::timing(TimingField field) const { return timing_.at(index_of(field)); }

void MemoryIntersection::set_timing(TimingField field, std::string_view text) { timing_.at(index_of(field)) = text; }

int MemoryIntersection::lane_configuration(Approach approach) const {
  return lane_configurations_.at(index_of(approach));
}

void MemoryIntersection::set_lane_configuration(Approach approach, int position) {
  // Only positions 0 to 3, the entries of kLaneConfigurationSpecs, are stored; anything else
  // throws before the stored value is touched.
  if (position < 0 || position >= kLaneConfigurations) throw std::out_of_range("lane configuration outside 0..3");
  lane_configurations_.at(index_of(approach)) = position;
}

// Rows are numbered from 1. Phase column 0 holds the phase number, so the movement marks start in
// column 1.
void number_rows(Intersection& intersection) {
  for (int row = 0; row < kMovementRows; ++row) {
    intersection.set_movement_cell(row, kColumnMovement, integer_text(row + 1));
  }
  for (int row = 0; row < kPhaseRows; ++row) intersection.set_phase_cell(row, 0, integer_text(row + 1));
}

namespace {

using PhaseMovements = std::array<std::vector<int>, kPhaseRows>;

// Row i lists the movements that get green in phase i + 1. Each movement number is also its column
// in the phase table.
const PhaseMovements& example_movements(PhaseExample example) {
  // Movements with green in      phase 1         phase 2     phase 3          phase 4
  static const PhaseMovements kSeparateLeftTurns = {{{2, 3, 5, 6}, {1, 4}, {8, 9, 11, 12}, {7, 10}}};
  static const PhaseMovements kOneApproachAPhase = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}};
  // The three-arm example leaves phase 4 without any movement.
  static const PhaseMovements kThreeArms = {{{2, 3, 5}, {4}, {7, 9}, {}}};
  switch (example) {
    case PhaseExample::SeparateLeftTurns: return kSeparateLeftTurns;
    case PhaseExample::OneApproachAPhase: return kOneApproachAPhase;
    // ThreeArms, and any value outside the enum, reaches the three-arm table.
    case PhaseExample::ThreeArms: break;
  }
  return kThreeArms;
}

}  // namespace

void fill_phase_example(Intersection& intersection, PhaseExample example) {
  for (int row = 0; row < kPhaseRows; ++row) {
    // Columns from 1 onward are cleared first, so marks from an earlier example do not remain.
    // Column 0 keeps the phase number written by number_rows.
    for (int column = 1; column < kPhaseColumns; ++column) intersection.set_phase_cell(row, column, "");
  }
  const PhaseMovements& movements = example_movements(example);
  for (int row = 0; row < kPhaseRows; ++row) {
    for (int movement : movements[static_cast<std::size_t>(row)]) intersection.set_phase_cell(row, movement, "X");
  }
}

}  // namespace vialtra::signal
