// The about box: name, logo and version of the program.
#pragma once

#include <QWidget>

namespace vialtra {

class TInformazioni final : public QWidget {
  Q_OBJECT

 public:
  explicit TInformazioni(QWidget* parent = nullptr);

  /// Closes (hides) the about box.
  void Annulla_BTNClick();
};

}  // namespace vialtra
