// The headless runner of a study: every analysis's report, then the summary table, or the summary as CSV.
#include "study_runner.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "error_text.hpp"
#include "file_error.hpp"
#include "phase_diagram_image.hpp"
#include "report_pdf.hpp"
#include "runner.hpp"
#include "study_file.hpp"
#include "study_summary.hpp"
#include "summary_csv.hpp"
#include "workbook.hpp"

namespace vialtra {
namespace {

using documents::Analysis;
using documents::AnalysisOutcome;
using documents::Study;
using documents::SummaryLayout;

// Turns the arguments after "studio" into a request, opens the study, runs each analysis in the
// study's order and prints its report under a heading, then prints the summary table or the CSV.
// run_study looks for --help first; parse throws UsageError for bad arguments, which run_study
// turns into the usage status. run calls run_one for each analysis, which names the analysis in
// every line it writes to err. When a PDF or workbook is asked for, each analysis's document is
// gathered into one StudyDocument, and write_documents writes it after the summary. Every analysis
// runs even after another fails; any failure turns the exit status into the handler error.
struct StudyRequest {
  std::string file;
  bool csv = false;
  reports::CsvSeparator separator = reports::CsvSeparator::Comma;
  std::optional<std::string> pdf;
  std::optional<std::string> xlsx;
  std::int64_t iteration_limit = kDefaultIterationLimit;

  bool makes_documents() const { return pdf || xlsx; }
};

// Thrown only by parse and caught only in run_study, which prints the message with a pointer to
// --help.
struct UsageError {
  std::string message;
};

void print_usage(std::ostream& out) {
  out << "Uso: vialtra-cli studio F [--csv [--separatore SEP]] [--pdf OUT.pdf] [--xlsx OUT.xlsx]"
         " [--max-iterazioni N]\n\n"
         "Apre il file di studio F, stampa il resoconto di ogni analisi e poi il riepilogo:\n"
         "una riga per struttura, una colonna per scenario, in ogni casella il livello di servizio\n"
         "e la grandezza principale.\n"
         "  --csv\tstampa solo il riepilogo, in CSV\n"
         "  --separatore SEP\tcon --csv: , (senza: la virgola e il punto decimale) oppure ; (il punto e virgola e la\n"
         "\tvirgola decimale, per i fogli di calcolo impostati in italiano)\n"
         "  --pdf OUT.pdf\tscrive lo studio in PDF: il riepilogo e la relazione di calcolo di ogni analisi\n"
         "  --xlsx OUT.xlsx\tscrive la cartella di lavoro: il foglio del riepilogo e un foglio per analisi\n"
         "  --max-iterazioni N\tferma le iterazioni di ogni rotatoria dopo la N-esima (senza: "
      << kDefaultIterationLimit << ")\n";
}

// Options may come in any order around the file. The first argument that does not start with "--"
// is the file; a second such argument is refused, e.g. `F --csv G` throws "argomento non valido:
// G".
StudyRequest parse(std::span<const std::string_view> args) {
  StudyRequest request;
  std::optional<std::string> file;
  bool separator_given = false;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string_view arg = args[index];
    if (arg == "--csv") {
      request.csv = true;
    } else if (arg == "--separatore") {
      // A missing value reads as empty text, so a trailing "--separatore" fails the same check as
      // a wrong value.
      const std::string_view separator = index + 1 < args.size() ? args[++index] : std::string_view();
      if (separator != "," && separator != ";") throw UsageError{"--separatore vuole , oppure ;"};
      request.separator = separator == ";" ? reports::CsvSeparator::Semicolon : reports::CsvSeparator::Comma;
      separator_given = true;
    } else if (arg == "--pdf" || arg == "--xlsx") {
      std::optional<std::string>& output = arg == "--pdf" ? request.pdf : request.xlsx;
      if (index + 1 >= args.size()) throw UsageError{std::string(arg) + " vuole il nome del file da scrivere"};
      // A repeated --pdf or --xlsx is refused rather than letting the later path win.
      if (output) throw UsageError{std::string(arg) + " è dato più di una volta"};
      output = std::string(args[++index]);
    } else if (arg == "--max-iterazioni") {
      const std::string_view count = index + 1 < args.size() ? args[++index] : std::string_view();
      // Parses straight into the request. Any failure throws and the request is discarded, so a
      // half-parsed value never survives. "10x" stops before "x" and fails the end check; "0"
      // parses but is below 1.
      const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), request.iteration_limit);
      if (count.empty() || error != std::errc() || end != count.data() + count.size() || request.iteration_limit < 1) {
        throw UsageError{"--max-iterazioni vuole un numero intero di iterazioni maggiore di 0"};
      }
    } else if (!file && !arg.starts_with("--")) {
      file = std::string(arg);
    } else {
      throw UsageError{"argomento non valido: " + std::string(arg)};
    }
  }
  if (!file) throw UsageError{"manca il file di studio"};
  // Checked after the loop so that --separatore may come before --csv.
  if (separator_given && !request.csv) throw UsageError{"--separatore vale solo con --csv"};
  request.file = *file;
  return request;
}

// "Rotatoria via Roma, Stato di fatto": how stderr names an analysis.
std::string analysis_name(const Analysis& analysis) { return analysis.facility + ", " + analysis.scenario; }

// The runner's messages, each naming the analysis it comes from.
class AnalysisFeedback final : public Feedback {
 public:
  AnalysisFeedback(std::ostream& err, std::string name) : err_(err), name_(std::move(name)) {}
  // Tones have nowhere to go headless, so they are dropped.
  void play(std::span<const Tone>) override {}
  void message_box(const std::string& text) override { err_ << "messaggio (" << name_ << "): " << text << '\n'; }

 private:
  std::ostream& err_;
  std::string name_;
};

// Runs one analysis; its report goes to `report`, its messages and errors to `err`; with `documents`,
// its document is added to them.
AnalysisOutcome run_one(const Analysis& analysis, const StudyRequest& request, ResultReport& report, std::ostream& err,
                        reports::StudyDocument* documents) {
  const std::string name = analysis_name(analysis);
  AnalysisFeedback feedback(err, name);
  IterationLimit limit(request.iteration_limit);
  AnalysisOutcome outcome;
  // With documents, the analysis runs through the document builder, which also fills `report`, and
  // the outcome is read back from the document just appended. Without them it runs directly.
  // Either way each analysis runs once.
  if (documents != nullptr) {
    documents->analyses.push_back(reports::run_analysis_document(analysis, feedback, limit, documents->date, &report));
    outcome = reports::outcome_of(documents->analyses.back());
  } else {
    outcome = documents::run_analysis(analysis, report, feedback, limit);
  }
  // The limit records whether this analysis hit the cap; the warning goes to err, not into the
  // report.
  if (limit.reached()) {
    err << "avviso (" << name << "): iterazioni fermate dopo " << limit.limit()
        << " (--max-iterazioni), come con \"Ferma le iterazioni\"\n";
  }
  if (!outcome.error.empty()) err << "errore (" << name << "): " << outcome.error << '\n';
  return outcome;
}

// Tab-separated. layout.cells[row] holds one entry per scenario column: an index into `outcomes`
// (which run fills in study.analyses order), or none, printed as "-".
void print_table(const Study& study, const SummaryLayout& layout, std::span<const AnalysisOutcome> outcomes,
                 std::ostream& out) {
  out << "=== Riepilogo dello studio \"" << study.name << "\" ===\nStruttura";
  for (const std::string& scenario : layout.scenarios) out << '\t' << scenario;
  out << '\n';
  for (std::size_t row = 0; row < layout.facilities.size(); ++row) {
    out << layout.facilities[row];
    for (const std::optional<std::size_t>& cell : layout.cells[row]) {
      out << '\t' << (cell ? documents::cell_text(outcomes[*cell]) : "-");
    }
    out << '\n';
  }
}

// The study's PDF and workbook, each written whole or not at all; false after an error, said on `err`.
bool write_documents(const StudyRequest& request, const reports::StudyDocument& documents, std::ostream& err) {
  bool written = true;
  // An absent path skips that document. A FileError is reported and makes the result false, but
  // the other document is still attempted; other exceptions propagate.
  const auto write = [&](const std::optional<std::string>& path, const auto& writer) {
    if (!path) return;
    try {
      writer(*path);
    } catch (const FileError& error) {
      err << "errore: " << error_box_text(error.what()) << '\n';
      written = false;
    }
  };
  // Constructed before both writers and destroyed after them, so it spans the PDF and the workbook
  // alike.
  const OffscreenGuiApplication drawing_surface;
  write(request.pdf, [&](const std::string& path) { reports::write_study_pdf(path, documents); });
  write(request.xlsx, [&](const std::string& path) { reports::write_study_workbook(path, documents); });
  return written;
}

int run(const StudyRequest& request, std::ostream& out, std::ostream& err) {
  Study study;
  try {
    // A DocumentError ends the run before any analysis runs; nothing is printed to `out`.
    study = documents::open_study(request.file);
  } catch (const documents::DocumentError& error) {
    err << "errore: " << error_box_text(error.what()) << '\n';
    return kRunnerHandlerError;
  }
  std::vector<AnalysisOutcome> outcomes;
  outcomes.reserve(study.analyses.size());
  // The date text is taken once, so every analysis document and the study share it.
  reports::StudyDocument documents{study, reports::today_text(), {}};
  // Null when no document is asked for, which sends run_one down the direct path.
  reports::StudyDocument* kept = request.makes_documents() ? &documents : nullptr;
  for (const Analysis& analysis : study.analyses) {
    // With --csv the report is thrown away, so only the summary reaches `out`; messages and errors
    // still reach err.
    if (request.csv) {
      DiscardedReport report;
      outcomes.push_back(run_one(analysis, request, report, err, kept));
      continue;
    }
    MemoryReport report;
    outcomes.push_back(run_one(analysis, request, report, err, kept));
    // The heading names the facility, the scenario and the calculator's command, e.g. "===
    // Rotatoria via Roma | Stato di fatto | rotatoria ===".
    out << "=== " << analysis.facility << " | " << analysis.scenario << " | "
        << documents::calculator_of(analysis).command << " ===\n";
    for (const std::string& line : report.lines()) out << line << '\n';
    out << '\n';
  }
  const SummaryLayout layout = documents::summary_layout(study);
  if (request.csv) {
    out << reports::summary_csv(layout, outcomes, request.separator);
  } else {
    print_table(study, layout, outcomes, out);
  }
  // Documents are written only after the summary is printed; a write failure returns the same
  // status that an analysis error would.
  if (request.makes_documents() && !write_documents(request, documents, err)) return kRunnerHandlerError;
  // Any analysis that ended in an error gives the handler error, even though its report and the
  // summary were printed.
  for (const AnalysisOutcome& outcome : outcomes) {
    if (!outcome.error.empty()) return kRunnerHandlerError;
  }
  return kRunnerOk;
}

}  // namespace

int run_study(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // --help anywhere wins over every other argument, even as another option's value (e.g. "--pdf
  // --help").
  for (std::string_view arg : args) {
    if (arg == "--help") {
      print_usage(out);
      return kRunnerOk;
    }
  }
  StudyRequest request;
  try {
    request = parse(args);
  } catch (const UsageError& problem) {
    err << "vialtra-cli: " << problem.message << "\n(vialtra-cli studio --help spiega le opzioni)\n";
    return kRunnerUsageError;
  }
  return run(request, out, err);
}

}  // namespace vialtra
