// The key results of one calculator as CSV columns in a fixed order, whatever a row gives.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.hpp"
#include "evaluation.hpp"

namespace vialtra::whatif {

/// A figure shown in a column: its key in the key results, its caption and unit.
struct FigureColumn {
  std::string_view key;
  std::string_view label;
  std::string_view unit;
};

/// Every key result one calculator can give, declared so that the columns are known before any row
/// is run: the grade, the headline, the whole facility's figures, then each graded part with its
/// grade and figures. A part a row does not give (a movement without flow) leaves its cells empty.
struct ResultLayout {
  std::string_view grade_caption;                  ///< "livello di servizio", or the roundabout's "classe di flusso"
  std::span<const FigureColumn> facility_figures;  ///< of the element without a name
  std::vector<std::string> parts;                  ///< the named elements, in the report's order
  std::span<const FigureColumn> part_figures;      ///< of each named element
};

/// @brief The layout of one of the six calculators with a calculate button; null for another.
const ResultLayout* result_layout(const Calculator& calculator);

/// @brief The captions of the result columns: the grade, "grandezza principale", "valore principale",
/// each facility figure ("Densità [autovetture/km/corsia]"), each part's grade and figures
/// ("Manovra 4: livello di servizio", "Manovra 4: Ritardo [s/veicolo]"), "messaggi", "errore".
std::vector<std::string> result_header(const ResultLayout& layout);

/// @brief The cells of one evaluation under result_header's columns, into `cells` (resized and
/// reused): values as number_cell writes them, the messages joined by " | ".
void result_cells(const ResultLayout& layout, const Evaluation& evaluation, bool decimal_comma,
                  std::vector<std::string>& cells);

}  // namespace vialtra::whatif
