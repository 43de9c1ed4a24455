// A picture drawn from an SVG resource that the program can replace at run time.
#include "svg_picture.hpp"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include "facility_pictures.hpp"

namespace vialtra {
namespace {

// The parsed drawing of a resource, made on first use and kept while the application runs.
QSvgRenderer& parsed_drawing(const QString& resource) {
  // The drawings belong to the application object, so that none outlives it.
  static QPointer<QObject> owner;
  static QHash<QString, QSvgRenderer*> drawings;
  if (owner.isNull()) {
    drawings.clear();
    owner = new QObject(QCoreApplication::instance());
  }
  QSvgRenderer*& drawing = drawings[resource];
  // The facilities' pictures are registered before any picture loads, whichever window comes first.
  if (drawing == nullptr) drawing = new QSvgRenderer(facility_picture(resource), owner);
  return *drawing;
}

}  // namespace

void register_window_pictures() { register_facility_pictures(); }

SvgPicture::SvgPicture(const QString& svg_resource, QWidget* parent) : QWidget(parent), resource_(svg_resource) {}

void SvgPicture::set_picture(const QString& svg_resource) {
  resource_ = svg_resource;
  update();
}

void SvgPicture::paintEvent(QPaintEvent*) {
  QSvgRenderer& drawing = parsed_drawing(resource_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Keep the drawing's proportions, centred.
  QRectF picture = rect();
  const QSizeF natural = drawing.defaultSize();
  if (!natural.isEmpty()) {
    const QSizeF fitted = natural.scaled(picture.size(), Qt::KeepAspectRatio);
    picture = QRectF(picture.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  }
  drawing.render(&painter, picture);
}

}  // namespace vialtra
