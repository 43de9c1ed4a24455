// The fields a handler reads, so that a conversion error can point at the one that failed.
#include "field_reads.hpp"

#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>

namespace vialtra {
namespace {

// Handlers run on the one user-interface thread; a handler that runs inside another (from a
// nested event loop) has its own record for as long as it runs.
FieldReads* current_reads = nullptr;

// A handler reads a field a few times at most; a runaway loop must not grow the record forever.
constexpr std::size_t kMostReads = 4096;

}  // namespace

void scroll_into_view(QWidget& control, const QRect& area) {
  for (QWidget* ancestor = control.parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
    auto* scroll = qobject_cast<QScrollArea*>(ancestor);
    if (scroll == nullptr || scroll->widget() == nullptr) continue;
    const QRect in_content(control.mapTo(scroll->widget(), area.topLeft()), area.size());
    scroll->ensureVisible(in_content.center().x(), in_content.center().y(), in_content.width() / 2 + 8,
                          in_content.height() / 2 + 8);
  }
}

FieldReads::FieldReads() : outer_(current_reads) { current_reads = this; }

FieldReads::~FieldReads() { current_reads = outer_; }

void FieldReads::add(FieldRead read) {
  if (reads_.size() == kMostReads) reads_.pop_front();
  reads_.push_back(std::move(read));
}

const FieldRead* FieldReads::last_holding(std::string_view text) const {
  for (auto read = reads_.rbegin(); read != reads_.rend(); ++read) {
    if (read->text == text && !read->control.isNull()) return &*read;
  }
  return nullptr;
}

void note_field_read(QWidget& control, std::string_view text) {
  if (current_reads != nullptr) current_reads->add({&control, -1, -1, std::string(text)});
}

void note_cell_read(QTableWidget& table, int row, int column, std::string_view text) {
  if (current_reads != nullptr) current_reads->add({&table, row, column, std::string(text)});
}

void focus_field(const FieldRead& read) {
  QWidget* control = read.control;
  if (control == nullptr) return;
  QWidget* window = control->window();
  if (window->isVisible()) {
    window->raise();
    window->activateWindow();
  }
  if (auto* table = qobject_cast<QTableWidget*>(control); table != nullptr && read.row >= 0) {
    QTableWidgetItem* item = table->item(read.row, read.column);
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentCell(read.row, read.column);
    table->scrollToItem(item);
    scroll_into_view(*table, table->visualItemRect(item).translated(table->viewport()->pos()));
    // The cell's editor selects the whole text as it opens.
    if (item != nullptr && (item->flags() & Qt::ItemIsEditable)) table->editItem(item);
    return;
  }
  control->setFocus(Qt::OtherFocusReason);
  if (auto* field = qobject_cast<QLineEdit*>(control)) field->selectAll();
  scroll_into_view(*control, control->rect());
}

}  // namespace vialtra
