// The signalized intersection as the editor holds it: texts of two tables, timing fields, name, lane configurations.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "controls.hpp"

namespace vialtra::signal {

// Movement table: row r (0..11) is movement r + 1; three rows per approach,
// always left turn, through, right turn.
inline constexpr int kMovementRows = 12;
inline constexpr int kMovementColumns = 9;
// Phase table: row p (0..3) is phase p + 1; column 0 the phase number, column m the movement m.
inline constexpr int kPhaseRows = 4;
inline constexpr int kPhaseColumns = 13;

/// Columns of the movement table.
enum MovementColumn : int {
  kColumnMovement = 0,           ///< movement number, written by the main menu
  kColumnFlow = 1,               ///< demand flow, vehicles per hour
  kColumnLaneWidth = 2,          ///< lane width, m
  kColumnLaneCount = 3,          ///< number of lanes
  kColumnGrade = 4,              ///< grade, %
  kColumnAreaType = 5,           ///< area type, a word ("cda": central business district)
  kColumnHeavyVehicles = 6,      ///< heavy vehicles, %
  kColumnParkingManoeuvres = 7,  ///< parking manoeuvres per hour ("0" for none)
  kColumnBusStops = 8,           ///< buses stopping per hour
};

/// A column of one of the two tables as the editor shows it.
struct TableColumn {
  std::string_view header;
  std::string_view name;
  int width;  ///< pixels
};

extern const std::array<TableColumn, kMovementColumns> kMovementTableColumns;

/// The four approaches, in the order of the file's lane-configuration line.
enum class Approach { West, East, North, South };

struct ApproachSpec {
  Approach approach;
  std::string_view word;       ///< "ovest", "est", "nord", "sud"
  std::string_view combo_box;  ///< the lane-configuration control, e.g. "corsie_ovest"
  int left_turn_row;           ///< row of its left turn; through and right turn follow
};

/// West, east, north, south: the order of the combo boxes in the file.
extern const std::array<ApproachSpec, 4> kApproaches;
const ApproachSpec& approach_spec(Approach approach);

/// Lane configurations, by their position in the combo boxes.
inline constexpr int kLaneConfigurations = 4;
struct LaneConfigurationSpec {
  std::string_view text;    ///< the combo box item
  bool left_through_line;   ///< the `_1_LIN` line is shown
  bool through_right_line;  ///< the `_2_LIN` line is shown
};
extern const std::array<LaneConfigurationSpec, kLaneConfigurations> kLaneConfigurationSpecs;

/// @brief Position of a configuration's item text ("3 corsie" 0 ... "1 corsia" 3), -1 if none.
int lane_configuration_index(std::string_view text);

/// Timing fields, in the order of the file's timing line.
enum class TimingField {
  BaseSaturationFlow,  ///< FSo_TXT, v/h
  TargetSaturation,    ///< Xc_TXT
  Yellow,              ///< Giallo_TXT, s
  AllRed,              ///< TuttoRosso_TXT, s
  LostTime,            ///< Perditempo_TXT, s
  MinimumGreen,        ///< VerdeMinimo_TXT, s
  AnalysisPeriod,      ///< T_TXT, hours
  InitialQueueDelay,   ///< d3_TXT, s
};
inline constexpr int kTimingFields = 8;

/// The timing fields' controls (name, label, unit, default), in TimingField order.
extern const std::array<ControlSpec, kTimingFields> kTimingControls;
/// The name of the intersection.
extern const ControlSpec kNameControl;

/// The intersection's texts: the editor's controls, or a copy in memory.
/// Rows and columns count from 0. Setting a lane configuration that changes it
/// runs whatever the holder attaches to the change (the editor shows its lane lines).
class Intersection {
 public:
  virtual ~Intersection() = default;
  virtual std::string movement_cell(int row, int column) const = 0;
  virtual void set_movement_cell(int row, int column, std::string_view text) = 0;
  virtual std::string phase_cell(int row, int column) const = 0;
  virtual void set_phase_cell(int row, int column, std::string_view text) = 0;
  virtual std::string timing(TimingField field) const = 0;
  virtual void set_timing(TimingField field, std::string_view text) = 0;
  virtual std::string name() const = 0;
  virtual void set_name(std::string_view text) = 0;
  /// The selected position, 0 to 3 (see kLaneConfigurationSpecs).
  virtual int lane_configuration(Approach approach) const = 0;
  virtual void set_lane_configuration(Approach approach, int position) = 0;
};

/// An intersection held in memory, in the editor's start-up state: both tables
/// empty, every approach on "3 corsie", the fields at their initial texts.
/// The headless runner's, and the tests'.
class MemoryIntersection final : public Intersection {
 public:
  MemoryIntersection();
  std::string movement_cell(int row, int column) const override;
  void set_movement_cell(int row, int column, std::string_view text) override;
  std::string phase_cell(int row, int column) const override;
  void set_phase_cell(int row, int column, std::string_view text) override;
  std::string timing(TimingField field) const override;
  void set_timing(TimingField field, std::string_view text) override;
  std::string name() const override { return name_; }
  void set_name(std::string_view text) override { name_ = text; }
  int lane_configuration(Approach approach) const override;
  void set_lane_configuration(Approach approach, int position) override;

  /// Every text and every lane configuration equal.
  friend bool operator==(const MemoryIntersection& left, const MemoryIntersection& right) {
    return left.movements_ == right.movements_ && left.phases_ == right.phases_ && left.timing_ == right.timing_ &&
           left.name_ == right.name_ && left.lane_configurations_ == right.lane_configurations_;
  }

 private:
  std::array<std::array<std::string, kMovementColumns>, kMovementRows> movements_;
  std::array<std::array<std::string, kPhaseColumns>, kPhaseRows> phases_;
  std::array<std::string, kTimingFields> timing_;
  std::string name_;
  std::array<int, 4> lane_configurations_{};
};

/// @brief Writes "1" to "12" into column 0 of the movement table and "1" to "4"
/// into column 0 of the phase table, whatever they held.
void number_rows(Intersection& intersection);

/// The three phase examples: which movements have green in phases 1 to 4.
enum class PhaseExample {
  SeparateLeftTurns,  ///< through and right turns, then left turns, east-west then north-south
  OneApproachAPhase,  ///< west, east, south, north
  ThreeArms,          ///< a three-arm intersection without the north arm, three phases
};

/// @brief Empties columns 1 to 12 of every phase row, then writes "X" into the
/// example's cells. Column 0 and everything else stay as they are.
void fill_phase_example(Intersection& intersection, PhaseExample example);

}  // namespace vialtra::signal
