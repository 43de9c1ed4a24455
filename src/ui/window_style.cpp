// The look every window shares: dark background, white captions, centred on the screen.
#include "window_style.hpp"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace vialtra {

void apply_application_style(QApplication& application) {
  // A palette rather than a style sheet: style sheets slow every window's start.
  QPalette palette = application.palette();
  palette.setColor(QPalette::Window, kWindowBackground);
  palette.setColor(QPalette::WindowText, Qt::white);
  application.setPalette(palette);
}

void place_window(QWidget& window, QSize client_size) {
  window.setFixedSize(client_size);
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  QRect frame(QPoint(0, 0), client_size);
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

QFont pixel_font(int pixel_size, bool bold) {
  QFont font;
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

}  // namespace vialtra
