// The signalized intersection's texts read from and written into the editor's widgets.
#pragma once

#include <array>
#include <functional>

#include "intersection.hpp"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace vialtra {

/// The editor's controls seen as the intersection model. Selecting a lane
/// configuration changes the combo box, which runs its change handler.
/// The controls are asked for at each use: the editor builds them when first needed.
class WidgetIntersection final : public signal::Intersection {
 public:
  struct Controls {
    QTableWidget* movements = nullptr;                       ///< Tabella_Dati
    QTableWidget* phases = nullptr;                          ///< Tabella_Fasi
    std::array<QLineEdit*, signal::kTimingFields> timing{};  ///< in TimingField order
    QLineEdit* name = nullptr;                               ///< NomeRete_TXT
    std::array<QComboBox*, 4> lanes{};                       ///< in Approach order
  };

  explicit WidgetIntersection(std::function<const Controls&()> controls) : controls_(std::move(controls)) {}

  std::string movement_cell(int row, int column) const override;
  void set_movement_cell(int row, int column, std::string_view text) override;
  std::string phase_cell(int row, int column) const override;
  void set_phase_cell(int row, int column, std::string_view text) override;
  std::string timing(signal::TimingField field) const override;
  void set_timing(signal::TimingField field, std::string_view text) override;
  std::string name() const override;
  void set_name(std::string_view text) override;
  int lane_configuration(signal::Approach approach) const override;
  void set_lane_configuration(signal::Approach approach, int position) override;

 private:
  std::function<const Controls&()> controls_;
};

}  // namespace vialtra
