// The basic motorway segment window.
#pragma once

#include "calculator_window.hpp"

namespace vialtra {

class TAutostradeExtraurbane final : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit TAutostradeExtraurbane(Services& services, QWidget* parent = nullptr);
};

}  // namespace vialtra
