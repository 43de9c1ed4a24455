// The signalized intersection as a calculator: the editor's texts under the runner's control names,
// and the phasing command over the intersection they make.
#pragma once

#include <span>

#include "calculator.hpp"
#include "intersection.hpp"

namespace vialtra::signalized {

/// @brief Every text of the editor under the runner's names, in this order: the timing fields,
/// NomeRete_TXT, the lane configurations corsie_ovest, _est, _nord, _sud (combo boxes of the
/// configuration items), Tabella_Dati[R][C] (movement R 1-12, column C 1-8) and Tabella_Fasi[R][C]
/// (phase R 1-4, movement C 1-12). Each with the editor's start-up text; a cell's is empty.
std::span<const ControlSpec> controls();

/// @brief The editor's start-up state with numbered rows (as the main menu opens it),
/// then every control's text. A lane configuration that is not an item stays "3 corsie".
signal::MemoryIntersection intersection(const ControlTexts& texts);

/// @brief Puts every control's text into the intersection (column 0 of the tables stays as it is).
/// A lane configuration that is not an item leaves its approach as it is.
void put_texts(const ControlTexts& texts, signal::Intersection& intersection);

/// @brief Copies every text of the intersection into the controls of the same names.
void copy_texts(const signal::Intersection& intersection, ControlTexts& texts);

/// @brief The phasing command as the editor's button runs it: the design clears the report
/// and writes the phasing, then the verification appends its block. A conversion error
/// propagates out of it.
KeyResults phasing_command(signal::Intersection& intersection, ResultReport& report, Feedback& feedback);

/// The calculate handler: the phasing command over the intersection of the texts.
KeyResults calculate(ControlTexts& controls, ResultReport& report, Feedback& feedback);

extern const Calculator kCalculator;

}  // namespace vialtra::signalized
