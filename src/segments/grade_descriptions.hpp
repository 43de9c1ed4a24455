// The grade banner and the six grade descriptions that close the ramp and weaving reports.
#pragma once

#include <string>
#include <string_view>

#include "report.hpp"

namespace vialtra {

/// @brief The sentence that describes a grade "A" to "F"; the empty text for no grade.
std::string_view grade_description(std::string_view grade);

/// @brief "***** Livello di Servizio " + grade + " *****".
std::string grade_banner(std::string_view grade);

/// @brief The closing block of a report: an empty line, the banner and the description.
ReportLines grade_block(std::string_view grade);

}  // namespace vialtra
