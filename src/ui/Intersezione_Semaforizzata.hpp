// The signalized-intersection editor: movements, phases, timing, lane configurations and the file commands.
#pragma once

#include <QWidget>

#include <functional>

#include "intersection.hpp"
#include "intersection_widgets.hpp"
#include "services.hpp"

class QComboBox;
class QScrollArea;
class QTableWidget;

namespace vialtra {

class WindowMenuBar;

class TIntersezioneSemaforizzata final : public QWidget {
  Q_OBJECT

 public:
  explicit TIntersezioneSemaforizzata(Services& services, QWidget* parent = nullptr);
  ~TIntersezioneSemaforizzata() override;

  /// The intersection the editor holds, read and written through its controls.
  signal::Intersection& model();

  /// The window the examples button shows (created after the editor).
  void set_phase_examples(QWidget* window) { phase_examples_ = window; }
  /// What the phasing button runs: the command of the results window (created last of all).
  void set_phasing_command(std::function<void()> command) { phasing_command_ = std::move(command); }

  void NuovaRete_IMGClick();
  void ApriRete_IMGClick();
  void SalvaRete_IMGClick();
  void Esempi_Fasi_IMGClick();
  void FasaSemaforo_IMGClick();
  void VideoGuide_IMGClick();

  void corsie_ovestChange();
  void corsie_estChange();
  void corsie_nordChange();
  void corsie_sudChange();

  /// The menu bar above the editor's client area.
  WindowMenuBar* menu_bar() const { return menu_bar_; }

 signals:
  /// The phasing command ran (to its end or to an error).
  void phasing_ran();
  /// "Apri rete" read the whole file, or "Salva rete" wrote it.
  void intersection_file_opened(const QString& path);
  void intersection_file_saved(const QString& path);

 protected:
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;

 private:
  /// Builds the client area's controls; they wait for the editor's first show or first use.
  void build_controls();
  /// The controls the model reads and writes, built first if they are not yet.
  const WidgetIntersection::Controls& controls();
  void build_picture(QWidget& content);
  void build_tables(QWidget& content);
  void build_fields(QWidget& content);
  void build_buttons(QWidget& content);
  QComboBox* lane_box(signal::Approach approach) const;
  /// The client area with the menu bar above it.
  QSize window_size() const;
  /// Shows or hides the approach's two lane lines after its selected item.
  void show_lane_lines(signal::Approach approach);

  Services& services_;
  QScrollArea* scroll_ = nullptr;
  QWidget* picture_ = nullptr;
  QTableWidget* movements_ = nullptr;
  QTableWidget* phases_ = nullptr;
  QWidget* phase_examples_ = nullptr;
  std::function<void()> phasing_command_;
  WindowMenuBar* menu_bar_ = nullptr;
  WidgetIntersection::Controls controls_;
  bool described_ = false;  ///< tooltips and accessible names set (at the first show)
  WidgetIntersection model_;
};

}  // namespace vialtra
