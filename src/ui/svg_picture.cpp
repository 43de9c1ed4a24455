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

void draw_svg_fitted(QPainter& painter, QSvgRenderer& renderer, const QRectF& box) {
  QRectF picture = box;
  const QSizeF natural = renderer.defaultSize();
  if (!natural.isEmpty()) {
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    picture = QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  }
  renderer.render(&painter, picture);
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
  draw_svg_fitted(painter, *renderer_, rect());
}

}  // namespace vialtra
