// A table of free-text cells that the Tab key does not trap.
#include "edit_table.hpp"

#include <QGuiApplication>
#include <QKeyEvent>

namespace vialtra {

EditTable::EditTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

QModelIndex EditTable::editable_cell_after(bool forward) const {
  const int cells = rowCount() * columnCount();
  const QModelIndex current = currentIndex();
  int position = current.isValid() ? current.row() * columnCount() + current.column() : (forward ? -1 : cells);
  for (position += forward ? 1 : -1; position >= 0 && position < cells; position += forward ? 1 : -1) {
    const QModelIndex cell = model()->index(position / columnCount(), position % columnCount());
    if (cell.flags() & Qt::ItemIsEditable) return cell;
  }
  return {};
}

// Tab and Shift+Tab ask for the next and previous cell: none past the end, so the key moves the
// focus on. With Ctrl, none at all.
QModelIndex EditTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveNext || action == MovePrevious) {
    if (modifiers & Qt::ControlModifier) return {};
    return editable_cell_after(action == MoveNext);
  }
  return QTableWidget::moveCursor(action, modifiers);
}

void EditTable::keyPressEvent(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && (event->modifiers() & Qt::ControlModifier)) {
    leave(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QTableWidget::keyPressEvent(event);
}

// Tab in a cell being edited keeps its text and edits the next cell; after the last cell, or
// with Ctrl, it keeps the text and leaves the table.
void EditTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool forward = hint == QAbstractItemDelegate::EditNextItem;
  if (!forward && hint != QAbstractItemDelegate::EditPreviousItem) return QTableWidget::closeEditor(editor, hint);
  const bool with_control = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
  if (!with_control && editable_cell_after(forward).isValid()) return QTableWidget::closeEditor(editor, hint);
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  leave(forward);
}

void EditTable::leave(bool forward) {
  // Past the table's own Tab handling, to the focus chain of the window.
  QWidget::focusNextPrevChild(forward);
}

}  // namespace vialtra
