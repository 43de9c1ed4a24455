// The headless runner of a study: every analysis's report, then the summary table, or the summary as CSV.
#include "study_runner.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "error_text.hpp"
#include "number_text.hpp"
#include "rounding.hpp"
#include "runner.hpp"
#include "study_file.hpp"
#include "study_summary.hpp"

namespace vialtra {
namespace {

using documents::Analysis;
using documents::AnalysisOutcome;
using documents::Study;
using documents::SummaryLayout;

struct StudyRequest {
  std::string file;
  bool csv = false;
  std::int64_t iteration_limit = kDefaultIterationLimit;
};

struct UsageError {
  std::string message;
};

void print_usage(std::ostream& out) {
  out << "Uso: vialtra-cli studio F [--csv] [--max-iterazioni N]\n\n"
         "Apre il file di studio F, stampa il resoconto di ogni analisi e poi il riepilogo:\n"
         "una riga per struttura, una colonna per scenario, in ogni casella il livello di servizio\n"
         "e la grandezza principale.\n"
         "  --csv\tstampa solo il riepilogo, in CSV\n"
         "  --max-iterazioni N\tferma le iterazioni di ogni rotatoria dopo la N-esima (senza: "
      << kDefaultIterationLimit << ")\n";
}

StudyRequest parse(std::span<const std::string_view> args) {
  StudyRequest request;
  std::optional<std::string> file;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string_view arg = args[index];
    if (arg == "--csv") {
      request.csv = true;
    } else if (arg == "--max-iterazioni") {
      const std::string_view count = index + 1 < args.size() ? args[++index] : std::string_view();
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
  request.file = *file;
  return request;
}

// "Rotatoria via Roma, Stato di fatto": how stderr names an analysis.
std::string analysis_name(const Analysis& analysis) { return analysis.facility + ", " + analysis.scenario; }

// The runner's messages, each naming the analysis it comes from.
class AnalysisFeedback final : public Feedback {
 public:
  AnalysisFeedback(std::ostream& err, std::string name) : err_(err), name_(std::move(name)) {}
  void play(std::span<const Tone>) override {}
  void message_box(const std::string& text) override { err_ << "messaggio (" << name_ << "): " << text << '\n'; }

 private:
  std::ostream& err_;
  std::string name_;
};

// Runs one analysis; its report goes to `report`, its messages and errors to `err`.
AnalysisOutcome run_one(const Analysis& analysis, const StudyRequest& request, ResultReport& report,
                        std::ostream& err) {
  const std::string name = analysis_name(analysis);
  AnalysisFeedback feedback(err, name);
  IterationLimit limit(request.iteration_limit);
  AnalysisOutcome outcome = documents::run_analysis(analysis, report, feedback, limit);
  if (limit.reached()) {
    err << "avviso (" << name << "): iterazioni fermate dopo " << limit.limit()
        << " (--max-iterazioni), come con \"Ferma le iterazioni\"\n";
  }
  if (!outcome.error.empty()) err << "errore (" << name << "): " << outcome.error << '\n';
  return outcome;
}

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

// A CSV field: between double quotes (inner ones doubled) when it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + '"';
}

// Three columns per scenario: the grade, the headline's value, and what it is with its unit.
void print_csv(const SummaryLayout& layout, std::span<const AnalysisOutcome> outcomes, std::ostream& out) {
  out << "Struttura";
  for (const std::string& scenario : layout.scenarios) {
    for (const char* column : {": livello di servizio", ": valore", ": grandezza"}) {
      out << ',' << csv_field(scenario + column);
    }
  }
  out << '\n';
  for (std::size_t row = 0; row < layout.facilities.size(); ++row) {
    out << csv_field(layout.facilities[row]);
    for (const std::optional<std::size_t>& cell : layout.cells[row]) {
      std::string grade;
      std::string value;
      std::string figure;
      if (cell && !outcomes[*cell].error.empty()) {
        grade = "errore";
        figure = outcomes[*cell].error;
      } else if (cell) {
        const KeyResults& results = outcomes[*cell].results;
        grade = results.grade;
        if (!results.headline.key.empty()) {
          value = currency_text(rounded_to_hundredths(results.headline.value));
          figure = results.headline.label + (results.headline.unit.empty() ? "" : " [" + results.headline.unit + "]");
        } else if (grade.empty()) {
          figure = documents::cell_text(outcomes[*cell]);  // "nessun risultato"
        }
      }
      out << ',' << csv_field(grade) << ',' << csv_field(value) << ',' << csv_field(figure);
    }
    out << '\n';
  }
}

int run(const StudyRequest& request, std::ostream& out, std::ostream& err) {
  Study study;
  try {
    study = documents::open_study(request.file);
  } catch (const documents::DocumentError& error) {
    err << "errore: " << error_box_text(error.what()) << '\n';
    return kRunnerHandlerError;
  }
  std::vector<AnalysisOutcome> outcomes;
  outcomes.reserve(study.analyses.size());
  for (const Analysis& analysis : study.analyses) {
    if (request.csv) {
      DiscardedReport report;
      outcomes.push_back(run_one(analysis, request, report, err));
      continue;
    }
    MemoryReport report;
    outcomes.push_back(run_one(analysis, request, report, err));
    out << "=== " << analysis.facility << " | " << analysis.scenario << " | "
        << documents::calculator_of(analysis).command << " ===\n";
    for (const std::string& line : report.lines()) out << line << '\n';
    out << '\n';
  }
  const SummaryLayout layout = documents::summary_layout(study);
  if (request.csv) {
    print_csv(layout, outcomes, out);
  } else {
    print_table(study, layout, outcomes, out);
  }
  for (const AnalysisOutcome& outcome : outcomes) {
    if (!outcome.error.empty()) return kRunnerHandlerError;
  }
  return kRunnerOk;
}

}  // namespace

int run_study(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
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
