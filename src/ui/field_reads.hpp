// The fields a handler reads, so that a conversion error can point at the one that failed.
#pragma once

#include <QPointer>
#include <QWidget>

#include <deque>
#include <string>
#include <string_view>

class QTableWidget;

namespace vialtra {

/// Where a handler read a text: a field, or one cell of a table.
struct FieldRead {
  QPointer<QWidget> control;
  int row = -1;  ///< the cell's row and column when the control is a table
  int column = -1;
  std::string text;
};

/// The texts read while a handler runs. The handler guard opens one around every handler; the
/// readers of the windows' controls note each text they read into the innermost one open.
class FieldReads {
 public:
  FieldReads();
  ~FieldReads();
  FieldReads(const FieldReads&) = delete;
  FieldReads& operator=(const FieldReads&) = delete;

  /// The last field read that held this text: a conversion converts what was just read, and
  /// a text read first and converted later is still found by its text. Null when none did.
  const FieldRead* last_holding(std::string_view text) const;

 private:
  friend void note_field_read(QWidget& control, std::string_view text);
  friend void note_cell_read(QTableWidget& table, int row, int column, std::string_view text);
  void add(FieldRead read);

  std::deque<FieldRead> reads_;
  FieldReads* outer_;
};

/// Notes that a handler read this text from a field (no record is open outside handlers).
void note_field_read(QWidget& control, std::string_view text);
/// Notes that a handler read this text from a cell of a table.
void note_cell_read(QTableWidget& table, int row, int column, std::string_view text);

/// Scrolls every scrolling area around the control so that `area` of it (in its own coordinates)
/// shows, with a little room around it.
void scroll_into_view(QWidget& control, const QRect& area);

/// Brings the field's window forward and gives the field the focus with its text selected,
/// scrolled into view; a cell opens for editing.
void focus_field(const FieldRead& read);

}  // namespace vialtra
