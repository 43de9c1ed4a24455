// The two-lane extra-urban road: the default report, the table boundaries, the grades and the
// inputs no table covers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "error_message.hpp"
#include "golden_cases.hpp"
#include "number_input.hpp"
#include "recording_feedback.hpp"
#include "two_lane_road.hpp"

namespace vialtra::two_lane_road {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// Starts from the default texts of every control in kControls and applies each pair in order, so a
// test names only the fields it changes and all others keep their defaults.
TextTable texts_with(const Settings& settings) {
  TextTable texts(kControls);
  for (const auto& [control, text] : settings) texts.set_text(control, text);
  return texts;
}

// Level terrain, no heavy vehicles and a peak-hour factor of 1: every flow rate equals the volume.
Settings plain_flow(const char* volume) {
  // clang-format off
  return {{"AndTerreno_TXT", "pianeggiante"}, {"MezziPes_TXT", "0"}, {"MezziRicr_TXT", "0"}, {"PHF_TXT", "1"},
          {"VHP_TXT", volume}};
  // clang-format on
}

// Takes the base list by value, so a shared list such as plain_flow(...) is never changed. The
// extra pairs go after it, so texts_with applies them last on any control both lists name.
Settings with(Settings settings, const Settings& more) {
  settings.insert(settings.end(), more.begin(), more.end());
  return settings;
}

// Runs read_input and compute directly, with no report and no feedback. A Rejection becomes a
// non-fatal failure carrying its message, and a default Result is returned. The table loop then
// keeps going and also reports the wrong quantity, instead of stopping at the first rejected case.
Result computed(const Settings& settings) {
  const Outcome outcome = compute(read_input(texts_with(settings)));
  if (const auto* rejection = std::get_if<Rejection>(&outcome)) ADD_FAILURE() << rejection->message;
  return std::holds_alternative<Result>(outcome) ? std::get<Result>(outcome) : Result{};
}

// With every field at its default, calculate must write exactly the stored report, play the
// completion chime and show no message.
TEST(TwoLaneRoad, DefaultTextsGiveTheWorkedReport) {
  TextTable texts(kControls);
  MemoryReport results;
  testing::RecordingFeedback feedback;
  calculate(texts, results, feedback);
  EXPECT_EQ(results.lines(), testing::golden_report("strada_default"));
  EXPECT_EQ(feedback.tones_played, testing::completion_chime());
  EXPECT_TRUE(feedback.messages.empty());
}

// One table lookup: the settings applied over the defaults, a function that picks the looked-up
// quantity out of the Result, and the value it must equal.
struct TableCase {
  const char* what;
  Settings settings;
  std::function<double(const Result&)> quantity;
  double expected;
};

// The accessors are plain functions, so they convert to the std::function in TableCase. Each one
// picks a single coefficient, so a case checks one table at a time.
double access(const Result& r) { return r.speed.access_reduction; }
double lane_shoulder(const Result& r) { return r.speed.lane_shoulder_reduction; }
double speed_equivalent(const Result& r) { return r.speed.heavy_equivalent; }
double speed_grade_factor(const Result& r) { return r.speed.grade_factor; }
double following_grade_factor(const Result& r) { return r.following.grade_factor; }
double no_passing(const Result& r) { return r.speed.no_passing_reduction; }
double split_addition(const Result& r) { return r.following.split_addition; }

// Every case starts again from the defaults, so the settings of one case never reach the next. The
// access cases at 0, 3, 9 and 12 all lie on the line through 0 → 0 and 12 → 8; for example 9 × 8 /
// 12 = 6. The volume 600 / 601 and Q 199 / 200 / 201 pairs pin which side of a band limit the
// limit value falls on. Column cases use only the 0 to 100 % percentages that the rejection test
// accepts.
TEST(TwoLaneRoad, TableRowsAndBoundaries) {
  const TableCase cases[] = {
      // Fa: exact rows, interpolation between rows, 16 beyond the last.
      {"access on a row", {{"AccessiKM_TXT", "12"}}, access, 8},
      {"access on the first row", {{"AccessiKM_TXT", "0"}}, access, 0},
      {"access on the last row", {{"AccessiKM_TXT", "24"}}, access, 16},
      {"access interpolated", {{"AccessiKM_TXT", "9"}}, access, 6},
      {"access interpolated in the first span", {{"AccessiKM_TXT", "3"}}, access, 2},
      {"access beyond the table", {{"AccessiKM_TXT", "30"}}, access, 16},
      // Fls: lane and shoulder classes closed above (shoulder 1.2 is class 2, lane 3.5 class 3).
      {"lane 2.7, class 1", {{"LCorsie_TXT", "2.7"}}, lane_shoulder, 7.7},
      {"lane 3.0, class 1", {{"LCorsie_TXT", "3.0"}}, lane_shoulder, 7.7},
      {"lane 3.3, class 2", {{"LCorsie_TXT", "3.3"}}, lane_shoulder, 5.9},
      {"lane 3.6, class 3", {{"LCorsie_TXT", "3.6"}}, lane_shoulder, 4.9},
      {"lane 3.61, class 4", {{"LCorsie_TXT", "3.61"}}, lane_shoulder, 4.2},
      {"shoulder 0, class 1", {{"LBanchine_TXT", "0"}}, lane_shoulder, 7.5},
      {"shoulder 0.6, class 1", {{"LBanchine_TXT", "0.6"}}, lane_shoulder, 7.5},
      {"shoulder 1.8, class 3", {{"LBanchine_TXT", "1.8"}}, lane_shoulder, 2.8},
      {"shoulder 1.9, class 4", {{"LBanchine_TXT", "1.9"}}, lane_shoulder, 0.7},
      // Flow bands of the raw volume (rolling terrain): 600 is still band 1.
      {"volume 600, band 1", {{"VHP_TXT", "600"}}, speed_equivalent, 2.5},
      {"volume 601, band 2", {{"VHP_TXT", "601"}}, speed_equivalent, 1.9},
      {"volume 1201, band 3", {{"VHP_TXT", "1201"}}, speed_equivalent, 1.5},
      // The second pass: Q* above 600 takes Fg from band 2 while Ehv keeps band 1.
      {"volume 500 keeps Ehv Vs of band 1", {{"VHP_TXT", "500"}}, speed_equivalent, 2.5},
      {"volume 500, Fg Vs from Q* Vs 892", {{"VHP_TXT", "500"}}, speed_grade_factor, 0.93},
      {"volume 500, Fg PTC from Q* PTC 795", {{"VHP_TXT", "500"}}, following_grade_factor, 0.94},
      {"volume 1150, Fg Vs from Q* Vs above 1200", {{"VHP_TXT", "1150"}}, speed_grade_factor, 0.99},
      // Fnp rows include their lower bound (20 % column).
      {"Q Vs 199", plain_flow("199"), no_passing, 0.0},
      {"Q Vs 200", plain_flow("200"), no_passing, 1.0},
      {"Q Vs 3200", plain_flow("3200"), no_passing, 0.8},
      {"row 15 as published", with(plain_flow("2900"), {{"SorpImp_TXT", "40"}}), no_passing, 0.1},
      {"no-passing 0 %", with(plain_flow("700"), {{"SorpImp_TXT", "0"}}), no_passing, 0.0},
      {"no-passing 100 %", with(plain_flow("700"), {{"SorpImp_TXT", "100"}}), no_passing, 6.2},
      // Fd/np rows include their upper bound (60/40 split, 20 % column).
      {"Q PTC 200", plain_flow("200"), split_addition, 11.8},
      {"Q PTC 201", plain_flow("201"), split_addition, 11.7},
      {"Q PTC above 2000", plain_flow("5000"), split_addition, 0.9},
      {"row 21 as published", with(plain_flow("1500"), {{"DistrTraff_TXT", "70/30"}, {"SorpImp_TXT", "40"}}),
       split_addition, 4.9},
      {"50/50 up to 3200", with(plain_flow("3200"), {{"DistrTraff_TXT", "50/50"}}), split_addition, 0.7},
      {"90/10 above 800", with(plain_flow("801"), {{"DistrTraff_TXT", "90/10"}, {"SorpImp_TXT", "100"}}),
       split_addition, 10.7},
      {"80/20 first row", with(plain_flow("150"), {{"DistrTraff_TXT", "80/20"}, {"SorpImp_TXT", "0"}}), split_addition,
       5.1},
  };
  // SCOPED_TRACE puts the case's description on any failure in the loop. EXPECT_DOUBLE_EQ allows
  // only a few ulps, so an expected value must be the table value itself, not a rounded one.
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.quantity(computed(c.settings)), c.expected);
  }
}

// road_grade must give the worse of the grade from speed and the grade from the following
// percentage. Examples: 95 km/h with 45 % gives B, and 60 km/h with 30 % gives E. A pair outside a
// grid, or NaN in either argument, gives the empty grade, as 120 km/h with 10 % and 85 km/h with
// 100.5 % show. An absurdly low speed such as -1e9 still gives E. The 80 / 80.0001 and 90.0001 /
// 40.0001 cases fix which side of a threshold the threshold value itself falls on.
TEST(TwoLaneRoad, GradeIsTheWorseOfSpeedAndFollowing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double speed;
    double percent;
    const char* grade;
  } cases[] = {
      // clang-format off
      {60, 30, "E"},     {95, 45, "B"},     {120, 10, ""},     {110, 40, "A"},   {90.0001, 40.0001, "B"},
      {70, 80, "D"},     {80, 80.0001, "E"}, {85, 100, "E"},   {85, 100.5, ""},  {-1e9, 0, "E"},
      {kNaN, 10, ""},    {100, kNaN, ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    // std::to_string prints six decimals, so the trace tells 80 apart from 80.0001.
    SCOPED_TRACE(std::to_string(c.speed) + " km/h, " + std::to_string(c.percent) + " %");
    EXPECT_EQ(road_grade(c.speed, c.percent), c.grade);
  }
}

// Each rejected input must give exactly one message, play no tone and leave the report as it was.
// The input limits shown here sit next to accepted table cases: 3200.5 against 3200 with a 50/50
// split, and 25 % against the listed columns.
TEST(TwoLaneRoad, InputsNoTableCoversAreRejectedWithAMessage) {
  const struct {
    const char* what;
    Settings settings;
    const char* message;
  } cases[] = {
      {"mountainous terrain",
       {{"AndTerreno_TXT", "montuoso"}},
       "Il terreno \"montuoso\" non è coperto dalle tabelle dei coefficienti Ehv, Er e Fg, che valgono per terreno "
       "pianeggiante e ondulato: un tratto di montagna va analizzato come pendenza specifica. Scegliere "
       "\"pianeggiante\" o \"ondulato\"."},
      {"unknown terrain",
       {{"AndTerreno_TXT", "collinare"}},
       "Andamento del terreno \"collinare\" sconosciuto: scegliere \"pianeggiante\" o \"ondulato\"."},
      {"lane below 2.7 m",
       {{"LCorsie_TXT", "2.6999"}},
       "Larghezza corsia di 2.6999 m: la tabella della riduzione Fls parte da 2.7 m. Inserire una larghezza di "
       "almeno 2.7 m."},
      {"negative shoulder",
       {{"LBanchine_TXT", "-0.5"}},
       "Larghezza banchina di -0.5 m: una larghezza non può essere negativa. Inserire 0 m (nessuna banchina) o "
       "più."},
      {"no-passing between columns",
       {{"SorpImp_TXT", "25"}},
       "Sorpasso impedito del 25 %: le tabelle Fnp e Fd/np hanno colonne solo per 0, 20, 40, 60, 80 e 100 %, "
       "senza interpolazione. Inserire uno di questi valori."},
      {"no-passing above 100",
       {{"SorpImp_TXT", "120"}},
       "Sorpasso impedito del 120 %: le tabelle Fnp e Fd/np hanno colonne solo per 0, 20, 40, 60, 80 e 100 %, "
       "senza interpolazione. Inserire uno di questi valori."},
      {"negative access density",
       {{"AccessiKM_TXT", "-1"}},
       "Accessi a km -1: il numero di accessi non può essere negativo. Inserire 0 o più accessi a km."},
      {"unknown split",
       {{"DistrTraff_TXT", "55/45"}},
       "Distribuzione del traffico \"55/45\" sconosciuta: scegliere 50/50, 60/40, 70/30, 80/20 o 90/10."},
      {"50/50 above 3200", with(plain_flow("3200.5"), {{"DistrTraff_TXT", "50/50"}}),
       "Con distribuzione del traffico 50/50 la tabella Fd/np copre portate Q PTC fino a 3200 autovetture "
       "equivalenti/h (la capacità di una strada a due corsie nei due sensi), ma la portata calcolata è 3200.5. "
       "Ridurre il volume dell'ora di punta o scegliere la distribuzione effettiva del traffico."},
      // clang-format off
      {"flow 0/0", {{"PHF_TXT", "0"}, {"VHP_TXT", "0"}},
       "La portata equivalente Q*  Vs non è un numero (0/0): con un fattore dell'ora di punta di 0 il volume non si "
       "converte in portata. Inserire un fattore dell'ora di punta maggiore di 0."},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextTable texts = texts_with(c.settings);
    MemoryReport results;
    // The report is seeded with a line first, to prove that a rejection returns before calculate
    // clears or writes the report.
    results.append(std::vector<std::string>{"previous report"});
    testing::RecordingFeedback feedback;
    calculate(texts, results, feedback);
    // Comparing the whole vector also checks that no second message was shown.
    EXPECT_EQ(feedback.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(results.lines(), ReportLines{"previous report"});
    EXPECT_TRUE(feedback.tones_played.empty());
  }
}

TEST(TwoLaneRoad, InfiniteFlowRatesStayInsideTheTables) {
  // A zero peak-hour factor with traffic: every flow rate is infinite, which the last rows cover.
  const Result r = computed({{"PHF_TXT", "0"}});
  // A peak-hour factor of 0 with a nonzero volume divides to infinity, not to NaN. The 0/0 case
  // with a zero volume is the one rejected above.
  EXPECT_TRUE(std::isinf(r.speed.flow_rate));
  // 0.8 and 0.9 are the same values as the "Q Vs 3200" and "Q PTC above 2000" cases, so an
  // infinite flow picks the last rows and raises no error.
  EXPECT_DOUBLE_EQ(r.speed.no_passing_reduction, 0.8);
  EXPECT_DOUBLE_EQ(r.following.split_addition, 0.9);
  EXPECT_EQ(r.grade, "");  // PTC 100.9 lies beyond the following grid
  const ReportLines lines = report(r);
  // The infinite flow is printed as "INF" in the report line, next to the finite PTC value.
  EXPECT_EQ(lines[10], "Q   Vs  : \tINF\t\tPTC     : 100.9");
  // The empty grade leaves the level-of-service line with nothing after its tab.
  EXPECT_EQ(lines[15], "\t\tLivello di servizio \t");

  // A volume that is not a number cannot come from a field, and falls in no band either.
  Input undefined = read_input(TextTable(kControls));
  undefined.volume = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::holds_alternative<Rejection>(compute(undefined)));
}

// A comma decimal makes calculate throw ConversionError instead of returning a Rejection. So no
// message is shown, and the seeded report and the tone list stay untouched.
TEST(TwoLaneRoad, AFieldThatIsNotANumberKeepsTheReport) {
  TextTable texts = texts_with({{"VHP_TXT", "750 "}, {"PHF_TXT", "0,85"}});
  MemoryReport results;
  results.append(std::vector<std::string>{"previous report"});
  testing::RecordingFeedback feedback;
  EXPECT_EQ(testing::error_message<ConversionError>([&] { calculate(texts, results, feedback); }),
            "'0,85' is not a valid floating point value");
  EXPECT_EQ(results.lines(), ReportLines{"previous report"});
  EXPECT_TRUE(feedback.tones_played.empty());
  EXPECT_TRUE(feedback.messages.empty());
}

}  // namespace
}  // namespace vialtra::two_lane_road
