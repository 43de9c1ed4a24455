// The plot of a calculator window's last calculation, in a panel beside the window.
#pragma once

#include <QWidget>

#include "plot.hpp"

namespace vialtra {

class PlotView;
class Services;

/// A tool window over its calculator window, placed beside it (right of it, or left where the screen
/// has no room), holding the plot; Escape closes it. Its plot is saved as PNG or SVG by the view's
/// "Salva il grafico..." (Ctrl+S in the plot, or its context menu).
class PlotPanel final : public QWidget {
  Q_OBJECT

 public:
  PlotPanel(QWidget& window, Services& services);

  void set_plot(plot::Plot plot);
  PlotView* view() const { return view_; }
  /// Moves the panel beside its window, on the same screen.
  void place_beside_window();

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget& window_;
  PlotView* view_;
};

}  // namespace vialtra
