// The headless runner of a study: every analysis's report, then the summary table, or the summary as CSV.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace vialtra {

/// @brief Runs `vialtra-cli studio F [--csv] [--max-iterazioni N]` (arguments after "studio"):
/// opens the study file F, runs every analysis in its order and prints its report under a
/// heading, then the summary table (facilities as rows, scenarios as columns). With --csv
/// only the summary, as CSV. Message boxes, errors and stopped iterations go to `err`, each
/// naming its analysis. Returns the runner's exit status: 1 when the file cannot be opened or
/// an error ended an analysis.
int run_study(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
