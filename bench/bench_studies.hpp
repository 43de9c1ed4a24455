// The studies the benchmarks time: every kind of facility with its traffic varied, and the worst case.
#pragma once

#include <string>

#include "calculators.hpp"
#include "number_text.hpp"
#include "signalized.hpp"
#include "study.hpp"

namespace vialtra::bench {

using documents::Study;

class SilentFeedback final : public Feedback {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

inline const char* const kScenarios[] = {"Stato di fatto", "Stato di progetto", "Anno 2035"};

// The texts of one analysis: the calculator's initial ones with its traffic scaled, so that
// facilities differ (and some are refused or saturated, as in a real study).
inline TextTable traffic_texts(const Calculator& calculator, int facility) {
  TextTable texts(calculator.controls);
  const double scale = 0.6 + 0.1 * (facility % 8);
  for (const ControlSpec& declared : calculator.controls) {
    const std::string_view name = declared.name;
    const bool flow = name.starts_with("Q") || name.starts_with("Volume") || name == "VHP_TXT" ||
                      name.starts_with("portata") || name.ends_with("portata_TXT");
    if (flow && declared.kind == ControlKind::Field) {
      texts.set_text(name, float_text(std::stod(std::string(declared.default_text)) * scale));
    }
  }
  return texts;
}

// A realistic signalized intersection: twelve movements with traffic, four phases with separate left turns.
inline TextTable signalized_texts(int facility) {
  signal::MemoryIntersection intersection;
  signal::number_rows(intersection);
  const int flows[12] = {80, 270, 70, 60, 250, 60, 40, 170, 50, 25, 140, 45};
  for (int row = 0; row < signal::kMovementRows; ++row) {
    const std::string cells[] = {std::to_string(flows[row] + facility % 50), "3.4", "1", "2", "urbana", "5", "10", "4"};
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      intersection.set_movement_cell(row, column, cells[column - 1]);
    }
  }
  intersection.set_lane_configuration(signal::Approach::West, 2);
  intersection.set_lane_configuration(signal::Approach::South, 1);
  signal::fill_phase_example(intersection, signal::PhaseExample::SeparateLeftTurns);
  TextTable texts(signalized::controls());
  signalized::copy_texts(intersection, texts);
  return texts;
}

// Facilities of every kind in turn, each in three scenarios.
inline Study mixed_study(int analyses) {
  Study study{"Studio di impatto", {kScenarios[0], kScenarios[1], kScenarios[2]}, {}};
  const auto registered = registered_calculators();
  for (int index = 0; index < analyses; ++index) {
    const int facility = index / 3;
    const Calculator& calculator = *registered[static_cast<std::size_t>(facility) % registered.size()].calculator;
    const TextTable texts = &calculator == &signalized::kCalculator ? signalized_texts(facility)
                                                                    : traffic_texts(calculator, facility + index % 3);
    study.analyses.push_back(documents::make_analysis(calculator, "Struttura " + std::to_string(facility + 1),
                                                      kScenarios[index % 3], texts));
  }
  return study;
}

// The worst case: roundabouts whose total capacity iterates 264 times each.
inline Study roundabout_study(int analyses) {
  Study study{"Rotatorie", {kScenarios[0], kScenarios[1], kScenarios[2]}, {}};
  const Calculator& roundabout = *calculator_with_key("roundabout");
  const TextTable texts(roundabout.controls);
  for (int index = 0; index < analyses; ++index) {
    study.analyses.push_back(documents::make_analysis(roundabout, "Rotatoria " + std::to_string(index / 3 + 1),
                                                      kScenarios[index % 3], texts));
  }
  return study;
}

}  // namespace vialtra::bench
