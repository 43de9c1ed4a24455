// A box drawn as a coloured outline around the controls it holds.
#pragma once

#include <QColor>
#include <QWidget>

namespace vialtra {

/// The yellow-green of the ramp windows' input boxes.
inline const QColor kYellowGreen{0x9A, 0xCD, 0x32};

class OutlineBox : public QWidget {
  Q_OBJECT

 public:
  OutlineBox(QColor colour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace vialtra
