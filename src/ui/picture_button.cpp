// A picture that acts as a button: drawn from SVG, with an optional caption along its bottom edge.
#include "picture_button.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "accessible_picture_button.hpp"
#include "arrow_focus.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

const QColor kFocusFrame{0xFF, 0xD7, 0x00};
constexpr qreal kFocusFrameWidth = 3;
constexpr qreal kFocusFrameRadius = 14;  // the pictures' own corners: 14 of 200, 8 of 42

// The gold of the pointer-over glow, as a frame just inside the picture's rounded edge.
void paint_focus_frame(QWidget& button) {
  QPainter painter(&button);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kFocusFrame, kFocusFrameWidth));
  const qreal inset = kFocusFrameWidth / 2;
  const qreal radius = std::min(kFocusFrameRadius, std::min(button.width(), button.height()) / 5.0);
  painter.drawRoundedRect(QRectF(button.rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

}  // namespace

PictureButton::PictureButton(const QString& svg_resource, QWidget* parent) : SvgPicture(svg_resource, parent) {
  setCursor(Qt::PointingHandCursor);
  // A click takes the focus too, so a cell being edited keeps its text before the command reads it.
  setFocusPolicy(Qt::StrongFocus);
  install_picture_button_accessibility();
}

void PictureButton::set_caption(const QString& caption, QColor colour, int pixel_size) {
  caption_ = caption;
  caption_colour_ = colour;
  caption_pixels_ = pixel_size;
  update();
}

void PictureButton::paintEvent(QPaintEvent* event) {
  SvgPicture::paintEvent(event);
  if (hasFocus()) paint_focus_frame(*this);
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

void PictureButton::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) emit clicked();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (QWidget* neighbour = neighbour_towards(*this, static_cast<Qt::Key>(event->key()))) {
        neighbour->setFocus(Qt::TabFocusReason);
      }
      return;
    default: SvgPicture::keyPressEvent(event);
  }
}

}  // namespace vialtra
