// The headless runner: one calculate handler over NAME=TEXT settings, report on stdout.
#include "runner.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis_file.hpp"
#include "analysis_pdf.hpp"
#include "calculators.hpp"
#include "error_text.hpp"
#include "file_error.hpp"
#include "output_stream.hpp"
#include "plot_file.hpp"
#include "signal_runner.hpp"
#include "study_runner.hpp"
#include "whatif_runner.hpp"

namespace vialtra {
namespace {

// Takes one positive count. It is a usage error when it is given twice, or for a calculator
// without calculate_iterated (see parse_options).
constexpr std::string_view kMaxIterationsOption = "--max-iterazioni";
// Ten times the default: about 900 MB of report, and time enough to see it is not settling.
constexpr std::int64_t kMostIterations = 1'000'000;

// The settings of one run: the NAME=TEXT arguments, the iteration limit and the plot's file.
struct RunOptions {
  // The NAME=TEXT arguments left after the options, in command-line order. They are views, valid
  // only as long as the arguments they come from.
  std::vector<std::string_view> settings;
  // Empty when --max-iterazioni is absent; run_handler then uses kDefaultIterationLimit.
  std::optional<std::int64_t> iteration_limit;
  // Set at most once, to a name that passed plot_file_problem. "-" means stdout, which then
  // carries the plot alone.
  std::optional<std::string> plot_file;
};

// Usage text and calculator list. run_command writes it to stdout for --help, and to stderr when
// the calculator is missing or unknown.
void print_calculators(std::ostream& out) {
  out << "Uso: vialtra-cli CALCOLATORE [NOME=TESTO ...] [--grafico OUT.svg|OUT.png]\n"
         "     vialtra-cli CALCOLATORE --help\n"
         "     vialtra-cli rotatoria [--max-iterazioni N] [NOME=TESTO ...]\n"
         "     vialtra-cli CALCOLATORE --file F [--struttura NOME] [--scenario NOME] [NOME=TESTO ...] [--save OUT]\n"
         "     vialtra-cli CALCOLATORE [...] --pdf OUT.pdf\n"
         "     vialtra-cli CALCOLATORE [--file F] [NOME=TESTO ...] --varia NOME=DA:A:PASSO [--varia ...] [--out F]\n"
         "     vialtra-cli CALCOLATORE [--file F] [NOME=TESTO ...] --volumi-di-servizio [--out F]\n"
         "     vialtra-cli CALCOLATORE [--file F] [NOME=TESTO ...] --casi CASI.csv [--out RISULTATI.csv]\n"
         "     vialtra-cli studio F [--csv [--separatore SEP]] [--pdf OUT.pdf] [--xlsx OUT.xlsx]"
         " [--max-iterazioni N]\n\n"
         "Calcolatori:\n";
  for (const Calculator* calculator : all_calculators()) {
    out << "  " << calculator->command << "\t" << calculator->title << '\n';
  }
  // semaforo and studio are dispatched in run_command before the calculator lookup, so they are
  // listed here by hand.
  out << "\n  semaforo\tintersezione semaforizzata (vialtra-cli semaforo --help)\n"
         "\n  studio\til resoconto di ogni analisi di un file di studio e il riepilogo (vialtra-cli studio --help)\n";
}

// Each default text is printed in quotes, so an empty default shows as "". The options follow, and
// the iteration option is listed only where parse_options accepts it.
void print_controls(const Calculator& calculator, std::ostream& out) {
  out << calculator.title << "\n\nControlli (NOME\tetichetta\tunità\tvalore iniziale):\n";
  for (const ControlSpec& declared : calculator.controls) {
    out << "  " << declared.name << '\t' << declared.label << '\t' << declared.unit << "\t\"" << declared.default_text
        << "\"\n";
    // A control with items accepts only those texts (see is_item).
    if (!declared.items.empty()) {
      out << "    voci:";
      for (std::string_view item : declared.items) out << " \"" << item << '"';
      out << '\n';
    }
  }
  out << "\nOpzioni:\n" << kAnalysisFileHelp << kAnalysisPdfHelp << kPlotFileHelp;
  if (calculator.calculate_iterated != nullptr) {
    out << "  " << kMaxIterationsOption << " N\tferma le iterazioni dopo la N-esima (senza: " << kDefaultIterationLimit
        << ")\n";
  }
  out << whatif_help(calculator);
}

// An empty item list admits any text. Otherwise the text must equal one item exactly, case
// included.
bool is_item(const ControlSpec& declared, std::string_view text) {
  return declared.items.empty() ||
         std::find(declared.items.begin(), declared.items.end(), text) != declared.items.end();
}

// Applies one NAME=TEXT setting; returns an empty text or the usage error.
std::string apply_setting(const Calculator& calculator, std::string_view setting, TextTable& texts) {
  // Splits at the first '=', so "A=b=c" sets control A to "b=c", and "A=" sets it to an empty
  // text.
  const auto equals = setting.find('=');
  if (equals == std::string_view::npos) return "argomento non valido (atteso NOME=TESTO): " + std::string(setting);
  const std::string_view name = setting.substr(0, equals);
  const std::string_view text = setting.substr(equals + 1);
  const ControlSpec* declared = find_control(calculator.controls, name);
  if (declared == nullptr) {
    return "controllo sconosciuto per " + std::string(calculator.command) + ": " + std::string(name);
  }
  if (!is_item(*declared, text)) return "\"" + std::string(text) + "\" non è una voce di " + std::string(name);
  texts.set_text(name, text);
  return {};
}

// The whole text must be a decimal integer of at least 1. "0", "-3", "12x", an empty text or a
// value beyond int64 all give nullopt.
std::optional<std::int64_t> positive_count(std::string_view text) {
  std::int64_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count < 1) return std::nullopt;
  return count;
}

// Takes the plot's file after --grafico; returns an empty text or the usage error.
std::string parse_plot_option(std::span<const std::string_view> args, std::size_t& i, RunOptions& options) {
  if (options.plot_file) return std::string(kPlotOption) + " è dato più di una volta";
  // The i + 1 check makes a trailing --grafico report a missing name rather than read past the
  // end.
  if (i + 1 >= args.size()) return std::string(kPlotOption) + " vuole il nome del file da scrivere (.svg o .png)";
  if (std::string problem = plot_file_problem(args[i + 1]); !problem.empty()) return problem;
  // Advancing i here keeps the loop in parse_options from taking the file name as a setting.
  options.plot_file = std::string(args[++i]);
  return {};
}

// Separates the iteration and plot options from the settings; returns an empty text or the usage error.
std::string parse_options(const Calculator& calculator, std::span<const std::string_view> args, RunOptions& options) {
  // Any argument that is neither option is kept unparsed as a setting; apply_setting checks it
  // later.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == kPlotOption) {
      if (std::string problem = parse_plot_option(args, i, options); !problem.empty()) return problem;
      continue;
    }
    if (args[i] != kMaxIterationsOption) {
      options.settings.push_back(args[i]);
      continue;
    }
    if (calculator.calculate_iterated == nullptr) {
      return std::string(kMaxIterationsOption) + " vale solo per i calcolatori che iterano, non per " +
             std::string(calculator.command);
    }
    if (options.iteration_limit) return std::string(kMaxIterationsOption) + " è dato più di una volta";
    // The count must come right after the option. "--max-iterazioni" at the end, or followed by
    // "abc" or "0", all give the same error.
    const std::optional<std::int64_t> count = i + 1 < args.size() ? positive_count(args[i + 1]) : std::nullopt;
    if (!count) return std::string(kMaxIterationsOption) + " vuole un numero intero di iterazioni maggiore di 0";
    // For example, 2000000 is refused and 1000000 is accepted.
    if (*count > kMostIterations) {
      return std::string(kMaxIterationsOption) + " vale al più " + std::to_string(kMostIterations);
    }
    options.iteration_limit = count;
    ++i;
  }
  return {};
}

// Runs the calculator's handler; an iterating one stops at the limit, with a warning.
KeyResults run_handler(const Calculator& calculator, const RunOptions& options, TextTable& texts, ResultReport& report,
                       std::ostream& err) {
  StderrFeedback feedback(err);
  if (calculator.calculate_iterated == nullptr) return calculator.calculate(texts, report, feedback);
  // When the option is absent the default limit applies, so an iterating handler always runs under
  // some limit.
  IterationLimit limit(options.iteration_limit.value_or(kDefaultIterationLimit));
  KeyResults results = calculator.calculate_iterated(texts, report, feedback, limit);
  // Reaching the limit is not an error. The results so far are returned and the status stays
  // kRunnerOk; only a warning on err says which limit stopped the run.
  if (limit.reached()) {
    err << "avviso: iterazioni fermate dopo " << limit.limit() << " ("
        << (options.iteration_limit ? std::string(kMaxIterationsOption) : std::string("limite predefinito"))
        << "), come con \"Ferma le iterazioni\"\n";
  }
  return results;
}

// Flushes both streams once the command has ended; a stream that did not take every byte makes the
// exit status kRunnerOutputError, and stderr says so when it was stdout.
int checked_status(int status, std::ostream& out, std::ostream& err) {
  // stdout is flushed and checked first, so its failure can still be reported on stderr before
  // stderr itself is checked.
  out.flush();
  if (const int error = output_error(out); error != 0) {
    err << "vialtra-cli: scrittura dello standard output non riuscita: " << error_reason(error) << '\n';
    status = kRunnerOutputError;
  }
  err.flush();
  // A failing stderr overrides every other status, usage and handler errors included, since their
  // messages may not have arrived.
  return output_error(err) != 0 ? kRunnerOutputError : status;
}

int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // With no arguments the usage goes to stderr as a usage error, unlike an explicit --help.
  if (args.empty()) {
    print_calculators(err);
    return kRunnerUsageError;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    print_calculators(out);
    return kRunnerOk;
  }
  // These two are checked before the calculator lookup, so they take precedence over any
  // calculator with the same command.
  if (args[0] == "semaforo") return run_signal(args.subspan(1), out, err);
  if (args[0] == "studio") return run_study(args.subspan(1), out, err);
  const Calculator* calculator = find_calculator(args[0]);
  if (calculator == nullptr) {
    err << "vialtra-cli: calcolatore sconosciuto: " << args[0] << "\n\n";
    print_calculators(err);
    return kRunnerUsageError;
  }
  const auto settings = args.subspan(1);
  // Each listed option consumes the next argument, so "--file --help" names a file called --help
  // and does not ask for help.
  if (asks_for_help(settings, {kMaxIterationsOption, kPlotOption, "--save", "--file", "--struttura", "--scenario",
                               "--pdf", "--varia", "--casi", "--out", "--separatore", "--thread"})) {
    print_controls(*calculator, out);
    return kRunnerOk;
  }
  RunOptions options;
  AnalysisFile file;
  AnalysisPdf pdf;
  WhatIfRequest whatif;
  std::vector<std::string_view> other_args;
  std::vector<std::string_view> pdf_args;
  std::vector<std::string_view> run_args;
  // The arguments pass through three filters in turn: analysis-file options, then --pdf, then the
  // what-if options. Each filter passes on what it does not take, and once a problem is found the
  // later steps are skipped.
  std::string problem = file.take_options(settings, other_args);
  if (problem.empty()) problem = pdf.take_option(other_args, pdf_args);
  if (problem.empty()) problem = whatif.take_options(*calculator, pdf_args, run_args);
  if (problem.empty() && whatif.requested() && file.save_path()) {
    problem = "--save non va con --varia, --casi o --volumi-di-servizio";
  }
  if (problem.empty() && whatif.requested() && pdf.requested()) {
    problem = "--pdf non va con --varia, --casi o --volumi-di-servizio";
  }
  // parse_options sees only what the three filters left, which still includes --grafico and
  // --max-iterazioni.
  if (problem.empty()) problem = parse_options(*calculator, run_args, options);
  if (problem.empty() && whatif.requested() && options.plot_file) {
    problem = std::string(kPlotOption) + " non va con --varia, --casi o --volumi-di-servizio";
  }
  // Comparing the optional with "-" is false when no plot file was given.
  if (problem.empty() && pdf.to_stdout() && options.plot_file == "-") {
    problem = "solo uno fra --pdf e " + std::string(kPlotOption) + " può scrivere su stdout (-)";
  }
  TextTable texts(calculator->controls);
  if (problem.empty()) {
    // The analysis file is opened only when no problem was found. A failure returns whatever
    // status open_analysis_file chose, before any setting is applied.
    if (const int status = open_analysis_file(file, *calculator, texts, err); status != kRunnerOk) return status;
  }
  // Settings are applied after open_analysis_file has worked on texts, in argument order; the loop
  // stops at the first bad setting.
  for (auto setting = options.settings.begin(); problem.empty() && setting != options.settings.end(); ++setting) {
    problem = apply_setting(*calculator, *setting, texts);
  }
  if (!problem.empty()) {
    err << "vialtra-cli: " << problem << "\n(vialtra-cli " << calculator->command << " --help elenca i controlli)\n";
    return kRunnerUsageError;
  }
  // A what-if run returns its own status. --save, --pdf and --grafico were already ruled out for
  // it.
  if (whatif.requested()) return whatif.run(*calculator, texts, options.iteration_limit, out, err);
  // The plot is drawn once the handler has returned: an error that ends it leaves no plot.
  const auto handler = [&](ResultReport& report) {
    // The save comes before the calculation, so an error that ends the handler does not prevent
    // it.
    file.save(*calculator, texts);
    const KeyResults results = run_handler(*calculator, options, texts, pdf.area(report), err);
    if (options.plot_file) write_plot_file(calculator->plot(results), *options.plot_file, out);
    // The PDF is written last, from the same results as the plot.
    pdf.write(*calculator, file.names(calculator->title), texts, results, out);
  };
  // A plot written to stdout takes it whole.
  if (options.plot_file != "-") return run_and_print(handler, out, err);
  // With the plot on stdout, the report's lines go to DiscardedReport so they cannot mix with the
  // PNG bytes; errors still reach err.
  DiscardedReport discarded;
  return run_guarded(handler, discarded, err);
}

}  // namespace

void StreamReport::clear() {
  // Before any line is printed, a clear does nothing. After that it throws logic_error, which
  // run_guarded reports as a handler error.
  if (printed_) throw std::logic_error("a results area printed as it is written cannot be cleared after its lines");
}

void StreamReport::append(std::span<const std::string> lines) {
  for (const std::string& line : lines) out_ << line << '\n';
  // An empty span prints nothing and leaves printed_ unchanged, so a later clear is still allowed.
  printed_ = printed_ || !lines.empty();
  // Checked after every append, so a closed stdout ends the handler at the next lines rather than
  // at the end of a long run.
  check_output(out_);
}

int run_guarded(const std::function<void(ResultReport&)>& handler, ResultReport& report, std::ostream& err) {
  try {
    handler(report);
  } catch (const OutputError&) {
    return kRunnerOutputError;  // said once the command has ended
  } catch (const std::exception& error) {
    err << "errore: " << error_box_text(error.what()) << '\n';
    return kRunnerHandlerError;
  }
  return kRunnerOk;
}

int run_and_print(const std::function<void(ResultReport&)>& handler, std::ostream& out, std::ostream& err) {
  StreamReport report(out);
  return run_guarded(handler, report, err);
}

// Skips the value after each valued option and stops at the first free "--help". For example,
// {"--out", "--help"} is not a help request, while {"X=1", "--help"} is.
bool asks_for_help(std::span<const std::string_view> args, std::initializer_list<std::string_view> valued_options) {
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (args[index] == "--help") return true;
    if (std::find(valued_options.begin(), valued_options.end(), args[index]) != valued_options.end()) ++index;
  }
  return false;
}

int run_cli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // Output failures found by checked_status override the status that run_command returned.
  return checked_status(run_command(args, out, err), out, err);
}

}  // namespace vialtra
