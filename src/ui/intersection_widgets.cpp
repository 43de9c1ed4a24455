// The signalized intersection's texts read from and written into the editor's widgets.
#include "intersection_widgets.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <stdexcept>

#include "field_reads.hpp"
#include "qt_text.hpp"

namespace vialtra {
namespace {

// Returns the table's item at a cell, throwing std::out_of_range with the table's object name for
// a cell outside its current rows and columns. An empty cell gets a new item that the table then
// holds, so a caller can always read or write through the reference, and an unset cell reads as an
// empty text.
QTableWidgetItem& cell(QTableWidget& table, int row, int column) {
  if (row < 0 || row >= table.rowCount() || column < 0 || column >= table.columnCount()) {
    throw std::out_of_range("no such cell in " + table.objectName().toStdString());
  }
  QTableWidgetItem* item = table.item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    table.setItem(row, column, item);
  }
  return *item;
}

// The enum's value is the index into the Controls arrays, so those arrays must hold their controls
// in TimingField and Approach order; at() throws for an index past the end.
std::size_t index_of(signal::TimingField field) { return static_cast<std::size_t>(field); }
std::size_t index_of(signal::Approach approach) { return static_cast<std::size_t>(approach); }

}  // namespace

// The stages convert what they read from the movements and the timing fields: each read is
// noted, so that a conversion error can point at its cell or field.
std::string WidgetIntersection::movement_cell(int row, int column) const {
  // The same text that is returned is the one noted, so that last_holding can match a conversion
  // error's text back to this cell.
  std::string text = cell(*controls_().movements, row, column).text().toStdString();
  note_cell_read(*controls_().movements, row, column, text);
  return text;
}

void WidgetIntersection::set_movement_cell(int row, int column, std::string_view text) {
  cell(*controls_().movements, row, column).setText(qt_text(text));
}

// Phase cells are not noted as read, so a conversion error on a phase text is not traced back to a
// phase cell.
std::string WidgetIntersection::phase_cell(int row, int column) const {
  return cell(*controls_().phases, row, column).text().toStdString();
}

void WidgetIntersection::set_phase_cell(int row, int column, std::string_view text) {
  cell(*controls_().phases, row, column).setText(qt_text(text));
}

std::string WidgetIntersection::timing(signal::TimingField field) const {
  // Noted like a movement cell, so a timing value that fails to convert can lead the focus back to
  // this line edit.
  QLineEdit& control = *controls_().timing.at(index_of(field));
  std::string text = control.text().toStdString();
  note_field_read(control, text);
  return text;
}

void WidgetIntersection::set_timing(signal::TimingField field, std::string_view text) {
  controls_().timing.at(index_of(field))->setText(qt_text(text));
}

std::string WidgetIntersection::name() const { return controls_().name->text().toStdString(); }

void WidgetIntersection::set_name(std::string_view text) { controls_().name->setText(qt_text(text)); }

// Qt reports -1 when the combo box has no current item.
int WidgetIntersection::lane_configuration(signal::Approach approach) const {
  return controls_().lanes.at(index_of(approach))->currentIndex();
}

void WidgetIntersection::set_lane_configuration(signal::Approach approach, int position) {
  // The position is checked before it reaches the box, so an out-of-range value throws and the box
  // keeps its selection. A valid position runs the box's change handler.
  if (position < 0 || position >= signal::kLaneConfigurations) {
    throw std::out_of_range("lane configuration outside 0..3");
  }
  controls_().lanes.at(index_of(approach))->setCurrentIndex(position);
}

}  // namespace vialtra
