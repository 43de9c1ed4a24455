// The roundabout window: origin-destination flows and widths laid over the roundabout's picture.
#pragma once

#include "calculator_window.hpp"

class QCheckBox;

namespace vialtra {

/// Its calculate handler clears the memo, unticks the stop box, reads the fields, writes the
/// report and iterates the total capacity, letting events through once per iteration, until
/// they settle, the stop box is ticked or the window is closed.
class TRotatorie final : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit TRotatorie(Services& services, QWidget* parent = nullptr);

  QCheckBox* stop_box() const;

 protected:
  std::unique_ptr<IterationControl> hold_on_iterations() override;
  void controls_built() override;

 private:
  QCheckBox* stop_box_ = nullptr;
};

}  // namespace vialtra
