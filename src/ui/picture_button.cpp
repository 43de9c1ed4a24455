// A picture that acts as a button: drawn from SVG, with an optional caption along its bottom edge.
#include "picture_button.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "window_style.hpp"

namespace vialtra {

PictureButton::PictureButton(const QString& svg_resource, QWidget* parent) : SvgPicture(svg_resource, parent) {
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::set_caption(const QString& caption, QColor colour, int pixel_size) {
  caption_ = caption;
  caption_colour_ = colour;
  caption_pixels_ = pixel_size;
  update();
}

void PictureButton::paintEvent(QPaintEvent* event) {
  SvgPicture::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(caption_colour_);
  painter.setFont(pixel_font(caption_pixels_));
  const QRect caption_box(5, 0, width() - 10, height() - 2);
  painter.drawText(caption_box, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, caption_);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace vialtra
