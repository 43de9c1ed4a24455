// Intersections for the phasing tests: neutral geometry, so each test changes only what it shows.
#pragma once

#include <array>
#include <string>

#include "intersection.hpp"
#include "number_input.hpp"

namespace vialtra::signal::testing {

/// The phasing's two warnings, as the message boxes and the report show them.
inline const std::string kNoLaneGroupText = "PROBLEMA : Calcolo Gamma.critici";
inline const std::string kOverTargetText = "PROBLEMA : Xc < Somma.GammaCritici provare ad aumentare il valore di Xc";

/// Every movement on one lane 3.6 wide, level, no heavy vehicles, parking or buses,
/// outside the city centre, with the given flows; the phase table empty.
inline MemoryIntersection neutral_intersection(const std::array<int, 12>& flows) {
  MemoryIntersection intersection;
  number_rows(intersection);
  for (int row = 0; row < kMovementRows; ++row) {
    const std::array<std::string, kMovementColumns> cells = {std::to_string(row + 1),
                                                             std::to_string(flows[static_cast<std::size_t>(row)]),
                                                             "3.6",
                                                             "1",
                                                             "0",
                                                             "urbana",
                                                             "0",
                                                             "0",
                                                             "0"};
    for (int column = 1; column < kMovementColumns; ++column) {
      intersection.set_movement_cell(row, column, cells[static_cast<std::size_t>(column)]);
    }
  }
  return intersection;
}

/// Marks the movements of a phase row (0 to 3) with "X".
inline void mark(Intersection& intersection, int row, std::initializer_list<int> movements) {
  for (int movement : movements) intersection.set_phase_cell(row, movement, "X");
}

/// The message of the conversion error the call raises, or "no error".
template <typename Call>
std::string conversion_error_of(Call call) {
  try {
    call();
  } catch (const ConversionError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace vialtra::signal::testing
