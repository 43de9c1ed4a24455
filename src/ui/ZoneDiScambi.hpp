// The weaving zone window: the six type pictures, the flows and geometry, and the report.
#pragma once

#include "calculator_window.hpp"

namespace vialtra {

class TZoneDiScambio final : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit TZoneDiScambio(Services& services, QWidget* parent = nullptr);

  /// A lane count below 1 becomes "1", with a message.
  void corsie_TXTChange();
  /// An emptied speed or length field becomes "0".
  void VFL_TXTChange(QLineEdit& sender);

 protected:
  void controls_built() override;
};

}  // namespace vialtra
