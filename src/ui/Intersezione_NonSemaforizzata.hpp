// The two-way stop-controlled intersection window: twelve movements and the movement-numbering picture.
#pragma once

#include <QWidget>

#include "services.hpp"

class QPlainTextEdit;
class QPushButton;

namespace vialtra {

class TIntersezioneNonSemaforizzata final : public QWidget {
  Q_OBJECT

 public:
  explicit TIntersezioneNonSemaforizzata(Services& services, QWidget* parent = nullptr);

  /// The calculate handler: reads the fields, checks the lane counts, computes and
  /// appends both report tables below whatever the memo holds.
  void CalcolaClick();

  QPlainTextEdit* results() const { return results_; }

 private:
  int add_movement_grid(QWidget& panel);
  int add_settings(QWidget& panel, int top);

  Services& services_;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* results_ = nullptr;
};

}  // namespace vialtra
