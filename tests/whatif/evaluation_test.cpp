// One analysis for its key results: conversion errors name their field, messages are collected, an
// iteration limit is noted; and every key result a calculator gives has its declared column.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calculators.hpp"
#include "csv_text.hpp"
#include "evaluation.hpp"
#include "result_columns.hpp"

namespace vialtra::whatif {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// Starts from the calculator's own texts in a fresh table. Only the listed fields are overridden,
// and the analysis then runs with the given iteration limit.
Evaluation run(const char* command, const Settings& settings, std::int64_t iteration_limit = kDefaultIterationLimit) {
  const Calculator& calculator = *find_calculator(command);
  TextTable texts(calculator.controls);
  for (const auto& [name, text] : settings) texts.set_text(name, text);
  return evaluate(calculator, texts, iteration_limit);
}

TEST(Evaluation, NamesTheFieldThatIsNotANumber) {
  struct Case {
    const char* command;
    Settings settings;
    const char* error;
  };
  // Integer fields refuse "2.5". Decimal fields given a comma get a hint about the point. An empty
  // text is refused like any other non-number. Each error names its field.
  const Case cases[] = {
      // clang-format off
      {"autostrada", {{"VolumeOraPunta_TXT", "abc"}}, "VolumeOraPunta_TXT: \"abc\" non è un numero"},
      {"autostrada", {{"corsie_TXT", "2.5"}}, "corsie_TXT: \"2.5\" non è un numero intero"},
      {"autostrada", {{"LargCorsia_TXT", "3,5"}},
       "LargCorsia_TXT: \"3,5\" non è un numero (i decimali vanno dopo il punto)"},
      {"intersezione", {{"Q_7_TXT", ""}}, "Q_7_TXT: \"\" non è un numero"},
      // clang-format on
      // Not a conversion: the error box's own text.
      // clang-format off
      {"scambio", {{"corsie_TXT", "4"}, {"VFL_TXT", "110"}, {"lunghezza_TXT", "-200"}, {"Q_AC_TXT", "2000"},
                   {"Q_AD_TXT", "1200"}, {"Q_BC_TXT", "900"}, {"Q_BD_TXT", "100"}},
       "Invalid floating point operation."},
      // clang-format on
  };
  for (const Case& c : cases) {
    // On any error the key results stay at their empty default.
    const Evaluation evaluation = run(c.command, c.settings);
    EXPECT_EQ(evaluation.error, c.error) << c.command;
    EXPECT_EQ(evaluation.results, KeyResults{}) << c.command;
  }
}

TEST(Evaluation, CollectsMessagesAndNotesAStoppedIteration) {
  // A refusal is collected as a message rather than an error, and it leaves no grade.
  const Evaluation refused = run("strada", {{"AndTerreno_TXT", "montuoso"}});
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_TRUE(refused.messages[0].starts_with("Il terreno \"montuoso\" non è coperto")) << refused.messages[0];
  EXPECT_TRUE(refused.results.grade.empty());

  // A limit of 1 stops the roundabout's iteration. This adds a note but still gives a grade, while
  // the default limit adds no message.
  const Evaluation stopped = run("rotatoria", {}, 1);
  EXPECT_EQ(stopped.messages, std::vector<std::string>{"iterazioni fermate dopo 1, come con \"Ferma le iterazioni\""});
  EXPECT_FALSE(stopped.results.grade.empty());
  EXPECT_TRUE(run("rotatoria", {}).messages.empty());
}

// Inputs that give each calculator's every part: results, refusals, and the parts that come and go.
const std::vector<std::pair<const char*, Settings>>& varied_inputs() {
  // Built once on first call and shared by every use of varied_inputs().
  static const std::vector<std::pair<const char*, Settings>> kInputs = {
      {"autostrada", {}},
      {"autostrada", {{"VolumeOraPunta_TXT", "9000"}}},
      {"strada", {}},
      // clang-format off
      {"strada", {{"VHP_TXT", "200"}, {"DistrTraff_TXT", "90/10"}}},
      {"rampa", {{"corsie_TXT", "3"}, {"VFL_TXT", "110"}, {"portata_monte_TXT", "3000"}, {"Rampa_E_portata_TXT", "600"},
                 {"Rampa_E_lunghezza_TXT", "250"}, {"Rampa_E_velocita_TXT", "60"}}},
      {"scambio", {{"corsie_TXT", "4"}, {"VFL_TXT", "110"}, {"lunghezza_TXT", "200"}, {"Q_AC_TXT", "2000"},
                   {"Q_AD_TXT", "1200"}, {"Q_BC_TXT", "900"}, {"Q_BD_TXT", "100"}}},
      {"intersezione", {}},
      {"intersezione", {{"Q_8_TXT", "0"}, {"Q_4_TXT", "900"}}},
      {"rotatoria", {}},
      {"rotatoria", {{"Q12_TXT", "0"}, {"Q13_TXT", "0"}, {"Q14_TXT", "0"}}},
      // clang-format on
  };
  return kInputs;
}

TEST(ResultColumns, EveryKeyResultHasItsDeclaredColumn) {
  for (const auto& [command, settings] : varied_inputs()) {
    const Calculator& calculator = *find_calculator(command);
    const ResultLayout* layout = result_layout(calculator);
    ASSERT_NE(layout, nullptr) << command;
    const Evaluation evaluation = run(command, settings);
    ASSERT_FALSE(evaluation.results.elements.empty()) << command;
    // An element with an empty name is the whole facility and is matched against facility_figures.
    // A named element must be one of the layout's parts and is matched against part_figures.
    for (const KeyElement& element : evaluation.results.elements) {
      const bool whole = element.name.empty();
      EXPECT_TRUE(whole || std::find(layout->parts.begin(), layout->parts.end(), element.name) != layout->parts.end())
          << command << ": " << element.name;
      const std::span<const FigureColumn> columns = whole ? layout->facility_figures : layout->part_figures;
      for (const KeyFigure& figure : element.figures) {
        // Each figure's key must have a column whose label and unit match the figure's.
        const auto column =
            std::find_if(columns.begin(), columns.end(), [&](const FigureColumn& c) { return c.key == figure.key; });
        ASSERT_NE(column, columns.end()) << command << ": " << element.name << " " << figure.key;
        EXPECT_EQ(column->label, figure.label) << command << ": " << figure.key;
        EXPECT_EQ(column->unit, figure.unit) << command << ": " << figure.key;
      }
    }
    std::vector<std::string> cells;
    result_cells(*layout, evaluation, false, cells);
    // However many elements a run gives, result_cells fills exactly one cell per header column.
    EXPECT_EQ(cells.size(), result_header(*layout).size()) << command;
  }
}

TEST(ResultColumns, CellsFollowTheHeaderWhateverTheRowGives) {
  const ResultLayout& layout = *result_layout(*find_calculator("intersezione"));
  const std::vector<std::string> header = result_header(layout);
  const auto column = [&](const std::string& name) {
    // Position of the named column in the header.
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  std::vector<std::string> cells;
  // Movement 8 without flow has no element: its cells stay empty, the others keep their places.
  const Evaluation evaluation = run("intersezione", {{"Q_8_TXT", "0"}});
  // The third argument, true, asks for decimal commas, which the headline value shows below.
  result_cells(layout, evaluation, true, cells);
  EXPECT_EQ(cells[column("Manovra 8: livello di servizio")], "");
  EXPECT_EQ(cells[column("Manovra 8: Ritardo [s/veicolo]")], "");
  const auto movement_9 = std::find_if(evaluation.results.elements.begin(), evaluation.results.elements.end(),
                                       [](const KeyElement& element) { return element.name == "Manovra 9"; });
  ASSERT_NE(movement_9, evaluation.results.elements.end());
  EXPECT_EQ(cells[column("Manovra 9: livello di servizio")], movement_9->grade);
  EXPECT_EQ(cells[column("grandezza principale")], "Ritardo massimo [s/veicolo]");
  EXPECT_EQ(cells[column("valore principale")], number_cell(evaluation.results.headline.value, true));
  EXPECT_NE(cells[column("valore principale")].find(','), std::string::npos);

  // A field that is not a number fails the whole analysis.
  const Evaluation failed = run("intersezione", {{"T_TXT", "x"}});
  result_cells(layout, failed, false, cells);
  EXPECT_EQ(cells.back(), "T_TXT: \"x\" non è un numero");
  // Every cell is empty except the last, which holds the error.
  EXPECT_EQ(std::count(cells.begin(), cells.end(), ""), static_cast<long>(cells.size()) - 1);
}

TEST(CsvText, NumbersReadBackAsTheSameDouble) {
  const double values[] = {0, 1800, 18.356, 0.1 + 0.2, 1e-5, -2.5, 1e300};
  // Each value written without commas must parse back to exactly the same double, including 0.1 +
  // 0.2 and 1e300.
  for (const double value : values) EXPECT_EQ(std::stod(number_cell(value, false)), value) << value;
  EXPECT_EQ(number_cell(2.5, true), "2,5");
  EXPECT_EQ(number_cell(std::numeric_limits<double>::quiet_NaN(), false), "NAN");
  EXPECT_EQ(number_cell(-std::numeric_limits<double>::infinity(), false), "-INF");
  std::string line;
  const std::vector<std::string> fields = {"a;b", "say \"hi\"", " x", "plain", ""};
  // Fields holding the separator, a quote or a leading space are quoted, with inner quotes
  // doubled. Plain and empty fields are written bare, and the line ends with "\n".
  append_csv_line(line, fields, ';');
  EXPECT_EQ(line, "\"a;b\";\"say \"\"hi\"\"\";\" x\";plain;\n");
}

}  // namespace
}  // namespace vialtra::whatif
