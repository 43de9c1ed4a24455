// "Analisi di sensitività": one field of a calculator window over a range, its rows and a plot of one figure.
#pragma once

#include <QWidget>

#include <memory>

#include "sensitivity_table.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vialtra {

class CalculatorWindow;
class PlotView;
class Services;
class SensitivityModel;

/// A dialog over the window: pick a field (a text field of the calculator) and a range FROM, TO,
/// STEP, and "Calcola" (or Enter) runs the calculator from the window's texts with the field set to
/// each value (whatif::sensitivity_table, the runner's --varia path), shows one row per value with
/// the result columns, and plots the chosen figure against the field over its grade bands. A range
/// that cannot be run is said in Italian under the fields, naming what is wrong, and the last rows
/// stay. Escape closes it.
class SensitivityDialog final : public QWidget {
  Q_OBJECT

 public:
  SensitivityDialog(CalculatorWindow& window, Services& services);
  ~SensitivityDialog() override;

  /// Chooses the field by its control name and proposes a range around its text in the window.
  void choose_field(const QString& name);
  void set_range(const QString& from, const QString& to, const QString& step);
  /// Chooses the plotted figure by its caption ("Densità [autovetture/km/corsia]"); false when none has it.
  bool choose_figure(const QString& caption);
  /// Runs the range; false when it was refused (the message says why).
  bool run();

  const whatif::SensitivityTable& rows() const { return table_; }
  QString message() const;
  PlotView* plot_view() const { return plot_; }
  QTableView* table_view() const { return view_; }

 private:
  void propose_range();
  void draw_plot();
  QString field_caption() const;

  CalculatorWindow& window_;
  QComboBox* field_;
  QLineEdit* from_;
  QLineEdit* to_;
  QLineEdit* step_;
  QPushButton* run_;
  QComboBox* figure_;
  QLabel* message_;
  PlotView* plot_;
  QTableView* view_;
  SensitivityModel* model_;
  std::vector<whatif::PlottedFigure> figures_;
  whatif::SensitivityTable table_;
  QString run_field_;  ///< the caption of the field the rows vary
};

}  // namespace vialtra
