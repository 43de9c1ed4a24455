// The study summary: where each analysis stands, what its run gave, and how a cell reads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis_fixture.hpp"
#include "calculators.hpp"
#include "study_summary.hpp"

namespace vialtra::documents {
namespace {

TEST(StudySummary, FacilitiesAreRowsInTheOrderTheyFirstComeAndScenariosColumns) {
  // The first analysis is A1 in the second scenario, so A1 is row 0 although its first-scenario
  // analysis comes last.
  const Study study{
      "s",
      {"Stato di fatto", "Stato di progetto"},
      {analysis_of("motorway", "A1", "Stato di progetto"), analysis_of("ramps", "Svincolo", "Stato di fatto"),
       analysis_of("motorway", "A1", "Stato di fatto")}};
  const SummaryLayout layout = summary_layout(study);
  EXPECT_EQ(layout.facilities, (std::vector<std::string>{"A1", "Svincolo"}));
  EXPECT_EQ(layout.scenarios, study.scenarios);
  using Row = std::vector<std::optional<std::size_t>>;
  // Each cell holds the analysis index: A1 is 2 under "Stato di fatto" and 0 under "Stato di
  // progetto"; Svincolo has only analysis 1, so its second cell is empty.
  EXPECT_EQ(layout.cells, (std::vector<Row>{{2, 0}, {1, std::nullopt}}));
}

// Four outcomes: headline results, a refusal shown as "nessun risultato", a parse error kept
// verbatim in error and prefixed with "errore: " in the cell, and an iterated roundabout whose
// grade is "saturo".
TEST(StudySummary, EachAnalysisGivesItsKeyResultsItsRefusalOrItsError) {
  const Study study{"s",
                    {"S"},
                    {analysis_of("motorway", "grade and density", "S"),
                     analysis_of("two_lane_road", "refused", "S", {{"AndTerreno_TXT", "montuoso"}}),
                     analysis_of("motorway", "not a number", "S", {{"corsie_TXT", "due"}}),
                     analysis_of("roundabout", "iterated", "S")}};
  const std::vector<AnalysisOutcome> outcomes = run_analyses(study);
  ASSERT_EQ(outcomes.size(), 4u);
  // Q / VFL of the motorway's report: 1793.04 / 90.2 = 19.88 passenger cars per km and lane.
  EXPECT_EQ(cell_text(outcomes[0]), "D 19.88 autovetture/km/corsia");
  EXPECT_EQ(cell_text(outcomes[1]), "nessun risultato");
  EXPECT_EQ(outcomes[2].error, "'due' is not a valid integer value.");
  EXPECT_EQ(cell_text(outcomes[2]), "errore: 'due' is not a valid integer value.");
  EXPECT_EQ(outcomes[3].results.grade, "saturo");
}

TEST(StudySummary, AHeadlineIsWrittenToHundredthsWithItsUnit) {
  // Two decimals by rounding: 43.0549 becomes 43.05, followed by a space and the unit.
  EXPECT_EQ(headline_text({"delay", "Ritardo massimo", "s/veicolo", 43.0549}), "43.05 s/veicolo");
  // No trailing zeros (0.5, not 0.50), and with an empty unit there is no trailing space.
  EXPECT_EQ(headline_text({"weaving_ratio", "Rapporto di scambio", "", 0.5}), "0.5");
  EXPECT_EQ(headline_text({"density", "Densità", "autovetture/km/corsia", std::nan("")}), "NAN autovetture/km/corsia");
  // With an empty grade and an empty unit the cell holds the value alone, with no leading or
  // trailing space.
  EXPECT_EQ(cell_text({KeyResults{"", {"density", "Densità", "", std::nan("")}, {}}, ""}), "NAN");
}

}  // namespace
}  // namespace vialtra::documents
