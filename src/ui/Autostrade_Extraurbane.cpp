// The basic motorway segment window.
#include "Autostrade_Extraurbane.hpp"

#include "motorway.hpp"

namespace vialtra {

TAutostradeExtraurbane::TAutostradeExtraurbane(Services& services, QWidget* parent)
    : CalculatorWindow(motorway::kCalculator, services, parent) {
  setObjectName(QStringLiteral("TAutostradeExtraurbane"));
}

}  // namespace vialtra
