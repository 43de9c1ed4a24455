// The results window of the phasing command: the phasing and verification report and the phase diagram.
#pragma once

#include <QImage>
#include <QWidget>

#include "phasing.hpp"
#include "services.hpp"

class QMenu;
class QPlainTextEdit;

namespace vialtra {

/// Shows a bitmap at its own size from the top left; the bitmap is drawn elsewhere.
class DiagramImage final : public QWidget {
 public:
  explicit DiagramImage(QWidget* parent);
  const QImage& bitmap() const;
  void set_bitmap(QImage bitmap);
  /// A white bitmap of `size` until the first drawing, made only when it is shown or saved.
  void set_blank(QSize size);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  mutable QImage bitmap_;
  mutable QSize blank_size_;  ///< of the white bitmap still to make; empty once there is one
};

class TFasaturaSemaforo final : public QWidget {
  Q_OBJECT

 public:
  /// A window of its parent's (the editor), so that it takes clicks while the editor is modal.
  TFasaturaSemaforo(Services& services, signal::Intersection& model, QWidget* parent);
  ~TFasaturaSemaforo() override;

  /// The phasing command on the model, its diagram drawn at the image's current size; then
  /// shows the window. An error ends it before the window shows, what was done staying done.
  void run_phasing_command();

  // The command's three operations, in its order, each as its stage returns; the stage's
  // report lines show by then.
  /// Keeps the lane groups and the timing (the memo holds the phasing report).
  void FasaSemaforo(const signal::PhasingDesign& design);
  /// Shows the diagram, drawn on a bitmap of its size.
  void DisegnaFasi(const signal::PhaseDiagram& diagram);
  /// Keeps the verification's key results (the memo ends with the verification block).
  void VerificaSemaforo(const KeyResults& key_results);

  /// Saves the image's bitmap, as PNG unless the chosen name's extension names another format
  /// (before any run, the white bitmap).
  void Salva_FasiClick();
  /// Saves the memo's lines, as they are now, as a text file with CR LF line ends.
  void Salva_RisultatiClick();

  /// The last design, as FasaSemaforo kept it.
  const signal::PhasingDesign& design() const { return design_; }
  /// The last verification's key results, as VerificaSemaforo kept them.
  const KeyResults& key_results() const { return key_results_; }

 private:
  void build_popup_menus();

  Services& services_;
  signal::Intersection& model_;
  QPlainTextEdit* results_ = nullptr;
  DiagramImage* image_ = nullptr;
  QMenu* results_menu_ = nullptr;
  QMenu* diagram_menu_ = nullptr;
  signal::PhasingDesign design_;
  KeyResults key_results_;
};

}  // namespace vialtra
