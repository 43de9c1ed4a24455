// A picture drawn from an SVG resource that the program can replace at run time.
#pragma once

#include <QString>
#include <QWidget>

namespace vialtra {

/// Registers the windows' pictures (entry, exit and plain carriageway; weaving types): the facilities' pictures.
void register_window_pictures();

/// A picture parsed when it is first drawn, not when it is created: the windows nobody has
/// opened cost no parsing at start-up. A drawing is parsed once and shared by every picture
/// that shows it.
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
  QString resource_;
};

}  // namespace vialtra
