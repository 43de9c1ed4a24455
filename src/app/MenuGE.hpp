// The main menu: eight picture buttons that open the calculators and the about box.
#pragma once

#include <QWidget>

#include "services.hpp"
#include "windows.hpp"

namespace vialtra {

class PictureButton;

class TMenuGEN final : public QWidget {
  Q_OBJECT

 public:
  /// Creating the menu forces the number settings (FormCreate) before any other window exists.
  TMenuGEN(Services& services, const Windows& windows);

  void AutostradeExtraurbane_IMGClick();
  void StradeExtraurbaneSecondarie_IMGClick();
  void Rampe_IMGClick();
  void ZoneDiScambio_IMGClick();
  void IntersezioneNonSemaforizzata_IMGClick();
  void IntersezioneSemaforizzata_IMGClick();
  void Rotatorie_IMGClick();
  void informazioni_IMGClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  PictureButton* add_picture(const char* name, const QString& svg, const QString& caption, int row, int column);
  /// The menu chime, then the window opens modally.
  void open_calculator(QWidget* window);

  Services& services_;
  const Windows& windows_;
};

}  // namespace vialtra
