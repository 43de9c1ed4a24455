// The common frame of the road-segment calculators: inputs on the left, report on the right.
#pragma once

#include <QWidget>

#include <functional>

#include "calculator.hpp"
#include "services.hpp"

class QPlainTextEdit;
class QPushButton;

namespace vialtra {

/// Adds a window's own controls (combo boxes, radio groups) to the input panel below the
/// field rows that start at `top`; returns the y below them.
using PanelExtension = std::function<int(QWidget& panel, int top)>;

class CalculatorWindow : public QWidget {
  Q_OBJECT

 public:
  /// Builds the scrolling input panel `Scroll_sinistro` from the calculator's
  /// controls, the button `Calcola` and the results area `Risultati_TXT`.
  CalculatorWindow(const Calculator& calculator, Services& services, QWidget* parent = nullptr,
                   const PanelExtension& extend_panel = {});

  /// The calculate handler: reads the fields, computes and writes the report.
  void CalcolaClick();

  QPlainTextEdit* results() const { return results_; }
  QWidget* panel() const { return panel_; }

 protected:
  Services& services() const { return services_; }

 private:
  const Calculator& calculator_;
  Services& services_;
  QWidget* panel_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* results_ = nullptr;
};

}  // namespace vialtra
