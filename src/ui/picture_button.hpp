// A picture that acts as a button: drawn from SVG, with an optional caption along its bottom edge.
// It takes the focus (Tab, arrows), shows it with a gold frame and runs on Enter or Space.
#pragma once

#include <QColor>
#include <QString>

#include "svg_picture.hpp"

namespace vialtra {

class PictureButton : public SvgPicture {
  Q_OBJECT

 public:
  PictureButton(const QString& svg_resource, QWidget* parent);

  /// A one-line caption centred along the bottom edge (margins 5 left and right, 2 below).
  void set_caption(const QString& caption, QColor colour, int pixel_size);
  QString caption() const { return caption_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString caption_;
  QColor caption_colour_{Qt::white};
  int caption_pixels_ = 14;
};

}  // namespace vialtra
