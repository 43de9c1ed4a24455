// The study file's text: versioned UTF-8 JSON, written from a study and read back with every check.
#pragma once

#include <string>
#include <string_view>

#include "study.hpp"

namespace vialtra::documents {

/// What the file says it is, and the version of its layout that this program writes.
inline constexpr std::string_view kFormatName = "vialtra-studio";
inline constexpr int kFormatVersion = 1;

/// @brief The study as UTF-8 JSON text, indented, ended by a line break: "format",
/// "version", "name", "scenarios", then "analyses", each with "facility", "scenario",
/// "calculator" and "controls" (every control's text by its name, in declared order).
/// @throws DocumentError when a text is not valid UTF-8.
std::string study_json(const Study& study);

/// @brief The study of a JSON text written by study_json or by hand. A control left out keeps
/// its initial text; the analysis holds every declared control. Refused with the reason (for
/// a text that is not JSON, with its line and column): a value of the wrong type, a field
/// missing or unknown, a file of another format or of a newer version, an unknown calculator
/// or control, a combo box's text that is not one of its items, a radio group's that is not
/// one of its buttons, a scenario not among the study's, two analyses of one facility in one
/// scenario, a scenario listed twice.
/// @throws DocumentError whose message is the reason, in Italian.
Study read_study_json(std::string_view text);

}  // namespace vialtra::documents
