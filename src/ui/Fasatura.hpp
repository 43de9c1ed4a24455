// The results window of the phasing command: the phasing and verification report and the phase diagram.
#pragma once

#include <QImage>
#include <QWidget>

#include "phase_timing.hpp"
#include "services.hpp"

class QMenu;
class QPlainTextEdit;

namespace vialtra {

class TIntersezioneSemaforizzata;

/// Shows a bitmap at its own size from the top left; the bitmap is drawn elsewhere.
class DiagramImage final : public QWidget {
 public:
  explicit DiagramImage(QWidget* parent);
  const QImage& bitmap() const { return bitmap_; }
  void set_bitmap(QImage bitmap);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage bitmap_;
};

class TFasaturaSemaforo final : public QWidget {
  Q_OBJECT

 public:
  /// A window of the editor's own, so that it takes clicks while the editor is modal.
  TFasaturaSemaforo(Services& services, TIntersezioneSemaforizzata& editor);
  ~TFasaturaSemaforo() override;

  /// Lane groups, saturation flows and timing from the editor's model; replaces the memo
  /// with the phasing report. A conversion error leaves the memo as it was.
  void FasaSemaforo();
  /// Draws the diagram of the last timing on a bitmap of the image's current size.
  void DisegnaFasi();
  /// Appends the verification of the last timing to the memo.
  void VerificaSemaforo();

  /// Saves the image's bitmap, as PNG unless the chosen name's extension names another format
  /// (before any run, the white bitmap).
  void Salva_FasiClick();
  /// Saves the memo's lines, as they are now, as a text file with CR LF line ends.
  void Salva_RisultatiClick();

  /// The last design, as FasaSemaforo left it.
  const signal::PhasingDesign& design() const { return design_; }

 private:
  void build_popup_menus();

  Services& services_;
  TIntersezioneSemaforizzata& editor_;
  QPlainTextEdit* results_ = nullptr;
  DiagramImage* image_ = nullptr;
  QMenu* results_menu_ = nullptr;
  QMenu* diagram_menu_ = nullptr;
  signal::PhasingDesign design_;
};

}  // namespace vialtra
