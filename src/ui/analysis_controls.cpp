// A calculator window's controls seen as an analysis: their texts read and put back by the
// control names of the runner, the same for the six calculators and the intersection editor.
#include "analysis_controls.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "Intersezione_Semaforizzata.hpp"
#include "calculator_window.hpp"
#include "calculators.hpp"
#include "control_form.hpp"
#include "intersection_file.hpp"
#include "qt_text.hpp"
#include "report_area.hpp"
#include "signalized.hpp"
#include "study_document.hpp"
#include "text_file.hpp"

namespace vialtra {
namespace {

std::vector<documents::ControlText> texts_of(const Calculator& calculator, const ControlTexts& texts) {
  std::vector<documents::ControlText> all;
  all.reserve(calculator.controls.size());
  for (const ControlSpec& declared : calculator.controls)
    all.push_back({std::string(declared.name), texts.text(declared.name)});
  return all;
}

class CalculatorControls final : public AnalysisControls {
 public:
  explicit CalculatorControls(CalculatorWindow& window) : window_(window) {}

  const Calculator& calculator() const override { return window_.calculator(); }

  std::vector<documents::ControlText> texts() const override {
    return texts_of(calculator(), WidgetTexts(*window_.client_area()));
  }

  void put(const documents::Analysis& analysis) override {
    QWidget& client = *window_.client_area();
    WidgetTexts texts(client);
    for (const documents::ControlText& control : analysis.controls) {
      if (auto* field = client.findChild<QLineEdit*>(qt_text(control.name))) {
        // A line edit is found by the control's name and set with its signals blocked, so its
        // text-change handlers do not run and the report is left as the runner's; other controls
        // go through WidgetTexts with no blocker here, so handlers their change triggers still
        // run.
        const QSignalBlocker no_change_handler(field);
        field->setText(qt_text(control.text));
      } else {
        // Names that match no line edit, such as a choice, land here; the loop follows the
        // analysis's order, not the calculator's.
        texts.set_text(control.name, control.text);
      }
    }
  }

  // The results area is emptied, not rewritten, because its report belongs to the texts just
  // replaced.
  void clear_results() override { ReportArea(*window_.results()).clear(); }

  QWidget& controls_widget() override { return *window_.client_area(); }

 private:
  CalculatorWindow& window_;
};

class EditorControls final : public AnalysisControls {
 public:
  explicit EditorControls(TIntersezioneSemaforizzata& editor) : editor_(editor) {}

  const Calculator& calculator() const override { return signalized::kCalculator; }

  std::vector<documents::ControlText> texts() const override {
    // The editor keeps its values in a model, not in widgets, so they are copied into a table
    // built on the phasing's declared controls and then read back in declared order by texts_of.
    TextTable texts(signalized::controls());
    signalized::copy_texts(editor_.model(), texts);
    return texts_of(calculator(), texts);
  }

  void put(const documents::Analysis& analysis) override {
    // This reverses texts(): analysis texts go into a fresh table, then from the table into the
    // editor's model.
    TextTable texts(signalized::controls());
    documents::put_texts(analysis, texts);
    signalized::put_texts(texts, editor_.model());
  }

  // The phasing's results are a window of their own, which keeps its last run.
  void clear_results() override {}

  QWidget& controls_widget() override { return editor_; }

  bool is_own_file(const QString& path) const override {
    // The match is "." plus the extension, ignoring case, so a path ending in the extension's
    // upper-case form is still the editor's own file.
    return path.endsWith(QStringLiteral(".") + qt_text(signal::kFileExtension), Qt::CaseInsensitive);
  }

  documents::Analysis read_own_file(const QString& path) const override {
    // Read whole into memory first: a file that stops early changes nothing.
    signal::MemoryIntersection read;
    // The file is parsed into a separate in-memory intersection, not the editor's model, so a read
    // that throws leaves the editor untouched and the error reaches the caller.
    signal::read_intersection(read_text_file(local_path(path)), read);
    TextTable texts(signalized::controls());
    signalized::copy_texts(read, texts);
    // The file holds neither a facility nor a scenario, so the calculator's title and the first
    // scenario name stand in.
    return documents::make_analysis(calculator(), calculator().title, documents::kFirstScenario, texts);
  }

  void write_own_file(const QString& path) const override {
    write_text_file(local_path(path), signal::intersection_lines(editor_.model()));
  }

 private:
  TIntersezioneSemaforizzata& editor_;
};

}  // namespace

std::unique_ptr<AnalysisControls> calculator_controls(CalculatorWindow& window) {
  return std::make_unique<CalculatorControls>(window);
}

std::unique_ptr<AnalysisControls> editor_controls(TIntersezioneSemaforizzata& editor) {
  return std::make_unique<EditorControls>(editor);
}

documents::Analysis analysis_of(const Calculator& calculator, std::string_view facility, std::string_view scenario,
                                std::vector<documents::ControlText> texts) {
  const std::string_view key = key_of(calculator);
  // An empty key means the calculator is not registered: this throws a DocumentError naming its
  // command instead of returning an analysis with no key.
  if (key.empty())
    throw documents::DocumentError("il calcolatore " + std::string(calculator.command) + " non è registrato.");
  return {std::string(facility), std::string(scenario), std::string(key), std::move(texts)};
}

documents::Analysis initial_analysis(const Calculator& calculator, std::string_view facility,
                                     std::string_view scenario) {
  // The texts are those of a table built from the declared controls alone, so no window is needed.
  return documents::make_analysis(calculator, facility, scenario, TextTable(calculator.controls));
}

}  // namespace vialtra
