// The intersection file: 24 tab-separated lines with header lines, its writer, reader and the reset.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "intersection.hpp"

namespace vialtra::signal {

/// Line numbers of the file, counted from 0.
inline constexpr int kMovementHeaderLine = 0;  // movements on lines 1 to 12
inline constexpr int kPhaseHeaderLine = 13;    // phases on lines 14 to 17
inline constexpr int kTimingHeaderLine = 18;
inline constexpr int kTimingLine = 19;
inline constexpr int kLaneHeaderLine = 20;
inline constexpr int kLaneLine = 21;
inline constexpr int kNameHeaderLine = 22;
inline constexpr int kNameLine = 23;
inline constexpr int kFileLines = 24;

/// What the dialogs call the file, and its pattern.
inline constexpr std::string_view kFileDescription = "Impianto semaforico";
inline constexpr std::string_view kFilePattern = "*.sem";
inline constexpr std::string_view kFileExtension = "sem";

/// @brief Splits a line into fields: runs of characters of code 0 to 32 separate
/// fields and never make empty ones; a field that starts with a double quote runs
/// to the next double quote that is not doubled ("" inside stands for one) and may
/// hold separators; any other field is a run of characters above code 32.
std::vector<std::string> split_fields(std::string_view line);

/// @brief A cell as a field that split_fields reads back as the same text: as it
/// is, or between double quotes (inner quotes doubled) when it is empty or holds a
/// character of code 32 or less or a double quote.
std::string field_text(std::string_view cell);

/// @brief The 24 lines of the file for the intersection's current texts. An empty
/// phase cell (columns 1 to 12) is written "0".
std::vector<std::string> intersection_lines(const Intersection& intersection);

/// A line missing from the file, or a field missing from a line.
class ListIndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// A lane configuration number outside 0 to 3.
class LaneConfigurationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// @brief Puts the file's texts into the intersection in file order: movement rows,
/// phase rows (a field "0" empties its cell), timing fields, lane configurations
/// (west, east, north, south), name (line 23, unsplit). Header lines and lines after
/// 23 are not read. A failure leaves in place everything put before it.
/// @throws ListIndexError "List index out of bounds (N)" for a missing line or field
/// (N its number from 0); ConversionError for a lane configuration that is not an
/// integer; LaneConfigurationError for one outside 0 to 3.
void read_intersection(std::span<const std::string> lines, Intersection& intersection);

/// @brief Empties columns 1 onwards of both tables, puts the timing fields back to
/// their initial texts and every approach on "3 corsie" (west, east, north, south).
/// The row numbers and the name stay.
void reset_intersection(Intersection& intersection);

}  // namespace vialtra::signal
