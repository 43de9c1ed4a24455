// The study summary as CSV, with the separator a spreadsheet's regional settings expect.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "study_summary.hpp"

namespace vialtra::reports {

enum class CsvSeparator {
  Comma,      ///< "," and the decimal point, as everywhere in the program
  Semicolon,  ///< ";" and the decimal comma, for spreadsheets set to Italian
};

/// @brief The summary as CSV: a heading row, then one row per facility with three columns per
/// scenario: the grade, the headline's value to hundredths, what it is with its unit ("Densità
/// [autovetture/km/corsia]"); "errore" and its text when an error ended the analysis, "nessun
/// risultato" when the handler gave none, empty cells where the facility has no analysis. A field
/// holding the separator, a double quote or a line break is quoted. With Semicolon the text starts
/// with UTF-8's byte-order mark, by which spreadsheets recognise the accented letters.
std::string summary_csv(const documents::SummaryLayout& layout, std::span<const documents::AnalysisOutcome> outcomes,
                        CsvSeparator separator);

/// @brief Writes summary_csv through the file writer: whole or not at all.
/// @throws FileError "Cannot create file "NAME". REASON"; the file is then untouched.
void write_summary_csv(const std::filesystem::path& path, const documents::SummaryLayout& layout,
                       std::span<const documents::AnalysisOutcome> outcomes, CsvSeparator separator);

}  // namespace vialtra::reports
