// The headless runner: one calculate handler over NAME=TEXT settings, report on stdout.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace vialtra {

/// Exit statuses of the runner.
enum RunnerStatus : int { kRunnerOk = 0, kRunnerHandlerError = 1, kRunnerUsageError = 2 };

/// Runs `vialtra-cli ARGS...` (without the program name) and returns its exit status.
int run_cli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
