// The ramp junction window: three ramp positions with their pictures, the carriageway and the report.
#pragma once

#include "calculator_window.hpp"

namespace vialtra {

class TRampe final : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit TRampe(Services& services, QWidget* parent = nullptr);

  /// A lane count below 2 becomes "2", with a message.
  void corsie_TXTChange();
  /// An emptied speed or upstream-flow field becomes "0".
  void VFL_TXTChange(QLineEdit& sender);
  /// The subject ramp's picture follows its kind.
  void Rampa_E_ingressoChange();
  /// The upstream ramp's picture follows its kind; its box shows only where there is a ramp.
  void Rampa_M_ingressoChange();
  /// The downstream ramp's picture follows its kind; its box shows only where there is a ramp.
  void Rampa_V_ingressoChange();

 protected:
  void controls_built() override;

 private:
  void wire_handlers();
  /// Shows at a position the picture of its selected kind, and its box unless there is no ramp.
  void show_position_kind(char position);
};

}  // namespace vialtra
