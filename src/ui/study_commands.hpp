// The study window's commands on the whole study: its documents, printing, and cases imported from CSV.
#pragma once

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QWidget;

namespace vialtra {

class Services;
class StudyDocument;
class WindowMenuBar;

/// The study's documents, made by the same functions as the runner's `studio F --pdf --xlsx --csv`, each
/// written through the one file writer (a failed write goes to the error box and leaves no file):
/// - "Esporta PDF…" (Ctrl+E): the summary table, then one section per analysis.
/// - "Esporta foglio di calcolo…": the workbook, the summary sheet and one sheet per analysis.
/// - "Esporta riepilogo CSV…": the summary, with the separator asked for (the runner's `--separatore`).
/// - "Stampa…" (Ctrl+P): the PDF's pages through the services' print, with its preview.
/// - "Importa casi da CSV…": one analysis per row of a cases file, read as the runner's `--casi` reads it.
/// An empty study has nothing to export: a message box says so and nothing is written.
class StudyCommands final : public QObject {
  Q_OBJECT

 public:
  /// Adds the commands to the File menu of the window's bar.
  StudyCommands(QWidget& window, WindowMenuBar& bar, StudyDocument& document, Services& services);

  void export_pdf();
  void export_workbook();
  void export_summary_csv();
  void print();
  void import_cases();

 private:
  bool has_analyses();

  QWidget& window_;
  StudyDocument& document_;
  Services& services_;
};

/// The choices of the summary CSV's separator, as the runner's `--separatore` , and ;.
extern const char* const kCommaChoice;
extern const char* const kSemicolonChoice;

}  // namespace vialtra
