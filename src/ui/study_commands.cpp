// The study window's commands on the whole study: its documents, printing, and cases imported from CSV.
#include "study_commands.hpp"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "batch.hpp"
#include "calculators.hpp"
#include "chunk_source.hpp"
#include "controls.hpp"
#include "csv_reader.hpp"
#include "handler_guard.hpp"
#include "qt_text.hpp"
#include "report_pdf.hpp"
#include "services.hpp"
#include "study_document.hpp"
#include "study_summary.hpp"
#include "summary_csv.hpp"
#include "window_menu_bar.hpp"
#include "workbook.hpp"

namespace vialtra {

// These exact texts are offered by export_summary_csv and compared back against the answer. Any
// answer other than the semicolon text writes with commas.
const char* const kCommaChoice = "Virgola (,) e punto decimale";
const char* const kSemicolonChoice = "Punto e virgola (;) e virgola decimale, per i fogli di calcolo in italiano";

namespace {

const FileFilter kPdfFilter = {QStringLiteral("Documento PDF"), QStringLiteral("*.pdf"), QStringLiteral("pdf"),
                               QStringLiteral("Esporta lo studio in PDF")};
const FileFilter kWorkbookFilter = {QStringLiteral("Foglio di calcolo"), QStringLiteral("*.xlsx"),
                                    QStringLiteral("xlsx"), QStringLiteral("Esporta lo studio come foglio di calcolo")};
const FileFilter kSummaryCsvFilter = {QStringLiteral("Valori separati (CSV)"), QStringLiteral("*.csv"),
                                      QStringLiteral("csv"), QStringLiteral("Esporta il riepilogo in CSV")};
const FileFilter kCasesFilter = {QStringLiteral("Casi in CSV"), QStringLiteral("*.csv"), QStringLiteral("csv"),
                                 QStringLiteral("Importa casi da CSV")};

/// The most refused rows the import's message lists one by one; the others are counted.
constexpr std::size_t kListedProblems = 20;

/// Every analysis run for its document, dated today, as the runner's `studio` runs them.
reports::StudyDocument documents_of(const documents::Study& study) {
  // Runs every analysis of the study, dated with today's text. Each command calls this anew, so
  // what is written or printed matches the study at that moment.
  return reports::run_study_document(study, reports::today_text());
}

/// The name of a row's facility: its "Struttura" cell, else "<calculator title> <row>".
std::string facility_of(const whatif::CaseColumns& columns, const whatif::CsvRecord& record,
                        const Calculator& calculator) {
  // The facility column is optional, and a cell that is blank after trimming falls back to the
  // default. For example, a calculator titled "Rotatoria" at row 7 yields "Rotatoria 7".
  if (columns.facility) {
    const QString cell = QString::fromStdString(record.cells[*columns.facility]).trimmed();
    if (!cell.isEmpty()) return cell.toStdString();
  }
  return std::string(calculator.title) + " " + std::to_string(record.row);
}

/// The row's scenario: its "Scenario" cell, else the one chosen.
std::string scenario_of(const whatif::CaseColumns& columns, const whatif::CsvRecord& record,
                        const std::string& chosen) {
  // Same rule as the facility: a non-blank "Scenario" cell wins over the scenario chosen in the
  // dialog.
  if (columns.scenario) {
    const QString cell = QString::fromStdString(record.cells[*columns.scenario]).trimmed();
    if (!cell.isEmpty()) return cell.toStdString();
  }
  return chosen;
}

/// "Importate 3 analisi da casi.csv." and, when rows were refused, each with its row and reason.
std::string import_message(std::size_t added, const QString& file_name, const std::vector<std::string>& problems) {
  // Only the file's own name is shown, without its folder.
  std::string text =
      "Importate " + std::to_string(added) + " analisi da " + QFileInfo(file_name).fileName().toStdString() + ".";
  if (problems.empty()) return text;
  text += "\nRighe non importate (" + std::to_string(problems.size()) + "):";
  // At most kListedProblems rows are listed. With 23 refused rows, 20 are listed, then "… e altre
  // 3 righe.".
  for (std::size_t at = 0; at < problems.size() && at < kListedProblems; ++at) text += "\n" + problems[at];
  if (problems.size() > kListedProblems) {
    text += "\n… e altre " + std::to_string(problems.size() - kListedProblems) + " righe.";
  }
  return text;
}

}  // namespace

// The window is the QObject parent, so these commands live and die with it. Each action created
// below is also owned by the window.
StudyCommands::StudyCommands(QWidget& window, WindowMenuBar& bar, StudyDocument& document, Services& services)
    : QObject(&window), window_(window), document_(document), services_(services) {
  struct Command {
    const char* name;
    const char* text;
    const char* accessible;
    QKeySequence key;
    void (StudyCommands::*run)();
    FileGroup group;
  };
  const Command commands[] = {
      // clang-format off
      {"Importa_casi", "&Importa casi da CSV…", "Importa casi da CSV: un'analisi per riga",
       {}, &StudyCommands::import_cases, FileGroup::Open},
      {"Esporta_PDF", "&Esporta PDF…", "Esporta lo studio in PDF",
       QKeySequence(Qt::CTRL | Qt::Key_E), &StudyCommands::export_pdf, FileGroup::Output},
      {"Esporta_foglio", "Esporta &foglio di calcolo…", "Esporta lo studio come foglio di calcolo",
       {}, &StudyCommands::export_workbook, FileGroup::Output},
      {"Esporta_CSV", "Esporta riepilogo CS&V…", "Esporta il riepilogo dello studio in CSV",
       {}, &StudyCommands::export_summary_csv, FileGroup::Output},
      {"Stampa", "Stam&pa…", "Stampa lo studio",
       QKeySequence(QKeySequence::Print), &StudyCommands::print, FileGroup::Output},
      // clang-format on
  };
  // Each command becomes a QAction with its shortcut and status tip, and is placed in the given
  // group of the File menu.
  for (const Command& command : commands) {
    auto* action = new QAction(QString::fromUtf8(command.text), &window);
    action->setObjectName(QString::fromLatin1(command.name));
    action->setShortcut(command.key);
    action->setStatusTip(QString::fromUtf8(command.accessible));
    action->setToolTip(QString::fromUtf8(command.accessible));
    // The member pointer is copied into the lambda by value, because `commands` is a local array
    // that is gone once the constructor returns.
    const auto run = command.run;
    // connected through connect_guarded with services_, rather than a plain connect, so an
    // exception thrown by a command goes to the guard instead of escaping the slot.
    connect_guarded(action, &QAction::triggered, this, services_, [this, run] { (this->*run)(); });
    bar.add_to_file(command.group, action);
  }
}

// Every export and print checks this first. An empty study gets a message box, and the command
// ends before any file dialog opens.
bool StudyCommands::has_analyses() {
  if (!document_.model().study().analyses.empty()) return true;
  services_.message_box("Lo studio non ha analisi: non c'è nulla da esportare o da stampare.");
  return false;
}

void StudyCommands::export_pdf() {
  if (!has_analyses()) return;
  const documents::Study& study = document_.model().study();
  // The study's name is proposed as the file name. An empty answer means the user cancelled, and
  // nothing is written.
  const QString file_name = services_.save_file_name(&window_, kPdfFilter, qt_text(study.name));
  if (file_name.isEmpty()) return;
  // local_path hands the writer the name in the file system's byte encoding.
  reports::write_study_pdf(local_path(file_name), documents_of(study));
}

void StudyCommands::export_workbook() {
  if (!has_analyses()) return;
  const documents::Study& study = document_.model().study();
  const QString file_name = services_.save_file_name(&window_, kWorkbookFilter, qt_text(study.name));
  if (file_name.isEmpty()) return;
  reports::write_study_workbook(local_path(file_name), documents_of(study));
}

void StudyCommands::export_summary_csv() {
  if (!has_analyses()) return;
  // The separator is asked before the file name, so cancelling either question ends the command
  // without writing.
  const std::optional<QString> separator =
      services_.ask_item(&window_, QStringLiteral("Esporta riepilogo CSV"), QStringLiteral("Separatore:"),
                         {QString::fromUtf8(kCommaChoice), QString::fromUtf8(kSemicolonChoice)}, false);
  if (!separator) return;
  const documents::Study& study = document_.model().study();
  const QString file_name = services_.save_file_name(&window_, kSummaryCsvFilter, qt_text(study.name));
  if (file_name.isEmpty()) return;
  // Compared against the exact semicolon text. Every other answer, which here can only be the
  // comma choice, gives Comma.
  const reports::CsvSeparator chosen = *separator == QString::fromUtf8(kSemicolonChoice)
                                           ? reports::CsvSeparator::Semicolon
                                           : reports::CsvSeparator::Comma;
  // The CSV is built from the summary layout and a fresh run of the analyses, not from
  // documents_of.
  reports::write_summary_csv(local_path(file_name), documents::summary_layout(study), documents::run_analyses(study),
                             chosen);
}

void StudyCommands::print() {
  if (!has_analyses()) return;
  // The painter captures `documents` by reference. It stays alive until services_.print returns,
  // and that is the span in which the painter is handed over.
  const reports::StudyDocument documents = documents_of(document_.model().study());
  services_.print(&window_, QStringLiteral("Studio - ") + qt_text(documents.study.name),
                  [&documents](QPagedPaintDevice& device) { reports::paint_study(device, documents); });
}

// The steps run in order: calculator, file, scenario, header row, and then, only for ';' files,
// the decimal mark. Cancelling any question ends the import with the study untouched.
void StudyCommands::import_cases() {
  const QString title = QStringLiteral("Importa casi da CSV");
  QStringList calculators;
  for (const RegisteredCalculator& registered : registered_calculators()) {
    calculators << qt_text(registered.calculator->title);
  }
  const std::optional<QString> chosen =
      services_.ask_item(&window_, title, QStringLiteral("Calcolatore:"), calculators, false);
  if (!chosen) return;
  // The list was built from registered_calculators in the same order, so the index of the chosen
  // title is also that calculator's index. A negative index means the answer matched no title.
  const qsizetype which = calculators.indexOf(*chosen);
  if (which < 0) return;
  const Calculator& calculator = *registered_calculators()[static_cast<std::size_t>(which)].calculator;
  const QString file_name = services_.open_file_name(&window_, kCasesFilter);
  if (file_name.isEmpty()) return;

  StudyModel& model = document_.model();
  QStringList scenarios;
  // The scenarios offered are the model's column headers. The question is editable, so the user
  // may also type a new scenario name.
  for (int column = 0; column < model.columnCount(); ++column) {
    scenarios << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  const std::optional<QString> scenario =
      services_.ask_item(&window_, title, QStringLiteral("Scenario:"), scenarios, true);
  if (!scenario) return;
  const std::string chosen_scenario = checked_name(*scenario, "dello scenario");

  FileChunks chunks(local_path(file_name));
  whatif::CsvReader reader(chunks, std::nullopt);
  whatif::CsvRecord record;
  // The first record must be the header row. An empty file throws instead of importing nothing.
  if (!reader.next(record)) throw whatif::CsvError("il file dei casi è vuoto: manca la riga dei nomi delle colonne");
  // Maps the header names to the calculator's fields, along with the optional facility and
  // scenario columns.
  const whatif::CaseColumns columns = whatif::case_columns(calculator, record.cells);
  bool decimal_comma = false;
  // The reader was given no separator and reports the one it found. Only a ';' file can use a
  // decimal comma, so only then is the decimal mark asked.
  if (reader.separator() == ';') {
    const QString comma = QStringLiteral("Virgola decimale (3,5)");
    const std::optional<QString> numbers = services_.ask_item(&window_, title, QStringLiteral("Numeri:"),
                                                              {comma, QStringLiteral("Punto decimale (3.5)")}, false);
    if (!numbers) return;
    decimal_comma = *numbers == comma;
  }

  // The rows read first, then added in one edit: the table is reset once however many rows come.
  std::vector<documents::Analysis> analyses;
  // Parallel to `analyses`: rows_of_analyses[i] is the CSV row of analyses[i]. This lets a refusal
  // by the model be reported with its row.
  std::vector<std::int64_t> rows_of_analyses;
  std::vector<std::pair<std::int64_t, std::string>> problems;  // row, reason
  while (reader.next(record)) {
    // A fresh table for each row, so no value carries over from the previous case.
    TextTable texts(calculator.controls);
    // Returns an empty text when every cell was put in its field, otherwise the reason the row is
    // refused.
    std::string problem = whatif::put_case(columns, record.cells, decimal_comma, texts);
    if (problem.empty()) {
      documents::Analysis analysis = documents::make_analysis(calculator, facility_of(columns, record, calculator),
                                                              scenario_of(columns, record, chosen_scenario), texts);
      // A row whose calculation ends in an error is refused with it, as the runner's batch counts it.
      problem = documents::summary_outcome(analysis).error;
      if (problem.empty()) {
        analyses.push_back(std::move(analysis));
        rows_of_analyses.push_back(record.row);
      }
    }
    // A row refused while reading, or by its calculation, is recorded with its row number.
    if (!problem.empty()) problems.emplace_back(record.row, std::move(problem));
  }
  // The loop below reads one text per analysis, in the same order, where an empty text means the
  // analysis was added.
  const std::vector<std::string> refusals = model.add_analyses(std::move(analyses));
  std::size_t added = 0;
  for (std::size_t at = 0; at < refusals.size(); ++at) {
    if (refusals[at].empty()) {
      ++added;
    } else {
      // The same index `at` picks the refused analysis's CSV row.
      problems.emplace_back(rows_of_analyses[at], refusals[at]);
    }
  }
  // Model refusals were appended after the read problems, so sorting by row puts them in file
  // order. For example, rows 9 (read) and 4 (model) are listed as 4, then 9.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const auto& one, const auto& other) { return one.first < other.first; });
  std::vector<std::string> listed;
  listed.reserve(problems.size());
  // Each problem reads like "riga 4: " followed by its reason.
  for (const auto& [row, reason] : problems) listed.push_back("riga " + std::to_string(row) + ": " + reason);
  // One message reports the count added and the refused rows, even when no row was added.
  services_.message_box(import_message(added, file_name, listed));
}

}  // namespace vialtra
