// A picture drawn from an SVG resource that the program can replace at run time.
#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace vialtra {

/// Registers the windows' pictures (entry, exit and plain carriageway; weaving types): the facilities' pictures.
void register_window_pictures();

class SvgPicture : public QWidget {
  Q_OBJECT

 public:
  SvgPicture(const QString& svg_resource, QWidget* parent);

  /// Replaces the picture; the widget keeps its place.
  void set_picture(const QString& svg_resource);
  /// The resource the picture is drawn from.
  QString picture() const { return resource_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer* renderer_;
  QString resource_;
};

}  // namespace vialtra
