// The commands a calculator window offers on its analysis: export as PDF, print, copy, plot, what-if.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

#include "analysis_document.hpp"
#include "controls.hpp"

class QAction;
class QMenu;

namespace vialtra {

class CalculatorWindow;
class PlotPanel;
class SensitivityDialog;
class ServiceVolumeDialog;
class Services;

/// The facility and the scenario a window's documents are headed with.
struct AnalysisNames {
  std::string facility;
  std::string scenario;
};

/// The commands of one calculator window, each an action that a menu can hold (all of them also
/// act from the window's keyboard):
/// - "Esporta PDF…" (Ctrl+E): the calculation report of the last calculation as a PDF, written
///   through the one file writer where the services' dialog says; a failed write goes to the error box.
/// - "Stampa…" (Ctrl+P): the same pages through the services' print, with its preview.
/// - "Copia la relazione" (Ctrl+Shift+C): the report as a table (HTML and tab-separated text).
/// - "Grafico" (Ctrl+G, checked while shown): the plot of the last calculation in a panel beside the
///   window, drawn again after every calculation, saved as PNG or SVG from the panel.
/// - "Analisi di sensitività…": see SensitivityDialog.
/// - "Volumi di servizio": see ServiceVolumeDialog; kept up to date after every calculation while shown.
/// The documents show the texts, report and results of the last calculation that ended, as the
/// runner shows those of its run; before one, or after a calculation that an error ended, a message
/// box says what to do and nothing is written.
class AnalysisCommands final : public QObject {
  Q_OBJECT

 public:
  AnalysisCommands(CalculatorWindow& window, Services& services);
  ~AnalysisCommands() override;

  /// Names the documents; by default the calculator's title and "Stato di fatto", as the runner does.
  void set_naming(std::function<AnalysisNames()> naming);

  QAction* export_pdf_action() const { return export_pdf_; }
  QAction* print_action() const { return print_; }
  QAction* copy_action() const { return copy_; }
  QAction* plot_action() const { return plot_; }
  QAction* sensitivity_action() const { return sensitivity_; }
  QAction* service_volumes_action() const { return service_volumes_; }

  /// The document of the last calculation, dated today; none before a calculation ended.
  std::optional<reports::AnalysisDocument> document() const;

  void export_pdf();
  void print();
  void copy();
  void show_plot(bool shown);
  void open_sensitivity();
  void show_service_volumes();

  /// The panels, once first opened; null before.
  PlotPanel* plot_panel() const;
  SensitivityDialog* sensitivity_dialog() const;
  ServiceVolumeDialog* service_volume_dialog() const;

 private:
  struct Calculation {
    TextTable texts;
    ReportLines lines;
    KeyResults results;
  };
  QAction* add_action(const char* name, const QString& text, const QKeySequence& keys, const QString& tip);
  void take_calculation();
  /// The document, or a message box saying why there is none.
  std::optional<reports::AnalysisDocument> document_or_say_why() const;
  void redraw_plot();

  CalculatorWindow& window_;
  Services& services_;
  std::function<AnalysisNames()> naming_;
  std::optional<Calculation> last_;
  bool last_failed_ = false;
  QAction* export_pdf_;
  QAction* print_;
  QAction* copy_;
  QAction* plot_;
  QAction* sensitivity_;
  QAction* service_volumes_;
  QPointer<PlotPanel> plot_panel_;
  QPointer<SensitivityDialog> sensitivity_dialog_;
  QPointer<ServiceVolumeDialog> service_volume_dialog_;
};

/// @brief Gives the window its analysis commands and puts them in its menus: "Esporta PDF…" and
/// "Stampa…" in File (before `file_before`, or at its end), "Copia la relazione" in Modifica,
/// "Grafico", "Analisi di sensitività…" and "Volumi di servizio" in Analisi. The commands live as
/// long as the window.
AnalysisCommands& add_analysis_commands(QMenu& file, QMenu& edit, QMenu& analysis, CalculatorWindow& window,
                                        Services& services, QAction* file_before = nullptr);

}  // namespace vialtra
