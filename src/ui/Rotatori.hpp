// The roundabout window: origin-destination flows and widths laid over the roundabout's picture.
#pragma once

#include <QWidget>

#include "services.hpp"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace vialtra {

class TRotatorie final : public QWidget {
  Q_OBJECT

 public:
  explicit TRotatorie(Services& services, QWidget* parent = nullptr);

  /// The calculate handler: clears the memo, unticks the stop box, reads the fields,
  /// writes the report and iterates the total capacity, letting events through once per
  /// iteration, until they settle, the stop box is ticked or the window is closed. The
  /// button stays disabled until the handler has ended, however it ends.
  void CalcolaClick();

  QPlainTextEdit* console() const { return console_; }
  QCheckBox* stop_box() const { return stop_box_; }
  QPushButton* calculate_button() const { return calculate_; }

 private:
  void add_picture_and_fields(QWidget& panel);
  void add_controls_below(QWidget& panel);

  Services& services_;
  QCheckBox* stop_box_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* console_ = nullptr;
};

}  // namespace vialtra
