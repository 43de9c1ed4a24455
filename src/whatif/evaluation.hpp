// One analysis run for its key results only: no report kept, tones silent, message boxes collected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calculator.hpp"

namespace vialtra::whatif {

/// What one run of a calculate handler gave.
struct Evaluation {
  /// Empty when a message box refused the input or an error ended the handler.
  KeyResults results;
  /// Each message box's text, in order; then a note when the iteration limit stopped the iterations.
  std::vector<std::string> messages;
  /// Why the handler ended early: a control whose text is not a number, named with its text, or the
  /// error box's text of any other error; empty when it ran to its end.
  std::string error;
  friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

/// @brief Runs the calculator's handler over `texts` as its window would, into a results area that
/// keeps nothing (so an iterating calculator skips formatting its iteration lines), with silent tones
/// and each message box collected. An iterating calculator stops after `iteration_limit` iterations.
/// A conversion error is reported as `NAME: "TEXT" non è un numero` (`... non è un numero intero`),
/// naming the first declared field whose text its reading rule refuses.
Evaluation evaluate(const Calculator& calculator, ControlTexts& texts,
                    std::int64_t iteration_limit = kDefaultIterationLimit);

/// @brief The problem of a field's text under its reading rule (`NAME: "TEXT" non è un numero`);
/// empty when the rule reads it, and for combo boxes and radio groups.
std::string field_problem(const ControlSpec& declared, std::string_view text);

}  // namespace vialtra::whatif
