// The runner's what-if forms of a calculator: --varia ranges, --volumi-di-servizio and --casi batches.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch.hpp"
#include "calculator.hpp"
#include "value_range.hpp"

namespace vialtra {

/// The what-if options of one run of a calculator.
class WhatIfRequest {
 public:
  /// @brief Takes --varia, --volumi-di-servizio, --casi, --out, --separatore, --virgola-decimale and
  /// --thread out of the arguments and puts the others into `rest`, in order. Returns an empty text or
  /// the usage error (a range that cannot be run among them, naming what is wrong).
  std::string take_options(const Calculator& calculator, std::span<const std::string_view> args,
                           std::vector<std::string_view>& rest);

  /// True when the run is a sensitivity run, service volumes or a batch.
  bool requested() const { return !ranges_.empty() || service_volumes_ || cases_.has_value(); }

  /// @brief Runs it over the texts the settings left: the CSV or the table on stdout (or --out), each
  /// bad row on `err` as `errore (PLACE): TEXT`, at most 100 of them and then their count. Returns the
  /// runner's exit status: 1 when a file cannot be read or written or a row has an error.
  int run(const Calculator& calculator, const TextTable& texts, std::optional<std::int64_t> iteration_limit,
          std::ostream& out, std::ostream& err) const;

 private:
  std::vector<whatif::ValueRange> ranges_;
  bool service_volumes_ = false;
  std::optional<std::string> cases_;
  std::optional<std::string> output_;
  whatif::RunOptions options_;
};

/// The names of the what-if options that take a value (for --help among the arguments).
inline constexpr std::string_view kWhatIfValuedOptions[] = {"--varia", "--casi", "--out", "--separatore", "--thread"};

/// @brief The lines of --help that describe the what-if options, with the calculator's demand.
std::string whatif_help(const Calculator& calculator);

}  // namespace vialtra
