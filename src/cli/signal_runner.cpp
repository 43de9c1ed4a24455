// The headless runner of the signalized-intersection editor: open, edit and save an intersection file,
// then run the phasing command and print its results.
#include "signal_runner.hpp"

#include <QFile>

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis_file.hpp"
#include "analysis_pdf.hpp"
#include "intersection_file.hpp"
#include "output_stream.hpp"
#include "phase_diagram_image.hpp"
#include "phasing.hpp"
#include "plot_file.hpp"
#include "runner.hpp"
#include "signalized.hpp"
#include "study_file.hpp"
#include "text_file.hpp"

namespace vialtra {
namespace {

using signal::Approach;
using signal::Intersection;

using Setting = std::function<void(Intersection&)>;

// The name that stands for standard output in place of a file to write.
constexpr std::string_view kStandardOutput = "-";

// The parsed command: files to read and write, plus edits. Each edit is a closure that run applies
// to the intersection, in command-line order.
struct Request {
  // The positional FILE.sem. It is taken only from the first argument and cannot be combined with
  // --file.
  std::optional<std::string> file;
  // The intersection-file save. A --save ending in the study extension stays in analysis instead.
  std::optional<std::string> save;
  // --png: the phase diagram, written by DiagramFile as soon as it is drawn.
  std::optional<std::string> png;
  std::optional<std::string> plot;
  std::vector<Setting> settings;

  // A file written to stdout takes it whole: the results memo is then not printed.
  bool file_to_stdout() const {
    // parse lets at most one of these be "-", counting --pdf -.
    return save == kStandardOutput || png == kStandardOutput || plot == kStandardOutput || pdf.to_stdout();
  }
  AnalysisFile analysis;  // --file, and --save of a study file
  AnalysisPdf pdf;
};

// Thrown by parse and the setting builders, and caught only in run_signal, which turns it into the
// usage message and status.
struct UsageError {
  std::string message;
};

// Lists the timing controls, the name, one lane combo per approach with its items, then the cell
// syntax of the two tables. Each combo's start value is shown as the first lane configuration.
void print_controls(std::ostream& out) {
  out << "Uso: vialtra-cli semaforo [FILE.sem] [NOME=TESTO ...] [--save OUT.sem] [--png OUT.png] [--pdf OUT.pdf]"
         " [--grafico OUT.svg|OUT.png]\n"
         "     vialtra-cli semaforo --file F [--struttura NOME] [--scenario NOME] [NOME=TESTO ...] [--save OUT]"
         " [--png OUT.png] [--pdf OUT.pdf] [--grafico OUT.svg|OUT.png]\n"
         "     (--save scrive un file di studio quando OUT finisce in .vialtra, altrimenti un file .sem;\n"
         "     --pdf la relazione di calcolo in PDF, con il diagramma delle fasi)\n\n"
         "Controlli (NOME\tetichetta\tunità\tvalore iniziale):\n";
  for (const ControlSpec& declared : signal::kTimingControls) {
    out << "  " << declared.name << '\t' << declared.label << '\t' << declared.unit << "\t\"" << declared.default_text
        << "\"\n";
  }
  out << "  " << signal::kNameControl.name << '\t' << signal::kNameControl.label << "\t\t\""
      << signal::kNameControl.default_text << "\"\n";
  for (const signal::ApproachSpec& declared : signal::kApproaches) {
    out << "  " << declared.combo_box << "\t\t\t\"" << signal::kLaneConfigurationSpecs[0].text << "\"\n    voci:";
    for (const signal::LaneConfigurationSpec& configuration : signal::kLaneConfigurationSpecs) {
      out << " \"" << configuration.text << '"';
    }
    out << '\n';
  }
  out << "  Tabella_Dati[R][C]\tmanovra R da 1 a 12, colonna C da 1 a 8\n"
         "  Tabella_Fasi[R][C]\tfase R da 1 a 4, manovra C da 1 a 12\n"
         "\nOpzioni:\n"
      << kPlotFileHelp;
}

// "[R][C]" after a table's name, each number within its bounds; nullopt when malformed.
std::optional<std::pair<int, int>> cell_index(std::string_view text, int rows, int last_column) {
  int row = 0;
  int column = 0;
  // Reads one "[N]" from the front of text and drops it. A missing '[', no digits, or anything
  // other than ']' right after the digits fails. "[-1]" parses but the bounds check refuses it.
  const auto number = [&](int& value) {
    if (text.empty() || text.front() != '[') return false;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + text.size() || *end != ']') return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
  };
  // Exactly two bracketed numbers with nothing after them: "[3][2]" passes, while "[3]" and
  // "[3][2]x" fail.
  if (!number(row) || !number(column) || !text.empty()) return std::nullopt;
  if (row < 1 || row > rows || column < 1 || column > last_column) return std::nullopt;
  // For example, "[3][2]" gives row 2 and column 2. Only the row becomes 0-based, so column 0 can
  // never be set from here.
  return std::pair{row - 1, column};  // column 0 holds the program's row numbers
}

Setting table_setting(std::string_view name, std::string_view text) {
  const std::string cell_text(text);
  // Tries the movement table, then the phase table. The name must start with the table's name, and
  // the rest must be the cell index.
  for (const bool movements : {true, false}) {
    const std::string_view table = movements ? "Tabella_Dati" : "Tabella_Fasi";
    if (!name.starts_with(table)) continue;
    // The column bound is the table's column count minus one, because user columns 1..N map
    // directly onto model columns 1..N.
    const auto index = movements
                           ? cell_index(name.substr(table.size()), signal::kMovementRows, signal::kMovementColumns - 1)
                           : cell_index(name.substr(table.size()), signal::kPhaseRows, signal::kPhaseColumns - 1);
    // A name with a table prefix but a bad index is reported as a bad cell, not as an unknown
    // control.
    if (!index) throw UsageError{"cella non valida: " + std::string(name)};
    const auto [row, column] = *index;
    // The closures hold their own copy of the text, since they run later, in run.
    if (movements) return [=](Intersection& model) { model.set_movement_cell(row, column, cell_text); };
    return [=](Intersection& model) { model.set_phase_cell(row, column, cell_text); };
  }
  // An empty Setting tells parse that the name is unknown.
  return {};
}

Setting control_setting(std::string_view name, std::string_view text) {
  // Each text stands on one line of the intersection file: a line break would cut it there.
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    throw UsageError{"il testo di " + std::string(name) + " va a capo, e il file .sem non può contenerlo"};
  }
  // The line-break check above runs before any name is matched, so it also covers lane items and
  // table cells.
  const std::string field_text(text);
  // A timing control's position in kTimingControls is its TimingField value.
  for (std::size_t field = 0; field < signal::kTimingControls.size(); ++field) {
    if (signal::kTimingControls[field].name != name) continue;
    const auto timing = static_cast<signal::TimingField>(field);
    return [=](Intersection& model) { model.set_timing(timing, field_text); };
  }
  if (name == signal::kNameControl.name) return [=](Intersection& model) { model.set_name(field_text); };
  for (const signal::ApproachSpec& declared : signal::kApproaches) {
    if (declared.combo_box != name) continue;
    // The text must equal one of the lane-configuration texts; the model stores that text's index.
    const int position = signal::lane_configuration_index(text);
    if (position < 0) throw UsageError{"\"" + field_text + "\" non è una voce di " + std::string(name)};
    const Approach approach = declared.approach;
    return [approach, position](Intersection& model) { model.set_lane_configuration(approach, position); };
  }
  // Names that match no control fall through to the tables, which return an empty Setting when
  // neither table name is a prefix.
  return table_setting(name, text);
}

// The analysis-file options and --pdf are taken out first; only what remains is scanned here.
Request parse(std::span<const std::string_view> all_args) {
  Request request;
  std::vector<std::string_view> file_args;
  std::vector<std::string_view> args;
  if (std::string problem = request.analysis.take_options(all_args, file_args); !problem.empty()) {
    throw UsageError{problem};
  }
  if (std::string problem = request.pdf.take_option(file_args, args); !problem.empty()) throw UsageError{problem};
  // The study file's extension decides: any other name is an intersection file's, as it always was.
  const std::optional<std::string>& save = request.analysis.save_path();
  // A --save whose name lacks the study extension is moved to request.save as an intersection
  // file, and the analysis forgets it so no study file is also written.
  if (save && !save->ends_with("." + std::string(documents::kStudyFileExtension))) {
    request.save = save;
    request.analysis.forget_save();
  }
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string_view arg = args[index];
    // The three file options share one path: each needs a following name and may appear only once.
    if (arg == "--save" || arg == "--png" || arg == kPlotOption) {
      if (index + 1 >= args.size()) throw UsageError{std::string(arg) + " vuole il nome del file da scrivere"};
      std::optional<std::string>& output = arg == "--save" ? request.save : arg == "--png" ? request.png : request.plot;
      if (output) throw UsageError{std::string(arg) + " è dato più di una volta"};
      if (arg == kPlotOption) {
        // Only the --grafico name is checked while parsing.
        if (std::string problem = plot_file_problem(args[index + 1]); !problem.empty()) throw UsageError{problem};
      }
      output = std::string(args[++index]);
      continue;
    }
    const auto equals = arg.find('=');
    // A bare argument counts as the intersection file only in first place. Elsewhere, or when it
    // starts with "--", it is an invalid argument.
    if (equals == std::string_view::npos && !arg.starts_with("--") && index == 0) {
      if (request.analysis.opens_file()) throw UsageError{"FILE.sem e --file non vanno insieme"};
      request.file = std::string(arg);
      continue;
    }
    if (equals == std::string_view::npos) {
      throw UsageError{"argomento non valido (atteso NOME=TESTO): " + std::string(arg)};
    }
    const std::string_view name = arg.substr(0, equals);
    // control_setting throws on a bad value and returns an empty Setting for an unknown name.
    Setting setting = control_setting(name, arg.substr(equals + 1));
    if (!setting) throw UsageError{"controllo sconosciuto per semaforo: " + std::string(name)};
    request.settings.push_back(std::move(setting));
  }
  // Each comparison adds 0 or 1, counting how many of the three outputs are "-".
  const int to_stdout =
      (request.save == kStandardOutput) + (request.png == kStandardOutput) + (request.plot == kStandardOutput);
  if (to_stdout > 1) throw UsageError{"solo uno fra --save, --png e --grafico può scrivere su stdout (-)"};
  if (request.pdf.to_stdout() && to_stdout > 0) {
    throw UsageError{"--pdf - non va con --save -, --png - né --grafico -: stdout tiene un file solo"};
  }
  return request;
}

// The diagram as a PNG on stdout, or in the file through the writer, encoded after the name's extension.
void write_diagram(const QImage& image, const std::string& name, std::ostream& out) {
  if (name != kStandardOutput) return write_image(image, QFile::decodeName(QByteArray::fromStdString(name)));
  // For stdout the image is encoded in memory first, so an encoding failure throws before any byte
  // reaches out.
  const std::optional<std::string> bytes = encoded_image(image, "png");
  if (!bytes) throw cannot_create(name, "The image cannot be encoded");
  StreamSink(out).write(*bytes);
}

// The diagram is written as soon as it is drawn, before the verification.
class DiagramFile final : public signal::PhasingStages {
 public:
  // png_ refers to the request's option, so a DiagramFile must not outlive its Request.
  DiagramFile(const std::optional<std::string>& png, std::ostream& out) : png_(png), out_(out) {}
  void drawn(const signal::PhaseDiagram& diagram) override {
    // Without --png, no image of the diagram is made.
    if (!png_) return;
    // The drawing surface exists only while the image is drawn and written.
    const OffscreenGuiApplication drawing_surface;
    write_diagram(phase_diagram_image(diagram), *png_, out_);
  }

 private:
  const std::optional<std::string>& png_;
  std::ostream& out_;
};

// The editor's start-up state as the main menu opens it, then the request: the file, the
// settings and the save, as the file buttons do them, then the phasing command.
void run(Request& request, ResultReport& report, Feedback& feedback, std::ostream& out) {
  // The fresh model gets its row numbers first, as the editor does at start-up; then FILE.sem, if
  // given, is read into it.
  signal::MemoryIntersection model;
  signal::number_rows(model);
  if (request.file) signal::read_intersection(read_text_file(*request.file), model);
  TextTable texts(signalized::controls());
  if (request.analysis.opens_file()) {
    request.analysis.open(signalized::kCalculator, texts);
    // The analysis texts replace the whole model; parse has already refused FILE.sem together with
    // --file.
    model = signalized::intersection(texts);
  }
  // Command-line settings come after either source, so they override it, in argument order.
  for (const Setting& setting : request.settings) setting(model);
  // The .sem save holds the edited model before any calculation runs.
  if (request.save == kStandardOutput) {
    StreamSink(out).write(encode_lines(signal::intersection_lines(model)));
  } else if (request.save) {
    write_text_file(*request.save, signal::intersection_lines(model));
  }
  // The model's values are copied back into texts, so the study save and the PDF see the edits.
  signalized::copy_texts(model, texts);
  request.analysis.save(signalized::kCalculator, texts);
  DiagramFile diagram_file(request.png, out);
  // run_phasing calls diagram_file once the diagram is drawn, so the --png file exists even if the
  // verification fails later.
  const signal::PhasingResults results =
      signal::run_phasing(model, signal::kInitialDiagramSize, request.pdf.area(report), feedback, diagram_file);
  // Drawn once the verification has ended: an error that stops the command leaves no plot.
  if (request.plot) write_plot_file(signalized::kCalculator.plot(results.key_results), *request.plot, out);
  // Without a study's names, the PDF is titled with the intersection's name.
  const std::string facility = model.name().empty() ? std::string(signalized::kCalculator.title) : model.name();
  // The drawn diagram also goes into the PDF.
  request.pdf.write(signalized::kCalculator, request.analysis.names(facility), texts, results.key_results, out,
                    results.diagram);
}

}  // namespace

int run_signal(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // Each listed option's value is skipped, so "--save --help" saves to a file named --help rather
  // than asking for help.
  if (asks_for_help(args, {"--save", "--png", kPlotOption, "--file", "--struttura", "--scenario", "--pdf"})) {
    print_controls(out);
    return kRunnerOk;
  }
  Request request;
  try {
    request = parse(args);
  } catch (const UsageError& problem) {
    err << "vialtra-cli: " << problem.message << "\n(vialtra-cli semaforo --help elenca i controlli)\n";
    return kRunnerUsageError;
  }
  // request and feedback are captured by reference, and both outlive the handler, which runs
  // before run_signal returns.
  StderrFeedback feedback(err);
  const auto handler = [&](ResultReport& report) { run(request, report, feedback, out); };
  // As in run_command, a file on stdout sends the report to DiscardedReport, so the results memo
  // is not printed.
  if (!request.file_to_stdout()) return run_and_print(handler, out, err);
  DiscardedReport discarded;
  return run_guarded(handler, discarded, err);
}

}  // namespace vialtra
