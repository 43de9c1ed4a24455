// The runner's --pdf: the calculation report of the run, written as a PDF once the handler has ended.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_run.hpp"
#include "calculator.hpp"
#include "phase_diagram.hpp"

namespace vialtra {

/// The help line of the option.
extern const char* const kAnalysisPdfHelp;

/// The --pdf of one run: the lines the handler writes are kept as they are shown, then the PDF is
/// written from them, the texts of the controls and what the handler returned.
class AnalysisPdf {
 public:
  /// @brief Takes `--pdf OUT` out of the arguments and puts the others into `rest`, in order.
  /// Returns an empty text or the usage error.
  std::string take_option(std::span<const std::string_view> args, std::vector<std::string_view>& rest);

  /// True when --pdf was given.
  bool requested() const { return path_.has_value(); }
  /// True when the PDF goes to stdout ("-"), which then holds it alone.
  bool to_stdout() const { return path_ && *path_ == "-"; }

  /// @brief The area the handler writes to: `shown` itself without --pdf; with it, `shown` and the
  /// kept lines both, or the kept lines alone when the PDF goes to stdout.
  ResultReport& area(ResultReport& shown);

  /// @brief Writes the PDF through the file writer, or to `out` for "-"; nothing without --pdf.
  /// @throws FileError when the file cannot be written whole; it is then untouched.
  void write(const Calculator& calculator, const std::pair<std::string, std::string>& names, const ControlTexts& texts,
             const KeyResults& results, std::ostream& out,
             const std::optional<signal::PhaseDiagram>& diagram = std::nullopt);

 private:
  std::optional<std::string> path_;
  reports::KeptReport kept_;
  std::unique_ptr<reports::CopiedReport> copy_;
};

}  // namespace vialtra
