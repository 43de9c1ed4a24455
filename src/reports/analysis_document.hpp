// One analysis as the documents show it: who and what, the inputs, the report, the key results, the drawings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.hpp"
#include "key_results.hpp"
#include "phase_diagram.hpp"
#include "report.hpp"
#include "report_blocks.hpp"
#include "service_volume_section.hpp"
#include "study.hpp"

namespace vialtra::reports {

/// The program's name and version, as the documents' headers and footers give them.
inline constexpr std::string_view kProgramName = "Vialtra";
std::string_view program_version();

struct AnalysisDocument {
  std::string facility;          ///< e.g. "Rotatoria via Roma"
  std::string scenario;          ///< e.g. "Stato di fatto"
  std::string date;              ///< the day the document was made, "dd/mm/yyyy"
  std::string calculator_key;    ///< the registry's key, e.g. "roundabout"
  std::string calculator_title;  ///< the window's title
  /// The text of every declared control, in its declared order.
  std::vector<documents::ControlText> controls;
  /// The results area's lines, as the handler left them (the source of every results table).
  ReportLines lines;
  /// What the handler returned: the grade and the headline shown beside the title.
  KeyResults results;
  /// The error box's text when an error ended the handler; empty otherwise.
  std::string error;
  /// The phase diagram of a signalized intersection, as its results window draws it.
  std::optional<signal::PhaseDiagram> phase_diagram;
  /// The service volumes, for a calculator with a demand field once add_service_volumes found them.
  std::optional<ServiceVolumeSection> service_volumes;
};

/// @brief The document of an analysis that a window or the runner has just run: the current texts of
/// the calculator's controls, the results area's lines and what the handler returned.
/// @throws documents::DocumentError for a calculator that is not registered.
AnalysisDocument analysis_document(const Calculator& calculator, std::string facility, std::string scenario,
                                   const ControlTexts& texts, ReportLines lines, KeyResults results, std::string date);

/// An input table: a caption, the column headings and the rows, each row's first cell naming it.
struct InputTable {
  std::string title;  ///< empty for the table of the general data
  Row header;
  std::vector<Row> rows;
  friend bool operator==(const InputTable&, const InputTable&) = default;
};

/// @brief The inputs as tables, from the declared controls: the general data (caption, value,
/// unit), then the grids a facility's window lays out as grids (the movements of an intersection,
/// a roundabout's arms and origin-destination flows, the ramps' positions). Units without their
/// brackets; a radio group's button without the prefix its buttons share ("uscita", "B1").
std::vector<InputTable> input_tables(const AnalysisDocument& document);

/// A picture the facility's window shows: its resource path and what it shows.
struct WindowPicture {
  std::string resource;  ///< e.g. ":/intersections/rotatoria.svg"
  std::string caption;
  friend bool operator==(const WindowPicture&, const WindowPicture&) = default;
};

/// @brief The pictures of the facility's window as its inputs set them (the chosen weaving
/// type, each ramp position's kind); empty for a calculator without one.
std::vector<WindowPicture> window_pictures(const AnalysisDocument& document);

/// @brief The text of the control in the document; empty when it has none.
std::string control_text(const AnalysisDocument& document, std::string_view name);

/// @brief The results as the summary states them: "C", "saturo"; "nessun risultato" when the handler
/// refused the input, "errore" when an error ended it.
std::string grade_statement(const AnalysisDocument& document);

}  // namespace vialtra::reports
