// Arrow keys between controls laid out side by side: the nearest one in the arrow's direction.
#pragma once

#include <Qt>

class QWidget;

namespace vialtra {

/// @brief The sibling of the same class that the arrow points at: the nearest focusable one
/// whose centre lies that way, aligned ones first. Null at the edge (the arrows do not wrap).
QWidget* neighbour_towards(const QWidget& from, Qt::Key arrow);

}  // namespace vialtra
