// Sensitivity runs: every combination of the values of one or more fields, each analysed in turn.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "batch.hpp"
#include "evaluation.hpp"
#include "value_range.hpp"

namespace vialtra::whatif {

/// @brief The texts of combination `index` (0 to combination_count - 1), one per range: the first
/// range changes slowest, the last fastest.
std::vector<std::string> combination_texts(std::span<const ValueRange> ranges, std::int64_t index);

/// Called for each combination in order, on the calling thread: its index, its texts and what it gave.
using CombinationSink =
    std::function<void(std::int64_t index, const std::vector<std::string>& texts, const Evaluation& evaluation)>;

/// @brief Runs the calculator over `base` with each combination of the ranges set, spread over
/// options.threads workers, and hands each to `sink` in order.
/// @throws RangeError beyond kMostCombinations, and what the sink throws.
void run_sensitivity(const Calculator& calculator, const TextTable& base, std::span<const ValueRange> ranges,
                     const RunOptions& options, const CombinationSink& sink);

/// @brief run_sensitivity as CSV into `sink`: the varied controls' names, then result_header's columns;
/// one line per combination. options.separator is ',' when not given (';' with a decimal comma). A
/// combination with an error is reported to `problems` as "NAME=TEXT, NAME2=TEXT2".
/// @throws RangeError beyond kMostCombinations, and what the sink throws.
RunSummary write_sensitivity(const Calculator& calculator, const TextTable& base, std::span<const ValueRange> ranges,
                             const RunOptions& options, ByteSink& sink, const ProblemSink& problems);

}  // namespace vialtra::whatif
