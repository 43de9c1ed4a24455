// Arrow keys between controls laid out side by side: the nearest one in the arrow's direction.
#include "arrow_focus.hpp"

#include <QWidget>

#include <cstdlib>
#include <limits>

namespace vialtra {
namespace {

QPoint direction_of(Qt::Key arrow) {
  switch (arrow) {
    case Qt::Key_Left: return {-1, 0};
    case Qt::Key_Right: return {1, 0};
    case Qt::Key_Up: return {0, -1};
    case Qt::Key_Down: return {0, 1};
    default: return {0, 0};
  }
}

bool takes_focus(const QWidget& widget) {
  return widget.isVisibleTo(widget.parentWidget()) && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus);
}

}  // namespace

QWidget* neighbour_towards(const QWidget& from, Qt::Key arrow) {
  const QPoint direction = direction_of(arrow);
  if (direction.isNull() || from.parentWidget() == nullptr) return nullptr;
  QWidget* nearest = nullptr;
  int nearest_score = std::numeric_limits<int>::max();
  for (QWidget* sibling : from.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (sibling == &from || sibling->metaObject() != from.metaObject() || !takes_focus(*sibling)) continue;
    const QPoint offset = sibling->geometry().center() - from.geometry().center();
    const int along = offset.x() * direction.x() + offset.y() * direction.y();
    const int across = std::abs(offset.x() * direction.y() - offset.y() * direction.x());
    if (along <= 0) continue;
    // A control straight ahead beats a nearer one off to the side.
    const int score = along + 2 * across;
    if (score < nearest_score) {
      nearest = sibling;
      nearest_score = score;
    }
  }
  return nearest;
}

}  // namespace vialtra
