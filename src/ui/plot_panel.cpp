// The plot of a calculator window's last calculation, in a panel beside the window.
#include "plot_panel.hpp"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "plot_view.hpp"
#include "window_keys.hpp"

namespace vialtra {

// Qt::Tool, with the calculator window as parent, makes the panel a separate tool window over it.
// The focus proxy passes the panel's focus to the plot, and the first size is the view's size
// hint.
PlotPanel::PlotPanel(QWidget& window, Services& services)
    : QWidget(&window, Qt::Tool), window_(window), view_(new PlotView(services, this)) {
  setObjectName(QStringLiteral("Pannello_Grafico"));
  setWindowTitle(QStringLiteral("Grafico - ") + window.windowTitle());
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
  close_on_escape(*this);
  resize(view_->sizeHint());
}

void PlotPanel::set_plot(plot::Plot plot) { view_->set_plot(std::move(plot)); }

// Tries the right side first, 8 pixels off, and switches to the left only where the left fits.
// E.g. frame 100..899, width 400, screen right 1279: the right gives x 908, ending at 1308; the
// left would be -308, so x stays 908 and the clamp brings it to 879.
void PlotPanel::place_beside_window() {
  const QRect frame = window_.frameGeometry();
  const QScreen* screen = window_.screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(frame.topRight(), size());
  constexpr int kGap = 8;
  QPoint at(frame.right() + 1 + kGap, frame.top());
  if (at.x() + width() > room.right() && frame.left() - kGap - width() >= room.left()) {
    at.setX(frame.left() - kGap - width());
  }
  // The max keeps the clamp's bounds in order when the panel is wider or taller than the room,
  // pinning it to the left or top edge.
  at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
  at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
  move(at);
}

// closed is emitted after the base handling, on each close event the panel receives.
void PlotPanel::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace vialtra
