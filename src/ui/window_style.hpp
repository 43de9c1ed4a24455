// The look every window shares: dark background, white captions, centred on the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

class QWidget;
class QApplication;

namespace vialtra {

inline const QColor kWindowBackground{0x1A, 0x1A, 0x1A};
inline const QColor kOliveGreen{0x7B, 0x99, 0x05};

/// Sets the application palette: dark window background and white captions;
/// input fields and text areas keep the platform's light look.
void apply_application_style(QApplication& application);

/// Fixes a window's client area and centres it on its screen.
void place_window(QWidget& window, QSize client_size);

/// Gives a window whose content scrolls its client area as its size, and centres it on its
/// screen; it may be made smaller, and larger by no more than a scroll bar.
void place_scrolling_window(QWidget& window, QSize client_size);

/// Gives a window whose content scrolls when it is smaller, and takes more room when it is larger,
/// the size it opens at, and centres it on its screen; it may be made smaller down to a few
/// hundred pixels, and larger without bound.
void place_resizable_window(QWidget& window, QSize size);

/// Makes a scrolling window no larger than the room its screen leaves (taskbars and window frame
/// taken off), adds a scroll bar's width where only one side has to scroll, and moves the window
/// back onto that room; called as it shows, when its screen is known.
void fit_on_screen(QWidget& window, QSize client_size);

/// A font of the given pixel size (the sizes of the layouts are in pixels).
QFont pixel_font(int pixel_size, bool bold = false);

}  // namespace vialtra
