// The two-way stop-controlled intersection window: twelve movements and the movement-numbering picture.
#pragma once

#include "calculator_window.hpp"

namespace vialtra {

/// Its calculate handler appends both report tables below whatever the results area holds.
class TIntersezioneNonSemaforizzata final : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit TIntersezioneNonSemaforizzata(Services& services, QWidget* parent = nullptr);
};

}  // namespace vialtra
