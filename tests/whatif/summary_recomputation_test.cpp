// The summary recomputed in the background gives what the window's own thread would, and can be stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calculators.hpp"
#include "csv_text.hpp"
#include "summary_recomputation.hpp"

namespace vialtra::documents {
namespace {

// An outcome as text, every figure exact ("NAN" equal to "NAN").
std::string text_of(const AnalysisOutcome& outcome) {
  // number_cell with false writes each figure exactly, so equal texts mean equal figures, and NaN
  // compares equal to NaN.
  std::string text = outcome.error + "|" + outcome.results.grade + "|" + outcome.results.headline.key + "=" +
                     whatif::number_cell(outcome.results.headline.value, false);
  for (const KeyElement& element : outcome.results.elements) {
    text += "|" + element.name + ":" + element.grade;
    for (const KeyFigure& figure : element.figures) {
      text += " " + figure.key + "=" + whatif::number_cell(figure.value, false);
    }
  }
  return text;
}

// Every calculator gets three analyses, named S0, S1 and so on, with flows at 100, at the
// non-number "abc" and at 2500, so error outcomes are compared too.
Study small_study() {
  Study study{"Rete", {"Stato di fatto"}, {}};
  int index = 0;
  for (const Calculator* calculator : all_calculators()) {
    for (const char* volume : {"100", "abc", "2500"}) {
      TextTable texts(calculator->controls);
      for (const ControlSpec& declared : calculator->controls) {
        // A control counts as a flow when its name starts with Q or Volume; the others keep their
        // declared texts.
        const bool flow = declared.name.starts_with("Q") || declared.name.starts_with("Volume");
        if (flow) texts.set_text(declared.name, volume);
      }
      study.analyses.push_back(make_analysis(*calculator, "S" + std::to_string(index++), "Stato di fatto", texts));
    }
  }
  return study;
}

TEST(SummaryRecomputation, GivesEveryOutcomeTheWindowsThreadWould) {
  const Study study = small_study();
  // The serial run is the reference the background results must match.
  const std::vector<AnalysisOutcome> expected = run_analyses(study);
  SummaryRecomputation recomputation(study, 3);
  recomputation.wait();
  EXPECT_TRUE(recomputation.finished());
  // Indices may come ready in any order, so they are sorted before being matched to the study's
  // analyses.
  std::vector<std::size_t> ready = recomputation.take_ready();
  std::sort(ready.begin(), ready.end());
  ASSERT_EQ(ready.size(), study.analyses.size());
  for (std::size_t i = 0; i < ready.size(); ++i) {
    EXPECT_EQ(ready[i], i);
    EXPECT_EQ(text_of(recomputation.outcome(i)), text_of(expected[i])) << i;
    EXPECT_EQ(text_of(summary_outcome(study.analyses[i])), text_of(expected[i])) << i;
  }
  // Each index is handed out once; after all were taken nothing is left.
  EXPECT_TRUE(recomputation.take_ready().empty());
}

TEST(SummaryRecomputation, StopsWhenCancelled) {
  Study study = small_study();
  // Six doublings give 64 copies of the study, enough work for cancelling to cut short.
  for (int copy = 0; copy < 6; ++copy) {
    const std::vector<Analysis> analyses = study.analyses;
    study.analyses.insert(study.analyses.end(), analyses.begin(), analyses.end());
  }
  SummaryRecomputation recomputation(study, 2);
  // Right after cancelling, any number of outcomes up to the total may be done, and take_ready
  // must hand out exactly those.
  recomputation.cancel();
  EXPECT_LE(recomputation.done(), recomputation.size());
  const std::size_t done = recomputation.done();
  EXPECT_EQ(recomputation.take_ready().size(), done);
}

}  // namespace
}  // namespace vialtra::documents
