// The two-lane extra-urban road window.
#pragma once

#include "calculator_window.hpp"

namespace vialtra {

class TStradeExtraurbaneSecondarie final : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit TStradeExtraurbaneSecondarie(Services& services, QWidget* parent = nullptr);
};

}  // namespace vialtra
