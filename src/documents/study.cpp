// A study: scenarios and the analyses of its facilities, each the texts of a calculator's controls.
#include "study.hpp"

#include "calculators.hpp"

namespace vialtra::documents {

Analysis make_analysis(const Calculator& calculator, std::string_view facility, std::string_view scenario,
                       const ControlTexts& texts) {
  // A calculator missing from the registry has an empty key. An analysis with that key could not
  // be read back, since reading refuses unknown calculators.
  const std::string_view key = key_of(calculator);
  if (key.empty()) throw DocumentError("il calcolatore " + std::string(calculator.command) + " non è registrato.");
  Analysis analysis{std::string(facility), std::string(scenario), std::string(key), {}};
  analysis.controls.reserve(calculator.controls.size());
  // Only the declared controls are kept, in declared order, each with the text that `texts` holds
  // for it now.
  for (const ControlSpec& declared : calculator.controls) {
    analysis.controls.push_back({std::string(declared.name), texts.text(declared.name)});
  }
  return analysis;
}

Study single_analysis_study(Analysis analysis) {
  // The scenario list copies analysis.scenario before push_back moves the analysis. So the study's
  // only scenario is the analysis's own.
  Study study{std::string(kNewStudyName), {analysis.scenario}, {}};
  study.analyses.push_back(std::move(analysis));
  return study;
}

const Calculator& calculator_of(const Analysis& analysis) {
  const Calculator* calculator = calculator_with_key(analysis.calculator);
  if (calculator == nullptr) throw DocumentError("calcolatore sconosciuto \"" + analysis.calculator + "\".");
  return *calculator;
}

void put_texts(const Analysis& analysis, ControlTexts& texts) {
  for (const ControlText& control : analysis.controls) texts.set_text(control.name, control.text);
}

std::vector<std::size_t> matching_analyses(const Study& study, std::string_view calculator, std::string_view facility,
                                           std::string_view scenario) {
  // An empty filter matches any value. For example, facility "A" with the other two filters empty
  // gives the index of every analysis of A, in every scenario and calculator.
  const auto matches = [](std::string_view wanted, const std::string& value) {
    return wanted.empty() || wanted == value;
  };
  std::vector<std::size_t> found;
  for (std::size_t index = 0; index < study.analyses.size(); ++index) {
    const Analysis& analysis = study.analyses[index];
    if (matches(calculator, analysis.calculator) && matches(facility, analysis.facility) &&
        matches(scenario, analysis.scenario)) {
      found.push_back(index);
    }
  }
  return found;
}

}  // namespace vialtra::documents
