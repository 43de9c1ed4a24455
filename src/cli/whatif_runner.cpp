// The runner's what-if forms of a calculator: --varia ranges, --volumi-di-servizio and --casi batches.
#include "whatif_runner.hpp"

#include <algorithm>
#include <charconv>
#include <functional>

#include "file_writer.hpp"
#include "output_stream.hpp"
#include "runner.hpp"
#include "sensitivity.hpp"
#include "service_volumes.hpp"

namespace vialtra {
namespace {

// Adds the what-if forms to a calculator's run. take_options pulls the what-if options out of the
// arguments, passing the others on in order. It also checks that at most one form (ranges, service
// volumes or cases) is chosen and that the companion options fit that form. run then performs the
// chosen form inside run_guarded, streaming the CSV or table to the --out file or to `out`, while
// ProblemLines reports bad rows on err. kMostThreads bounds --thread, and kMostReportedProblems
// bounds how many row errors are printed in full.
constexpr std::int64_t kMostThreads = 1024;
constexpr std::int64_t kMostReportedProblems = 100;

// Writes what `produce` streams to the file, or to stdout for none or "-".
void write_output(const std::optional<std::string>& path, std::ostream& out, const ByteProducer& produce) {
  // Both a missing --out and "-" mean standard output.
  if (path && *path != "-") {
    write_file(*path, produce);
    return;
  }
  StreamSink sink(out);
  produce(sink);
}

// The rows' problems on stderr, the first ones in full and then how many more.
class ProblemLines {
 public:
  explicit ProblemLines(std::ostream& err) : err_(err) {}
  // The count keeps rising past the cap so the destructor can tell how many were left out: 130
  // problems print 100 lines, then "altre 30".
  void operator()(const whatif::RowProblem& problem) {
    if (++count_ <= kMostReportedProblems) err_ << "errore (" << problem.place << "): " << problem.text << '\n';
  }
  // The closing count comes when the object goes out of scope, at the end of the lambda in run,
  // after the output has been produced.
  ~ProblemLines() {
    if (count_ > kMostReportedProblems) {
      err_ << "errore: altre " << count_ - kMostReportedProblems << " righe con un errore (colonna \"errore\")\n";
    }
  }

 private:
  std::ostream& err_;
  std::int64_t count_ = 0;
};

}  // namespace

std::string whatif_help(const Calculator& calculator) {
  std::string help =
      "  --varia NOME=DA:A:PASSO\tuna riga CSV per ogni valore di NOME (più --varia: ogni combinazione, al più "
      "1000000)\n"
      "  --volumi-di-servizio\tper ogni livello la domanda più alta che lo mantiene\n"
      "  --casi CASI.csv\tuna riga CSV di risultati per ogni riga di CASI.csv, colonne NOME (e Struttura, Scenario)\n"
      "  --out F\tscrive il CSV o la tabella in F invece che sullo standard output\n"
      "  --separatore C\t, o ; tra le caselle (senza: quello dell'intestazione di CASI.csv, altrimenti ,)\n"
      "  --virgola-decimale\tnumeri del CSV con la virgola decimale, come nei fogli di calcolo italiani\n"
      "  --thread N\tcalcola su N thread (senza: uno per core)\n";
  // Only calculators with a demand get this line; several fields are joined with ", " and noted as
  // scaled by one factor.
  if (const whatif::Demand* demand = whatif::demand_of(calculator)) {
    std::string fields;
    for (const std::string_view field : demand->fields) fields += (fields.empty() ? "" : ", ") + std::string(field);
    help += "  (domanda dei volumi di servizio: " + fields +
            (demand->fields.size() > 1 ? ", moltiplicati per uno stesso fattore" : "") + ")\n";
  }
  return help;
}

std::string WhatIfRequest::take_options(const Calculator& calculator, std::span<const std::string_view> args,
                                        std::vector<std::string_view>& rest) {
  bool separator_given = false;
  bool decimal_comma_given = false;
  bool threads_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Whether an option takes a value is read from kWhatIfValuedOptions, the same table the --help
    // scan uses; an option missing there would fall into `rest`.
    const bool valued = std::find(std::begin(kWhatIfValuedOptions), std::end(kWhatIfValuedOptions), arg) !=
                        std::end(kWhatIfValuedOptions);
    // Everything else, including the calculator's own settings, passes through untouched and in
    // order.
    if (!valued && arg != "--volumi-di-servizio" && arg != "--virgola-decimale") {
      rest.push_back(arg);
      continue;
    }
    if (valued && i + 1 >= args.size()) return std::string(arg) + " vuole un valore";
    const std::string_view value = valued ? args[++i] : std::string_view();
    if (arg == "--varia") {
      try {
        ranges_.push_back(whatif::parse_variation(calculator, value));
      } catch (const whatif::RangeError& error) {
        return error.what();
      }
      // Each new range's control is compared, by pointer, against every earlier range, so the same
      // control varied twice is refused.
      for (std::size_t other = 0; other + 1 < ranges_.size(); ++other) {
        if (ranges_[other].control == ranges_.back().control) {
          return "--varia " + std::string(ranges_.back().control->name) + " è dato più di una volta";
        }
      }
    } else if (arg == "--volumi-di-servizio") {
      if (service_volumes_) return "--volumi-di-servizio è dato più di una volta";
      service_volumes_ = true;
    } else if (arg == "--casi") {
      if (cases_) return "--casi è dato più di una volta";
      cases_ = std::string(value);
    } else if (arg == "--out") {
      if (output_) return "--out è dato più di una volta";
      output_ = std::string(value);
    } else if (arg == "--separatore") {
      if (separator_given) return "--separatore è dato più di una volta";
      if (value != "," && value != ";") return "--separatore vuole , oppure ;, non \"" + std::string(value) + "\"";
      separator_given = true;
      // The value is known to be "," or ";" here, so its first character is the separator.
      options_.separator = value[0];
    } else if (arg == "--virgola-decimale") {
      if (decimal_comma_given) return "--virgola-decimale è dato più di una volta";
      // The chained assignment records the option and sets the decimal comma in one step.
      decimal_comma_given = options_.decimal_comma = true;
    } else {
      // Only --thread reaches this branch, the one valued option not matched above.
      if (threads_given) return "--thread è dato più di una volta";
      std::int64_t count = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
      // Must be a whole integer from 1 to kMostThreads: "0", "2000" and "4k" are all refused.
      if (error != std::errc() || end != value.data() + value.size() || count < 1 || count > kMostThreads) {
        return "--thread vuole un numero di thread da 1 a " + std::to_string(kMostThreads);
      }
      threads_given = true;
      options_.threads = static_cast<std::size_t>(count);
    }
  }
  // Counts the forms chosen; more than one is refused, and none makes the companion options
  // meaningless.
  const int forms = (ranges_.empty() ? 0 : 1) + (service_volumes_ ? 1 : 0) + (cases_ ? 1 : 0);
  if (forms > 1) return "--varia, --volumi-di-servizio e --casi non vanno insieme: sceglierne uno";
  if (forms == 0 && (output_ || separator_given || decimal_comma_given || threads_given)) {
    return "--out, --separatore, --virgola-decimale e --thread valgono solo con --varia, --casi o "
           "--volumi-di-servizio";
  }
  // Service volumes writes a table, not CSV, so the CSV formatting options are refused with it.
  if (service_volumes_ && (separator_given || decimal_comma_given)) {
    return "--separatore e --virgola-decimale valgono solo con --varia o --casi";
  }
  if (!ranges_.empty()) {
    try {
      // Called only for its exception, which refuses a set of ranges whose combinations cannot be
      // run; the count itself is discarded.
      whatif::combination_count(ranges_);
    } catch (const whatif::RangeError& error) {
      return error.what();
    }
  }
  // An empty text means the options were accepted.
  return {};
}

int WhatIfRequest::run(const Calculator& calculator, const TextTable& texts,
                       std::optional<std::int64_t> iteration_limit, std::ostream& out, std::ostream& err) const {
  // A copy, so that this const method can fill in the iteration limit; with none given, the
  // default limit applies.
  whatif::RunOptions options = options_;
  options.iteration_limit = iteration_limit.value_or(kDefaultIterationLimit);
  whatif::RunSummary summary;
  DiscardedReport unused;
  // A failure inside the guarded run (such as an unreadable or unwritable file) returns its status
  // before the row problems are looked at.
  const int status = run_guarded(
      [&](ResultReport&) {
        ProblemLines problems(err);
        if (service_volumes_) {
          const whatif::ServiceVolumes volumes = whatif::service_volumes(calculator, texts, options.iteration_limit);
          write_output(output_, out, [&](ByteSink& sink) {
            std::string table;
            for (const std::string& line : whatif::service_volume_lines(calculator, volumes)) table += line + '\n';
            sink.write(table);
          });
        } else if (cases_) {
          FileChunks chunks(*cases_);
          whatif::CsvReader reader(chunks, options.separator);
          write_output(output_, out, [&](ByteSink& sink) {
            summary = whatif::run_cases(calculator, texts, reader, options, sink, std::ref(problems));
          });
        } else {
          write_output(output_, out, [&](ByteSink& sink) {
            summary = whatif::write_sensitivity(calculator, texts, ranges_, options, sink, std::ref(problems));
          });
        }
      },
      unused, err);
  if (status != kRunnerOk) return status;
  // Bad rows make the status the handler error, counted by the summary the form returned.
  return summary.problems > 0 ? kRunnerHandlerError : kRunnerOk;
}

}  // namespace vialtra
