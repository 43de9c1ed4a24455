// The runner's analysis files: --file opens an analysis of a study file, --save writes it back.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator.hpp"
#include "study.hpp"

namespace vialtra {

/// The options a calculator's run takes for analysis files, and the study it opened.
class AnalysisFile {
 public:
  /// @brief Takes `--file F`, `--save OUT`, `--struttura NOME` and `--scenario NOME` out of the
  /// arguments and puts the others into `rest`, in order. Returns an empty text or the usage error.
  std::string take_options(std::span<const std::string_view> args, std::vector<std::string_view>& rest);

  /// True when --file was given.
  bool opens_file() const { return file_.has_value(); }
  /// The --save file; none when it was not given.
  const std::optional<std::string>& save_path() const { return save_; }
  /// Forgets --save (the caller writes a file of its own kind to it).
  void forget_save() { save_.reset(); }

  /// @brief The facility and scenario of the analysis: the opened one's, or --struttura (else
  /// `facility`) and --scenario (else "Stato di fatto"), as --save names a new analysis.
  std::pair<std::string, std::string> names(std::string_view facility) const;

  /// @brief With --file: opens the study and puts into `texts` the texts of its one analysis of the
  /// calculator (chosen by --struttura and --scenario when it holds several). Without: does nothing.
  /// @throws documents::DocumentError for a file that cannot be read, or with no such single analysis.
  void open(const Calculator& calculator, ControlTexts& texts);

  /// @brief With --save: writes the study opened with the analysis's texts replaced by `texts`, or a new
  /// study of one analysis (facility --struttura or the calculator's title, scenario --scenario or
  /// "Stato di fatto"). Without: does nothing.
  /// @throws documents::DocumentError when the file cannot be written.
  void save(const Calculator& calculator, const ControlTexts& texts) const;

 private:
  std::optional<std::string> file_;
  std::optional<std::string> save_;
  std::optional<std::string> facility_;
  std::optional<std::string> scenario_;
  documents::Study study_;
  std::optional<std::size_t> opened_;  // the index of the analysis taken from the study
};

/// @brief AnalysisFile::open for a runner: the error that stops it goes to `err` as `errore: TEXT`.
/// Returns kRunnerOk, or kRunnerHandlerError after an error.
int open_analysis_file(AnalysisFile& file, const Calculator& calculator, ControlTexts& texts, std::ostream& err);

/// The lines of --help that describe the analysis-file options.
extern const char* const kAnalysisFileHelp;

}  // namespace vialtra
