// The study as a workbook: a summary sheet and one sheet per analysis, numbers as numbers.
#pragma once

#include <filesystem>

#include "analysis_run.hpp"

namespace vialtra::reports {

/// @brief Writes the study's workbook (.xlsx) through the file writer, whole or not at all. The sheet
/// "Riepilogo": facilities by scenarios, three columns per scenario as the CSV (grade on its colour,
/// value, figure). Then one sheet per analysis, in the study's order ("1 FACILITY - SCENARIO", cut to
/// the 31 characters a sheet's name may have): who and when, the grade and headline, the inputs, the
/// report's blocks as rows. A text that is a number becomes a number shown with its decimals; any
/// other text ("NAN", "saturo", a heading) stays text.
/// @throws FileError "Cannot create file "NAME". REASON"; the file is then untouched.
void write_study_workbook(const std::filesystem::path& path, const StudyDocument& study);

/// @brief A sheet's name from a text: the characters a sheet's name may not hold ([ ] : * ? / \)
/// as "_", cut to 31 characters (not bytes), no apostrophe at either end.
std::string sheet_name(std::string_view text);

}  // namespace vialtra::reports
