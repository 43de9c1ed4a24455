// A picture drawn from an SVG resource that the program can replace at run time.
#include "svg_picture.hpp"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in the ui library's resources; a static library must register them itself.
static void register_ui_pictures() { Q_INIT_RESOURCE(ui_pictures); }

namespace vialtra {

void register_window_pictures() {
  static const bool registered = (register_ui_pictures(), true);
  (void)registered;
}

SvgPicture::SvgPicture(const QString& svg_resource, QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(svg_resource, this)), resource_(svg_resource) {}

void SvgPicture::set_picture(const QString& svg_resource) {
  resource_ = svg_resource;
  renderer_->load(svg_resource);
  update();
}

void SvgPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Keep the drawing's proportions, centred.
  QRectF picture = rect();
  const QSizeF natural = renderer_->defaultSize();
  if (!natural.isEmpty()) {
    const QSizeF fitted = natural.scaled(picture.size(), Qt::KeepAspectRatio);
    picture = QRectF(picture.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  }
  renderer_->render(&painter, picture);
}

}  // namespace vialtra
