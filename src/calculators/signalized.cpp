// The signalized intersection as a calculator: the editor's texts under the runner's control names,
// and the phasing command over the intersection they make.
#include "signalized.hpp"

#include <string>
#include <vector>

#include "number_text.hpp"
#include "phasing.hpp"
#include "verification_plot.hpp"

namespace vialtra::signalized {
namespace {

// Where a control's text lives in the intersection.
enum class Place { Timing, Name, LaneConfiguration, MovementCell, PhaseCell };

// Only the meaning of `row` depends on `place`. It is a TimingField value for Timing, an Approach
// value for LaneConfiguration, and a table row for the two cell kinds. It is unused for Name.
struct Target {
  Place place;
  int row = 0;     // the timing field, the approach's index or the table row, from 0
  int column = 0;  // the table column; column 0 holds the row numbers
};

// `controls` and `targets` are parallel: entry i of one belongs to entry i of the other. put_texts
// and copy_texts rely on this pairing.
struct ControlTable {
  std::vector<std::string> names;  // storage for the cells' names, which ControlSpec only views
  std::vector<ControlSpec> controls;
  std::vector<Target> targets;
};

// The combo box's items are the configuration texts in kLaneConfigurationSpecs order. This is also
// the order that text_of indexes when it turns a stored position back into text.
std::vector<std::string_view> lane_configuration_items() {
  std::vector<std::string_view> items;
  for (const signal::LaneConfigurationSpec& configuration : signal::kLaneConfigurationSpecs) {
    items.push_back(configuration.text);
  }
  return items;
}

// The row is written from 1 and the column is written as it is, because column 0 holds the row
// numbers and is not a control. For example, table "Tabella_Dati" with row 0 and column 3 gives
// "Tabella_Dati[1][3]".
std::string cell_name(std::string_view table, int row, int column) {
  return std::string(table) + '[' + integer_text(row + 1) + "][" + integer_text(column) + ']';
}

// The order is timing fields, the name, one lane configuration per approach, movement cells, then
// phase cells. The cell targets are pushed inside the loops, but their controls are pushed only at
// the end. The indices still line up because everything before the cells pushes a control and a
// target together. The cell names are then appended in the same order as their targets.
ControlTable make_control_table() {
  ControlTable table;
  for (int field = 0; field < signal::kTimingFields; ++field) {
    table.controls.push_back(signal::kTimingControls[static_cast<std::size_t>(field)]);
    table.targets.push_back({Place::Timing, field});
  }
  table.controls.push_back(signal::kNameControl);
  table.targets.push_back({Place::Name});
  for (const signal::ApproachSpec& approach : signal::kApproaches) {
    // Each approach's combo box starts on the first configuration's text and offers every
    // configuration as an item.
    table.controls.push_back({approach.combo_box, "", "", signal::kLaneConfigurationSpecs[0].text, ReadingRule::Decimal,
                              ControlKind::ComboBox, lane_configuration_items()});
    table.targets.push_back({Place::LaneConfiguration, static_cast<int>(approach.approach)});
  }
  // Names first, so that the views into them stay valid.
  for (int row = 0; row < signal::kMovementRows; ++row) {
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      table.names.push_back(cell_name("Tabella_Dati", row, column));
      table.targets.push_back({Place::MovementCell, row, column});
    }
  }
  for (int row = 0; row < signal::kPhaseRows; ++row) {
    for (int column = 1; column < signal::kPhaseColumns; ++column) {
      table.names.push_back(cell_name("Tabella_Fasi", row, column));
      table.targets.push_back({Place::PhaseCell, row, column});
    }
  }
  // Each cell control views its string in `names`. The views are taken only after the last
  // push_back, because a reallocation could move short strings and leave earlier views dangling. A
  // cell's start-up text is empty.
  for (const std::string& name : table.names) table.controls.push_back({name, "", "", ""});
  return table;
}

// The table is built once, on the first call. controls() hands out a span into it, so the table
// must live as long as the program.
const ControlTable& control_table() {
  static const ControlTable kTable = make_control_table();
  return kTable;
}

// For a lane configuration, lane_configuration_index gives a negative position for a text that is
// not an item. The approach then keeps its current configuration instead of taking a wrong one.
void put_text(signal::Intersection& model, const Target& target, std::string_view text) {
  switch (target.place) {
    case Place::Timing: model.set_timing(static_cast<signal::TimingField>(target.row), text); break;
    case Place::Name: model.set_name(text); break;
    case Place::LaneConfiguration:
      if (const int position = signal::lane_configuration_index(text); position >= 0) {
        model.set_lane_configuration(static_cast<signal::Approach>(target.row), position);
      }
      break;
    case Place::MovementCell: model.set_movement_cell(target.row, target.column, text); break;
    case Place::PhaseCell: model.set_phase_cell(target.row, target.column, text); break;
  }
}

// The reverse of put_text. A stored lane configuration position outside kLaneConfigurationSpecs
// makes `.at` throw std::out_of_range.
std::string text_of(const signal::Intersection& model, const Target& target) {
  switch (target.place) {
    case Place::Timing: return model.timing(static_cast<signal::TimingField>(target.row));
    case Place::Name: return model.name();
    case Place::LaneConfiguration: {
      const int position = model.lane_configuration(static_cast<signal::Approach>(target.row));
      return std::string(signal::kLaneConfigurationSpecs.at(static_cast<std::size_t>(position)).text);
    }
    case Place::MovementCell: return model.movement_cell(target.row, target.column);
    case Place::PhaseCell: return model.phase_cell(target.row, target.column);
  }
  // This is reached only for a Place value outside the enumerators; it gives an empty text.
  return {};
}

}  // namespace

std::span<const ControlSpec> controls() { return control_table().controls; }

// Rows are numbered before the texts go in. Column 0 is no control, so put_texts leaves those
// numbers as number_rows wrote them.
signal::MemoryIntersection intersection(const ControlTexts& texts) {
  signal::MemoryIntersection model;
  signal::number_rows(model);
  put_texts(texts, model);
  return model;
}

// Each control's text is looked up by its name in `texts` and written to that control's target,
// going through the controls in table order.
void put_texts(const ControlTexts& texts, signal::Intersection& model) {
  const ControlTable& table = control_table();
  for (std::size_t i = 0; i < table.controls.size(); ++i) {
    put_text(model, table.targets[i], texts.text(table.controls[i].name));
  }
}

// The inverse of put_texts. Every control, including each table cell, receives the intersection's
// current text under its own name.
void copy_texts(const signal::Intersection& model, ControlTexts& texts) {
  const ControlTable& table = control_table();
  for (std::size_t i = 0; i < table.controls.size(); ++i) {
    texts.set_text(table.controls[i].name, text_of(model, table.targets[i]));
  }
}

// The phasing runs with the initial diagram size. Only its key results are returned; everything
// else it writes goes through `report` and `feedback`.
KeyResults phasing_command(signal::Intersection& model, ResultReport& report, Feedback& feedback) {
  return signal::run_phasing(model, signal::kInitialDiagramSize, report, feedback).key_results;
}

// A fresh model is built from the texts on every call. The model is dropped at the end, so nothing
// the phasing changes in it is written back to `texts`.
KeyResults calculate(ControlTexts& texts, ResultReport& report, Feedback& feedback) {
  signal::MemoryIntersection model = intersection(texts);
  return phasing_command(model, report, feedback);
}

// The signalized calculator is registered under the command "semaforo" and uses
// signal::verification_plot. Its control list is the same span that controls() returns.
const Calculator kCalculator = {
    "semaforo", "Intersezione semaforizzata", controls(), ReportClearing::AfterComputing, calculate,
    nullptr,    signal::verification_plot,
};

}  // namespace vialtra::signalized
