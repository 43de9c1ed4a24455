// The runner's analysis files: --file opens an analysis of a study file, --save writes it back.
#include "analysis_file.hpp"

#include <ostream>

#include "calculators.hpp"
#include "error_text.hpp"
#include "number_text.hpp"
#include "runner.hpp"
#include "study_file.hpp"

namespace vialtra {
namespace {

using documents::DocumentError;

// Wraps the text in double quotes, so a listed name with spaces reads as a single argument.
std::string quoted_name(const std::string& text) { return "\"" + text + "\""; }

// Each index points into study.analyses and adds one line with the --struttura and --scenario pair
// that would select that analysis.
std::string analysis_list(const documents::Study& study, std::span<const std::size_t> indices) {
  std::string list;
  for (const std::size_t index : indices) {
    const documents::Analysis& analysis = study.analyses[index];
    list += "\n  --struttura " + quoted_name(analysis.facility) + " --scenario " + quoted_name(analysis.scenario);
  }
  return list;
}

}  // namespace

const char* const kAnalysisFileHelp =
    "  --file F\tparte dai testi dell'analisi di questo calcolatore nel file di studio F\n"
    "  --struttura NOME\tcon --file sceglie l'analisi della struttura NOME; senza, dà il nome alla nuova analisi\n"
    "  --scenario NOME\tcon --file sceglie l'analisi dello scenario NOME; senza, dà lo scenario alla nuova analisi\n"
    "  --save OUT\tscrive il file di studio OUT con i testi dopo le impostazioni, prima del calcolo\n";

// Unknown arguments pass to `rest` in their order. A known option always takes the next argument
// as its value, even one that begins with "--". For example, ["--file", "a", "x"] sets file_ to
// "a" and leaves rest as ["x"]. The first error returns at once, so the arguments after it are
// never moved to `rest`.
std::string AnalysisFile::take_options(std::span<const std::string_view> args, std::vector<std::string_view>& rest) {
  struct Option {
    std::string_view name;
    std::optional<std::string>* value;
    const char* missing;  // what the option wants after it
  };
  const Option options[] = {
      {"--file", &file_, "il nome del file di studio da aprire"},
      {"--save", &save_, "il nome del file da scrivere"},
      {"--struttura", &facility_, "il nome della struttura"},
      {"--scenario", &scenario_, "il nome dello scenario"},
  };
  for (std::size_t index = 0; index < args.size(); ++index) {
    const Option* option = nullptr;
    for (const Option& candidate : options) {
      if (candidate.name == args[index]) option = &candidate;
    }
    if (option == nullptr) {
      rest.push_back(args[index]);
      continue;
    }
    // The missing-value check comes before the duplicate check. So a repeated option at the very
    // end reports its missing value.
    if (index + 1 >= args.size()) return std::string(option->name) + " vuole " + option->missing;
    if (option->value->has_value()) return std::string(option->name) + " è dato più di una volta";
    *option->value = std::string(args[++index]);
  }
  return {};
}

void AnalysisFile::open(const Calculator& calculator, ControlTexts& texts) {
  if (!file_) return;
  study_ = documents::open_study(*file_);
  const std::string_view key = key_of(calculator);
  const std::vector<std::size_t> found =
      documents::matching_analyses(study_, key, facility_.value_or(""), scenario_.value_or(""));
  const std::string in_file = "Il file \"" + *file_ + "\"";
  if (found.empty()) {
    const std::vector<std::size_t> of_calculator = documents::matching_analyses(study_, key, "", "");
    if (of_calculator.empty()) {
      throw DocumentError(in_file + " non contiene analisi di " + std::string(calculator.command) + ".");
    }
    throw DocumentError(in_file + " non contiene l'analisi scelta di " + std::string(calculator.command) +
                        "; contiene:" + analysis_list(study_, of_calculator));
  }
  if (found.size() > 1) {
    throw DocumentError(in_file + " contiene " + integer_text(static_cast<std::int64_t>(found.size())) +
                        " analisi di " + std::string(calculator.command) + ": sceglierne una con" +
                        analysis_list(study_, found));
  }
  // opened_ is set only after exactly one match. If an error is thrown, study_ may already hold
  // the new study while opened_ stays empty.
  opened_ = found.front();
  documents::put_texts(study_.analyses[*opened_], texts);
}

// An opened analysis's names win over --struttura and --scenario. Without one, --struttura falls
// back to `facility` and --scenario falls back to the first scenario.
std::pair<std::string, std::string> AnalysisFile::names(std::string_view facility) const {
  if (opened_) return {study_.analyses[*opened_].facility, study_.analyses[*opened_].scenario};
  return {facility_.value_or(std::string(facility)), scenario_.value_or(std::string(documents::kFirstScenario))};
}

void AnalysisFile::save(const Calculator& calculator, const ControlTexts& texts) const {
  if (!save_) return;
  if (opened_) {
    // The copy leaves study_ unchanged, which this const method needs. Only the opened analysis is
    // rebuilt, under its own names; every other analysis is saved as it was read.
    documents::Study study = study_;
    documents::Analysis& analysis = study.analyses[*opened_];
    analysis = documents::make_analysis(calculator, analysis.facility, analysis.scenario, texts);
    documents::save_study(*save_, study);
    return;
  }
  const auto [facility, scenario] = names(calculator.title);
  documents::save_study(
      *save_, documents::single_analysis_study(documents::make_analysis(calculator, facility, scenario, texts)));
}

// Only DocumentError is caught; any other exception from open propagates to the caller.
int open_analysis_file(AnalysisFile& file, const Calculator& calculator, ControlTexts& texts, std::ostream& err) {
  try {
    file.open(calculator, texts);
  } catch (const DocumentError& error) {
    err << "errore: " << error_box_text(error.what()) << '\n';
    return kRunnerHandlerError;
  }
  return kRunnerOk;
}

}  // namespace vialtra
