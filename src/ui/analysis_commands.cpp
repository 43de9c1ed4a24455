// The commands a calculator window offers on its analysis: export as PDF, print, copy, plot, what-if.
#include "analysis_commands.hpp"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>

#include "analysis_run.hpp"
#include "calculator_window.hpp"
#include "clipboard_data.hpp"
#include "handler_guard.hpp"
#include "plot_panel.hpp"
#include "report_area.hpp"
#include "report_pdf.hpp"
#include "sensitivity_dialog.hpp"
#include "service_volume_dialog.hpp"
#include "window_texts.hpp"

namespace vialtra {
namespace {

// The file kind that the export's save dialog asks for.
const FileFilter kPdfFilter = {QStringLiteral("Documento PDF"), QStringLiteral("*.pdf"), QStringLiteral("pdf"),
                               QStringLiteral("Esporta la relazione in PDF")};

// The report's texts are read as UTF-8, as fromStdString does.
QString text_of(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Out of line: a QPointer reads its object's type, which the header only names.
PlotPanel* AnalysisCommands::plot_panel() const { return plot_panel_; }
SensitivityDialog* AnalysisCommands::sensitivity_dialog() const { return sensitivity_dialog_; }
ServiceVolumeDialog* AnalysisCommands::service_volume_dialog() const { return service_volume_dialog_; }

// The object is parented to the window, so it is destroyed with it. The actions are made in the
// initialiser list through add_action, which uses window_, so window_ must be declared before them
// in the class.
AnalysisCommands::AnalysisCommands(CalculatorWindow& window, Services& services)
    : QObject(&window),
      window_(window),
      services_(services),
      export_pdf_(add_action("Esporta_PDF", QStringLiteral("&Esporta PDF…"), QKeySequence(Qt::CTRL | Qt::Key_E),
                             QStringLiteral("Scrive la relazione dell'ultimo calcolo in un file PDF"))),
      print_(add_action("Stampa", QStringLiteral("S&tampa…"), QKeySequence::Print,
                        QStringLiteral("Stampa la relazione dell'ultimo calcolo, con l'anteprima"))),
      copy_(add_action("Copia_relazione", QStringLiteral("&Copia la relazione"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                       QStringLiteral("Copia la relazione come tabella, per un elaboratore di testi o un foglio "
                                      "di calcolo"))),
      plot_(add_action("Grafico", QStringLiteral("&Grafico"), QKeySequence(Qt::CTRL | Qt::Key_G),
                       QStringLiteral("Mostra il grafico dell'ultimo calcolo accanto alla finestra"))),
      sensitivity_(add_action("Analisi_di_sensitivita", QStringLiteral("Analisi di &sensitività…"), {},
                              QStringLiteral("Ripete il calcolo per ogni valore di un campo in un intervallo"))),
      service_volumes_(add_action("Volumi_di_servizio", QStringLiteral("&Volumi di servizio"), {},
                                  QStringLiteral("La domanda più alta che mantiene ciascun livello di servizio"))) {
  // An empty naming installs the default: the calculator's title as facility and "Stato di fatto"
  // as scenario.
  set_naming({});
  // Plot is a toggle, so it is connected through toggled below rather than triggered.
  plot_->setCheckable(true);
  // The command is enabled only for windows that have service volumes; show_service_volumes checks
  // this again as well.
  service_volumes_->setEnabled(has_service_volumes(window));
  // One helper wires every triggered command through a member-function pointer, running each call
  // inside run_guarded with the services.
  const auto guarded = [this](QAction* action, void (AnalysisCommands::*command)()) {
    connect(action, &QAction::triggered, this,
            [this, command] { run_guarded(services_, [this, command] { (this->*command)(); }); });
  };
  guarded(export_pdf_, &AnalysisCommands::export_pdf);
  guarded(print_, &AnalysisCommands::print);
  guarded(copy_, &AnalysisCommands::copy);
  guarded(sensitivity_, &AnalysisCommands::open_sensitivity);
  guarded(service_volumes_, &AnalysisCommands::show_service_volumes);
  connect(plot_, &QAction::toggled, this,
          [this](bool shown) { run_guarded(services_, [this, shown] { show_plot(shown); }); });
  // After each calculation, its texts, report and key results are kept for the commands.
  connect(&window, &CalculatorWindow::calculated, this, [this] { take_calculation(); });
}

AnalysisCommands::~AnalysisCommands() = default;

QAction* AnalysisCommands::add_action(const char* name, const QString& text, const QKeySequence& keys,
                                      const QString& tip) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(keys);
  action->setToolTip(tip);
  action->setStatusTip(tip);
  window_.addAction(action);  // its keys work from anywhere in the window, in a menu or not
  return action;
}

void AnalysisCommands::set_naming(std::function<AnalysisNames()> naming) {
  if (!naming) {
    naming = [this] { return AnalysisNames{std::string(window_.calculator().title), "Stato di fatto"}; };
  }
  naming_ = std::move(naming);
}

void AnalysisCommands::take_calculation() {
  // Runs while the handler's end unwinds too: nothing here may throw.
  try {
    // A run that did not end drops the earlier calculation, so no command works on an older
    // report. last_failed_ lets document_or_say_why tell a failed run apart from no run.
    last_failed_ = !window_.calculation_ended();
    if (last_failed_) {
      last_.reset();
      return;
    }
    // The report kept within the runner's bound, so a document of any run is the runner's document.
    reports::KeptReport kept;
    kept.append(report_lines(*window_.results()));
    // This is a snapshot: documents are built from it later, not from the live fields, so edits
    // made after calculating do not change what is exported.
    last_ = Calculation{window_texts(window_), kept.lines(), window_.key_results()};
    redraw_plot();
    // An open service-volume dialog follows the new calculation at once; a hidden one is refreshed
    // when shown.
    if (service_volume_dialog_ != nullptr && service_volume_dialog_->isVisible()) service_volume_dialog_->refresh();
  } catch (const std::exception&) {
    // On a failure no half-made calculation is kept. last_failed_ stays false, so the message then
    // says there is no calculation yet.
    last_.reset();
  }
}

std::optional<reports::AnalysisDocument> AnalysisCommands::document() const {
  if (!last_) return std::nullopt;
  // The names are asked for anew on each document, so a changed naming applies to the next
  // command.
  const AnalysisNames names = naming_();
  reports::AnalysisDocument document =
      reports::analysis_document(window_.calculator(), names.facility, names.scenario, last_->texts, last_->lines,
                                 last_->results, reports::today_text());
  reports::add_service_volumes(document);
  return document;
}

std::optional<reports::AnalysisDocument> AnalysisCommands::document_or_say_why() const {
  if (last_) return document();
  services_.message_box(last_failed_
                            ? "L'ultimo calcolo si è interrotto con un errore: correggere i dati e calcolare di nuovo."
                            : "Non c'è ancora un calcolo: premere \"Calcola livello di servizio\".");
  return std::nullopt;
}

void AnalysisCommands::export_pdf() {
  const std::optional<reports::AnalysisDocument> document = document_or_say_why();
  if (!document) return;
  // The facility's name is offered as the file name; an empty answer means the dialog was
  // cancelled.
  const QString file_name = services_.save_file_name(&window_, kPdfFilter, text_of(document->facility));
  if (file_name.isEmpty()) return;
  // The path is converted to the file system's encoding before it is passed on as std::string.
  reports::write_analysis_pdf(QFile::encodeName(file_name).toStdString(), *document);
}

void AnalysisCommands::print() {
  const std::optional<reports::AnalysisDocument> document = document_or_say_why();
  if (!document) return;
  services_.print(&window_, QStringLiteral("Relazione di calcolo - ") + text_of(document->facility),
                  [&document](QPagedPaintDevice& device) { reports::paint_analysis(device, *document); });
}

void AnalysisCommands::copy() {
  const std::optional<reports::AnalysisDocument> document = document_or_say_why();
  if (!document) return;
  // Both HTML and plain text are copied, so the place it is pasted into can take either.
  const reports::ClipboardData data = reports::clipboard_data(document->calculator_key, document->lines);
  services_.copy_to_clipboard(text_of(data.html), text_of(data.text));
}

void AnalysisCommands::redraw_plot() {
  // With no panel yet, or a calculator without a plot, nothing is drawn; show_plot draws when it
  // first opens the panel.
  if (plot_panel_ == nullptr || window_.calculator().plot == nullptr) return;
  // With no kept calculation, the plot is made from empty results.
  plot_panel_->set_plot(window_.calculator().plot(last_ ? last_->results : KeyResults{}));
}

void AnalysisCommands::show_plot(bool shown) {
  if (!shown) {
    if (plot_panel_ != nullptr) plot_panel_->hide();
    return;
  }
  // The panel is made once, on first showing. Closing it unticks the action, whose toggle then
  // hides it through this method.
  if (plot_panel_ == nullptr) {
    plot_panel_ = new PlotPanel(window_, services_);
    connect(plot_panel_, &PlotPanel::closed, plot_, [this] { plot_->setChecked(false); });
  }
  redraw_plot();
  plot_panel_->place_beside_window();
  plot_panel_->show();
  plot_panel_->raise();
  if (plot_->isChecked() != shown) plot_->setChecked(shown);
}

void AnalysisCommands::open_sensitivity() {
  // The dialog is made once and reused, so it keeps its state between openings.
  if (sensitivity_dialog_ == nullptr) sensitivity_dialog_ = new SensitivityDialog(window_, services_);
  sensitivity_dialog_->show();
  sensitivity_dialog_->raise();
  sensitivity_dialog_->activateWindow();
}

void AnalysisCommands::show_service_volumes() {
  if (!has_service_volumes(window_)) return;
  // It is made once, then refreshed on every showing, so it reflects the latest calculation.
  if (service_volume_dialog_ == nullptr) service_volume_dialog_ = new ServiceVolumeDialog(window_);
  service_volume_dialog_->refresh();
  service_volume_dialog_->show();
  service_volume_dialog_->raise();
  service_volume_dialog_->activateWindow();
}

// Export and print go before file_before in File, copy goes into Edit, and plot, sensitivity and
// service volumes go into Analysis.
AnalysisCommands& add_analysis_commands(QMenu& file, QMenu& edit, QMenu& analysis, CalculatorWindow& window,
                                        Services& services, QAction* file_before) {
  // The window owns the commands as their QObject parent, so the returned reference stays valid as
  // long as the window does.
  auto* commands = new AnalysisCommands(window, services);
  file.insertAction(file_before, commands->export_pdf_action());
  file.insertAction(file_before, commands->print_action());
  edit.addAction(commands->copy_action());
  analysis.addAction(commands->plot_action());
  analysis.addAction(commands->sensitivity_action());
  analysis.addAction(commands->service_volumes_action());
  return *commands;
}

}  // namespace vialtra
