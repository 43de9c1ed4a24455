// A study: scenarios and the analyses of its facilities, each the texts of a calculator's controls.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.hpp"

namespace vialtra::documents {

/// A control's text under the control's name, as the runner's NAME=TEXT has it.
struct ControlText {
  std::string name;
  std::string text;
  friend bool operator==(const ControlText&, const ControlText&) = default;
};

/// One facility in one scenario, analysed by one calculator.
struct Analysis {
  std::string facility;    ///< e.g. "Rotatoria via Roma"
  std::string scenario;    ///< one of the study's scenarios, e.g. "Stato di fatto"
  std::string calculator;  ///< the registry's key, e.g. "roundabout"
  /// The text of every declared control of the calculator, in its declared order.
  std::vector<ControlText> controls;
  friend bool operator==(const Analysis&, const Analysis&) = default;
};

/// Facilities in scenarios: at most one analysis per facility and scenario.
struct Study {
  std::string name;
  std::vector<std::string> scenarios;
  std::vector<Analysis> analyses;
  friend bool operator==(const Study&, const Study&) = default;
};

/// A document that cannot be read or written; what() is the Italian message for the user.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The scenario and the study name a new document starts with.
inline constexpr std::string_view kFirstScenario = "Stato di fatto";
inline constexpr std::string_view kNewStudyName = "Nuovo studio";

/// @brief The analysis of `facility` in `scenario` holding the current text of every declared control.
/// @throws DocumentError for a calculator that is not registered.
Analysis make_analysis(const Calculator& calculator, std::string_view facility, std::string_view scenario,
                       const ControlTexts& texts);

/// @brief A new study, "Nuovo studio", holding the one analysis and its scenario.
Study single_analysis_study(Analysis analysis);

/// @brief The registered calculator of an analysis.
/// @throws DocumentError for a key that is not registered.
const Calculator& calculator_of(const Analysis& analysis);

/// @brief Sets every control text of the analysis into `texts`.
void put_texts(const Analysis& analysis, ControlTexts& texts);

/// @brief Indices of the analyses with that calculator key (any when empty), facility (any when
/// empty) and scenario (any when empty), in the study's order.
std::vector<std::size_t> matching_analyses(const Study& study, std::string_view calculator, std::string_view facility,
                                           std::string_view scenario);

}  // namespace vialtra::documents
