// The main menu: eight picture buttons that open the calculators and the about box.
#pragma once

#include <QWidget>

#include <functional>

#include "services.hpp"
#include "windows.hpp"

namespace vialtra {

class PictureButton;
class WindowMenuBar;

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

  /// The menu bar above the picture grid.
  WindowMenuBar* menu_bar() const { return menu_bar_; }
  /// Asked before the program ends, when the menu closes: false keeps it running.
  void set_quit_guard(std::function<bool()> may_quit) { may_quit_ = std::move(may_quit); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  PictureButton* add_picture(const char* name, const QString& svg, const QString& caption, int row, int column);
  /// The menu chime, then the window opens modally.
  void open_calculator(QWidget* window);

  Services& services_;
  const Windows& windows_;
  QWidget* grid_ = nullptr;
  WindowMenuBar* menu_bar_ = nullptr;
  std::function<bool()> may_quit_;
};

}  // namespace vialtra
