// The service volumes of a calculator window: the largest demand that keeps each grade, as a table.
#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace vialtra {

class CalculatorWindow;

/// A dialog over the window that shows, for the window's texts as they stand, the largest demand
/// that keeps each grade A–E (the roundabout's flow classes), found by whatif::service_volumes: the
/// demand, the current demand and grade, then the table the runner's --volumi-di-servizio prints.
/// What cannot be found (flows all zero, a field that is not a number) is said in its place.
/// Escape closes it.
class ServiceVolumeDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit ServiceVolumeDialog(CalculatorWindow& window);

  /// Finds the volumes again from the window's texts.
  void refresh();

  QTableWidget* table() const { return table_; }
  /// The line above the table: the current demand and grade, or why there is no table.
  QString status_text() const;

 private:
  CalculatorWindow& window_;
  QLabel* demand_;
  QLabel* status_;
  QTableWidget* table_;
};

/// @brief Whether the window's calculator has a demand whose service volumes can be sought.
bool has_service_volumes(const CalculatorWindow& window);

}  // namespace vialtra
