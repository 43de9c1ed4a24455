// The headless runner of a study: every analysis's report, then the summary table, or the summary as CSV.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace vialtra {

/// @brief Runs `vialtra-cli studio F [--csv [--separatore SEP]] [--pdf OUT] [--xlsx OUT] [--max-iterazioni N]`
/// (arguments after "studio"): opens the study file F, runs every analysis in its order and prints its
/// report under a heading, then the summary table (facilities as rows, scenarios as columns). With --csv
/// only the summary, as CSV (SEP "," or ";" with the decimal comma). --pdf and --xlsx then write the
/// study's PDF and workbook. Message boxes, errors and stopped iterations go to `err`, each naming its
/// analysis. Returns the runner's exit status: 1 when the file cannot be opened, an error ended an
/// analysis or a document cannot be written.
int run_study(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
