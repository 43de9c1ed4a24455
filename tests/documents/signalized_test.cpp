// The signalized intersection as a calculator: the runner's control names, the texts in and out of its
// model, and its handler as the phasing command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators.hpp"
#include "phase_timing.hpp"
#include "signalized.hpp"
#include "verification.hpp"

namespace vialtra::signalized {
namespace {

// Drops every tone and message box, so the handler runs with no sound and no dialog during the
// tests.
class SilentFeedback final : public Feedback {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

TEST(Signalized, ItsControlsAreTheRunnersNamesInTheEditorsOrder) {
  std::vector<std::string_view> names;
  for (const ControlSpec& declared : controls()) names.push_back(declared.name);
  // 8 + 1 + 4 + 96 + 48 = 157 names, so index 13 is the first movement cell, 13 + 95 = 108 is the
  // last of its 96 cells, and 109 is the first phase cell.
  ASSERT_EQ(names.size(), 8u + 1 + 4 + 12 * 8 + 4 * 12);
  EXPECT_EQ(names[0], "FSo_TXT");
  EXPECT_EQ(names[8], "NomeRete_TXT");
  EXPECT_EQ(names[9], "corsie_ovest");
  EXPECT_EQ(names[12], "corsie_sud");
  EXPECT_EQ(names[13], "Tabella_Dati[1][1]");
  EXPECT_EQ(names[13 + 95], "Tabella_Dati[12][8]");
  EXPECT_EQ(names[13 + 96], "Tabella_Fasi[1][1]");
  EXPECT_EQ(names.back(), "Tabella_Fasi[4][12]");
  // The east approach is a choice control; its four items are the lane configurations a text may
  // take.
  EXPECT_EQ(control_named(controls(), "corsie_est").items.size(), 4u);
  EXPECT_EQ(calculator_with_key("signalized"), &kCalculator);
}

// Movements with traffic, separate left-turn phases, and a name and configurations of its own.
signal::MemoryIntersection realistic_intersection() {
  signal::MemoryIntersection model;
  signal::number_rows(model);
  const int flows[12] = {80, 270, 70, 60, 250, 60, 40, 170, 50, 25, 140, 45};
  // Each of the 12 movement rows gets its own flow in column 1 and the same seven texts in columns
  // 2 to 8; column 0 is not written here, after number_rows.
  for (int row = 0; row < signal::kMovementRows; ++row) {
    const std::string cells[] = {std::to_string(flows[row]), "3.4", "1", "2", "urbana", "5", "10", "4"};
    for (int column = 1; column < signal::kMovementColumns; ++column) {
      model.set_movement_cell(row, column, cells[column - 1]);
    }
  }
  // West and south get other configurations than the initial ones, so the round trip below also
  // carries lane choices.
  model.set_lane_configuration(signal::Approach::West, 2);
  model.set_lane_configuration(signal::Approach::South, 3);
  model.set_name("Piazza Garibaldi");
  model.set_timing(signal::TimingField::Yellow, "5");
  signal::fill_phase_example(model, signal::PhaseExample::SeparateLeftTurns);
  return model;
}

TEST(Signalized, TheTextsOfAnIntersectionMakeTheSameIntersection) {
  const signal::MemoryIntersection model = realistic_intersection();
  TextTable texts(controls());
  copy_texts(model, texts);
  // West configuration 2 becomes the choice text "2 corsie B"; row 2's flow of 270 lands in
  // Tabella_Dati[2][1], so the table's indices start at 1.
  EXPECT_EQ(texts.text("corsie_ovest"), "2 corsie B");
  EXPECT_EQ(texts.text("Tabella_Dati[2][1]"), "270");
  EXPECT_EQ(texts.text("Tabella_Fasi[1][2]"), "X");
  // Reading the texts back must rebuild an equal model, which proves no field is lost between
  // model and texts.
  EXPECT_TRUE(intersection(texts) == model);
}

TEST(Signalized, ItsHandlerWritesThePhasingCommandsReport) {
  signal::MemoryIntersection model = realistic_intersection();
  SilentFeedback feedback;
  MemoryReport expected;
  // The expected report comes from calling the design and then the verification on the same model
  // into one report; the handler must write exactly those lines in that order.
  const signal::PhasingDesign design = signal::design_phasing(model, expected, feedback);
  signal::verify_phasing(design, model, expected, feedback);

  TextTable texts(controls());
  copy_texts(model, texts);
  MemoryReport report;
  kCalculator.calculate(texts, report, feedback);
  EXPECT_EQ(report.lines(), expected.lines());
  // Guards against both reports being empty or trivially short, in which case the equality above
  // would prove nothing.
  EXPECT_GT(report.lines().size(), 20u);
}

}  // namespace
}  // namespace vialtra::signalized
