// A box drawn as a coloured outline around the controls it holds.
#include "outline_box.hpp"

#include <QPainter>

namespace vialtra {

OutlineBox::OutlineBox(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

void OutlineBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(colour_, 1));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vialtra
