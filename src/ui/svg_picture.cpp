// A picture drawn from an SVG resource that the program can replace at run time.
#include "svg_picture.hpp"

#include <QPainter>
#include <QSvgRenderer>

#include "facility_pictures.hpp"

namespace vialtra {

void register_window_pictures() { register_facility_pictures(); }

// The facilities' pictures are registered before any picture loads, whichever window comes first.
SvgPicture::SvgPicture(const QString& svg_resource, QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(facility_picture(svg_resource), this)), resource_(svg_resource) {}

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
