// An analysis of a calculator for the study tests: its initial texts with a few settings.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "calculators.hpp"
#include "controls.hpp"
#include "study.hpp"

namespace vialtra::documents {

inline Analysis analysis_of(std::string_view key, std::string facility, std::string scenario,
                            std::initializer_list<std::pair<const char*, const char*>> settings = {}) {
  const Calculator& calculator = *calculator_with_key(key);
  TextTable texts(calculator.controls);
  for (const auto& [name, text] : settings) texts.set_text(name, text);
  return make_analysis(calculator, facility, scenario, texts);
}

}  // namespace vialtra::documents
