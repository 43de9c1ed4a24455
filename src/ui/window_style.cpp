// The look every window shares: dark background, white captions, centred on the screen.
#include "window_style.hpp"

#include "icons_when_drawn.hpp"

#include <QApplication>
#include <QMargins>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vialtra {
namespace {

// Before the window manager has framed a window once, its frame is not known: room for a title
// bar and borders.
constexpr QMargins kFrameAllowance{8, 40, 8, 8};
constexpr QSize kSmallestScrollingWindow{320, 240};

void centre_on_screen(QWidget& window, QSize size) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

int scroll_bar_width(const QWidget& window) {
  return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
}

}  // namespace

void apply_application_style(QApplication& application) {
  QApplication::setStyle(new IconsWhenDrawnStyle);
  // A palette rather than a style sheet: style sheets slow every window's start.
  QPalette palette = application.palette();
  palette.setColor(QPalette::Window, kWindowBackground);
  palette.setColor(QPalette::WindowText, Qt::white);
  application.setPalette(palette);
}

void place_window(QWidget& window, QSize client_size) {
  window.setFixedSize(client_size);
  centre_on_screen(window, client_size);
}

void place_scrolling_window(QWidget& window, QSize client_size) {
  window.setMinimumSize(kSmallestScrollingWindow.boundedTo(client_size));
  // Room for a scroll bar beside the content when the other side scrolls (see fit_on_screen).
  const int bar = scroll_bar_width(window);
  window.setMaximumSize(client_size.grownBy(QMargins(0, 0, bar, bar)));
  window.resize(client_size);
  centre_on_screen(window, client_size);
}

void place_resizable_window(QWidget& window, QSize size) {
  window.setMinimumSize(kSmallestScrollingWindow.boundedTo(size));
  window.resize(size);
  centre_on_screen(window, size);
}

void fit_on_screen(QWidget& window, QSize client_size) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  QMargins frame = window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
  // A window made but not yet framed takes and gives the position of its client area, not its frame's.
  const bool not_framed_yet = window.windowHandle() != nullptr && frame.isNull();
  if (frame.isNull()) frame = kFrameAllowance;
  const QPoint client_offset = not_framed_yet ? QPoint(frame.left(), frame.top()) : QPoint();
  const QSize free = room.size().shrunkBy(frame);
  QSize fitting = window.size().boundedTo(free);
  // Where one side scrolls, its scroll bar takes room from the other: that side grows by the bar
  // when the screen has the room, so that it need not scroll too.
  const int bar = scroll_bar_width(window);
  if (fitting.height() < client_size.height() && fitting.width() >= client_size.width()) {
    fitting.setWidth(std::min(client_size.width() + bar, free.width()));
  }
  if (fitting.width() < client_size.width() && fitting.height() >= client_size.height()) {
    fitting.setHeight(std::min(client_size.height() + bar, free.height()));
  }
  fitting = fitting.expandedTo(window.minimumSize());
  if (fitting != window.size()) window.resize(fitting);
  const QRect framed(window.pos() - client_offset, fitting.grownBy(frame));  // a window's position is its frame's
  if (!room.contains(framed)) {
    QRect centred = framed;
    centred.moveCenter(room.center());
    centred.moveTop(std::max(centred.top(), room.top()));  // the title bar stays reachable
    window.move(centred.topLeft() + client_offset);
  }
}

QFont pixel_font(int pixel_size, bool bold) {
  QFont font;
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

}  // namespace vialtra
