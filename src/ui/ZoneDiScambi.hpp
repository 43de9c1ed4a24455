// The weaving zone window: the six type pictures, the flows and geometry, and the report.
#pragma once

#include <QWidget>

#include "services.hpp"

class QLineEdit;
class QPlainTextEdit;

namespace vialtra {

class TZoneDiScambio final : public QWidget {
  Q_OBJECT

 public:
  explicit TZoneDiScambio(Services& services, QWidget* parent = nullptr);

  /// Clears the report, reads the fields, computes and appends the report.
  void CalcolaClick();
  /// A lane count below 1 becomes "1", with a message.
  void corsie_TXTChange();
  /// An emptied speed or length field becomes "0".
  void VFL_TXTChange(QLineEdit& sender);

  QPlainTextEdit* results() const { return results_; }

 private:
  void build_type_pictures();
  void build_inputs();
  void wire_handlers();
  QLineEdit* field(const char* name) const;

  Services& services_;
  QPlainTextEdit* results_ = nullptr;
};

}  // namespace vialtra
