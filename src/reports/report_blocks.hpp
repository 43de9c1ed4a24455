// A report's lines read as what they frame: titles, headings, tables, label/value pairs, the grade, text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vialtra::reports {

/// The cells of one row, each as the report writes it (without the tabs and the spaces around it).
using Row = std::vector<std::string>;

enum class BlockKind {
  Title,         ///< the title in a boxed banner ("RISULTATI")
  Heading,       ///< a section heading framed by stars or dashes ("Matrice O/D")
  Table,         ///< tab-separated rows, the first naming the columns when `header`
  Pairs,         ///< "label : value" pairs, one or more per row: label, value, label, value...
  Columns,       ///< pair blocks side by side, each under its own heading (`children`)
  Grade,         ///< the grade line: `title` its caption, `grade` the grade (may be empty)
  Text,          ///< sentences, one per line
  Preformatted,  ///< lines that fit no pattern, to be shown in a fixed-width font
  Omission,      ///< what a long run leaves out, said in one line
};

struct ReportBlock {
  BlockKind kind = BlockKind::Text;
  std::string title = {};
  std::string grade = {};
  std::vector<Row> rows = {};
  bool header = false;
  std::vector<std::string> lines = {};
  std::vector<ReportBlock> children = {};
  friend bool operator==(const ReportBlock&, const ReportBlock&) = default;
};

/// @brief The blocks of a calculator's report, in its order; nothing is reworded and no line is
/// left out, except that with `fold` a roundabout's iterations beyond the first two and the last
/// two become one Omission block. `calculator_key` is the registry's key ("roundabout"...): each
/// calculator frames its report in its own way.
std::vector<ReportBlock> report_blocks(std::string_view calculator_key, std::span<const std::string> lines,
                                       bool fold = false);

/// @brief A report cell that is a number as the number rules write it ("1793.04", ".600", "-9E-5");
/// nullopt for any other text, "NAN" and "INF" among them.
std::optional<double> number_in(std::string_view cell);

/// @brief True for a number, or "NAN", "INF", "-INF": what a table aligns to the right.
bool is_numeric_cell(std::string_view cell);

/// @brief True for a caption under or beside which a report writes grades: the columns "Livello
/// Servizio" and "LoS", the rows "LoS.Medio" and a roundabout's "Flusso" (its flow classes).
bool names_grades(std::string_view caption);

/// @brief The line that stands for lines a results area left out: "[... N righe omesse ...]".
std::string omitted_lines_marker(std::size_t count);

}  // namespace vialtra::reports
