// A table of free-text cells that the Tab key does not trap.
#pragma once

#include <QTableWidget>

namespace vialtra {

/// Tab and Shift+Tab move among the editable cells, row by row, and leave the table after the
/// last one (before the first); Ctrl+Tab and Ctrl+Shift+Tab leave it at once, also from a cell
/// being edited; the arrows move within. Read-only cells are passed over by Tab.
class EditTable final : public QTableWidget {
  Q_OBJECT

 public:
  EditTable(int rows, int columns, QWidget* parent);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  /// The next (or previous) editable cell after the current one; invalid past the end.
  QModelIndex editable_cell_after(bool forward) const;
  void leave(bool forward);
};

}  // namespace vialtra
