// A calculation's plot on screen: drawn at the widget's size, saved as PNG or SVG.
#pragma once

#include <QWidget>

#include "plot.hpp"

class QAction;

namespace vialtra {

class Services;

/// Shows a plot description, drawn again at the widget's size on every paint (so at the screen's
/// scale, and after every resize). "Salva il grafico..." (Ctrl+S, or the context menu, which the
/// menu key opens too) asks the services for a file and writes the plot as SVG when its name ends
/// in ".svg", as PNG at the screen's scale otherwise, through the file writer; an error that
/// ends the save shows in the error box.
class PlotView final : public QWidget {
  Q_OBJECT

 public:
  explicit PlotView(Services& services, QWidget* parent = nullptr);

  void set_plot(plot::Plot plot);
  const plot::Plot& plot() const { return plot_; }
  QAction* save_action() const { return save_action_; }

  /// Asks for a file and writes the plot there at the widget's size; cancelling does nothing.
  void save();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Services& services_;
  plot::Plot plot_;
  QAction* save_action_;
};

}  // namespace vialtra
