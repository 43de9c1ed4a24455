// The common frame of the road-segment calculators: inputs on the left, report on the right.
#pragma once

#include <QWidget>

#include "calculator.hpp"
#include "services.hpp"

class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace vialtra {

class CalculatorWindow : public QWidget {
  Q_OBJECT

 public:
  /// Builds the scrolling input panel `Scroll_sinistro` from the calculator's
  /// controls, the button `Calcola` and the results area `Risultati_TXT`.
  CalculatorWindow(const Calculator& calculator, Services& services, QWidget* parent = nullptr);

  /// The calculate handler: reads the fields, computes and writes the report.
  void CalcolaClick();

  QPlainTextEdit* results() const { return results_; }
  QWidget* panel() const { return panel_; }

 protected:
  Services& services() const { return services_; }

 private:
  const Calculator& calculator_;
  Services& services_;
  QScrollArea* scroll_ = nullptr;
  QWidget* panel_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* results_ = nullptr;
};

}  // namespace vialtra
