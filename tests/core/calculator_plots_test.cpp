// Each calculator's plot as geometry, drawn from the key results alone: its axes, its bands, its curve
// and its point, which lies in the band of the grade the report gives; and what it says when a
// figure is not a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bounded_series.hpp"
#include "motorway.hpp"
#include "ramps.hpp"
#include "recording_feedback.hpp"
#include "roundabout.hpp"
#include "stop_controlled.hpp"
#include "two_lane_road.hpp"
#include "weaving.hpp"

namespace vialtra {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

KeyResults run(const Calculator& calculator, const Settings& settings = {}) {
  TextTable texts(calculator.controls);
  for (const auto& [control, text] : settings) texts.set_text(control, text);
  MemoryReport report;
  testing::RecordingFeedback feedback;
  return calculator.calculate(texts, report, feedback);
}

// Whether the point lies inside the polygon (on its edge counts).
bool contains(const std::vector<plot::Point>& polygon, plot::Point point) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const plot::Point& a = polygon[i];
    const plot::Point& b = polygon[j];
    if ((a.y > point.y) != (b.y > point.y)) {
      const double crossing = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (std::abs(point.x - crossing) < 1e-9) return true;
      if (point.x < crossing) inside = !inside;
    }
  }
  return inside;
}

// The labels of the bands the point lies in.
std::vector<std::string> bands_at(const plot::Panel& panel, plot::Point point) {
  std::vector<std::string> labels;
  for (const plot::Band& band : panel.bands) {
    if (band.outline.size() >= 3 && contains(band.outline, point)) labels.push_back(band.label);
  }
  return labels;
}

// The curve's value at x, between the samples either side of it.
double value_at(const plot::Line& line, double x) {
  for (std::size_t index = 1; index < line.points.size(); ++index) {
    const plot::Point& a = line.points[index - 1];
    const plot::Point& b = line.points[index];
    if (x >= a.x && x <= b.x) return b.x == a.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return std::nan("");
}

bool within_axes(const plot::Panel& panel, plot::Point point) {
  return plot::within(panel.x.range, point.x) && plot::within(panel.y.range, point.y);
}

std::string notes_of(const plot::Panel& panel) {
  std::string text;
  for (const std::string& note : panel.notes) text += note + "\n";
  return text;
}

TEST(MotorwayPlot, ThePointSitsOnTheCurveInTheWedgeOfItsGrade) {
  const struct {
    const char* volume;
    const char* grade;
  } cases[] = {{"3200", "D"}, {"1000", "A"}, {"1500", "B"}, {"4800", "F"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    const KeyResults results = run(motorway::kCalculator, {{"VolumeOraPunta_TXT", c.volume}});
    ASSERT_EQ(results.grade, c.grade);
    const plot::Plot plot = motorway::kCalculator.plot(results);
    ASSERT_EQ(plot.panels.size(), 1u);
    const plot::Panel& panel = plot.panels[0];
    ASSERT_EQ(panel.markers.size(), 1u);
    const plot::Point point = panel.markers[0].at;
    EXPECT_TRUE(within_axes(panel, point));
    EXPECT_EQ(bands_at(panel, point), (std::vector<std::string>{c.grade}));
    EXPECT_EQ(panel.markers[0].fill, plot::grade_colour(c.grade));
  }
  // The defaults: vp 1793.04, VFL 90.2, so the curve leaves VFL at Qbp 1747 and ends at C 2251 with 2251 / 28.
  const plot::Panel panel = motorway::kCalculator.plot(run(motorway::kCalculator)).panels[0];
  EXPECT_NEAR(panel.markers[0].at.x, 1793.04, 0.005);
  EXPECT_DOUBLE_EQ(panel.markers[0].at.y, 90.2);
  const plot::Line& curve = panel.lines.at(0);
  EXPECT_DOUBLE_EQ(value_at(curve, 1000), 90.2);
  EXPECT_DOUBLE_EQ(value_at(curve, 1747), 90.2);
  EXPECT_DOUBLE_EQ(curve.points.back().x, 2251);
  EXPECT_NEAR(curve.points.back().y, 2251.0 / 28, 1e-9);
  EXPECT_LT(value_at(curve, 2000), 90.2);
  EXPECT_EQ(panel.guides.at(0).value, 2251);
  EXPECT_EQ(panel.x.range, (plot::Range{0, 2500}));
  EXPECT_TRUE(panel.notes.empty());
}

TEST(MotorwayPlot, AFlowRateThatIsNotFiniteIsSaidNotDrawn) {
  const plot::Plot plot = motorway::kCalculator.plot(run(motorway::kCalculator, {{"corsie_TXT", "0"}}));
  const plot::Panel& panel = plot.panels[0];
  EXPECT_TRUE(panel.markers.empty());
  EXPECT_EQ(panel.lines.size(), 1u);  // the curve of the free-flow speed still shows
  EXPECT_NE(notes_of(panel).find("La portata equivalente ha un valore infinito"), std::string::npos);
  // A free-flow speed below 0 leaves neither curve nor point.
  const plot::Panel slow =
      motorway::kCalculator.plot(run(motorway::kCalculator, {{"VelocitaProg_TXT", "10"}})).panels[0];
  EXPECT_TRUE(slow.lines.empty());
  EXPECT_TRUE(slow.markers.empty());
  EXPECT_NE(notes_of(slow).find("è -9.8 km/h"), std::string::npos);
}

TEST(TwoLaneRoadPlot, BothPointsLieOnTheCurvesOfTheTablesInTheirBands) {
  const KeyResults results = run(two_lane_road::kCalculator);
  const plot::Plot plot = two_lane_road::kCalculator.plot(results);
  ASSERT_EQ(plot.panels.size(), 2u);
  const plot::Panel& following = plot.panels[0];
  const plot::Panel& speed = plot.panels[1];
  EXPECT_NE(following.title.find("60/40"), std::string::npos);
  ASSERT_EQ(following.markers.size(), 1u);
  ASSERT_EQ(speed.markers.size(), 1u);
  // Q PTC 962.14 with PTC 60.775 grades D; Q Vs 993.359 with Vs 64.483 grades D.
  EXPECT_NEAR(following.markers[0].at.x, 962.14, 0.005);
  EXPECT_NEAR(following.markers[0].at.y, 60.775, 0.0005);
  EXPECT_EQ(bands_at(following, following.markers[0].at), (std::vector<std::string>{"D"}));
  EXPECT_EQ(bands_at(speed, speed.markers[0].at), (std::vector<std::string>{"D"}));
  // The curves are the computation's: at the point's flow they give the point's figure.
  const double flow = speed.markers[0].at.x;
  const double free_flow_speed = figure_value(results.elements.at(0), "free_flow_speed");
  EXPECT_EQ(two_lane_road::travel_speed(free_flow_speed, flow, *two_lane_road::no_passing_reduction(flow, 20)),
            speed.markers[0].at.y);
  const double following_flow = following.markers[0].at.x;
  EXPECT_EQ(two_lane_road::base_percent_following(following_flow) +
                *two_lane_road::split_addition("60/40", following_flow, 20),
            following.markers[0].at.y);
  // Fd/np's step at 800 pc/h shows on the curve: from 7.6 to 3.7 points in the 20 % column, less BPTC's
  // rise of about 0.435 points over those 10 pc/h.
  EXPECT_NEAR(value_at(following.lines[0], 795) - value_at(following.lines[0], 805), 3.9 - 0.435, 0.03);
  // Speeds grade downwards: "E" at the bottom, "A" from 90 to 110, nothing above.
  EXPECT_EQ(bands_at(speed, {100, 30}), (std::vector<std::string>{"E"}));
  EXPECT_EQ(bands_at(speed, {100, 100}), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(bands_at(speed, {100, 115}).empty());
}

TEST(TwoLaneRoadPlot, The5050TableEndsAt3200AndTheCurveWithIt) {
  const plot::Plot plot = two_lane_road::kCalculator.plot(
      run(two_lane_road::kCalculator, {{"DistrTraff_TXT", "50/50"}, {"VHP_TXT", "2000"}}));
  const plot::Line& curve = plot.panels[0].lines.at(0);
  EXPECT_FALSE(std::isnan(value_at(curve, 3100)));
  EXPECT_TRUE(std::isnan(curve.points.back().y));
}

TEST(RampsPlot, ThePointLiesOnTheLineOfItsShareInTheBandOfItsGrade) {
  // clang-format off
  const Settings three_lanes = {{"corsie_TXT", "3"},           {"VFL_TXT", "110"},
                                {"portata_monte_TXT", "3000"}, {"Rampa_E_portata_TXT", "600"},
                                {"Rampa_E_lunghezza_TXT", "250"}, {"Rampa_E_velocita_TXT", "60"}};
  // clang-format on
  const plot::Plot plot = ramps::kCalculator.plot(run(ramps::kCalculator, three_lanes));
  EXPECT_EQ(plot.title, "Densità nell'area di influenza della rampa in ingresso");
  const plot::Panel& panel = plot.panels.at(0);
  ASSERT_EQ(panel.markers.size(), 1u);
  EXPECT_EQ(panel.markers[0].at.x, 600);
  EXPECT_NEAR(panel.markers[0].at.y, 11.5902, 0.00005);
  EXPECT_EQ(bands_at(panel, panel.markers[0].at), (std::vector<std::string>{"B"}));
  EXPECT_NEAR(value_at(panel.lines.at(0), 600), panel.markers[0].at.y, 1e-9);
  EXPECT_NE(panel.lines[0].label.find("0.6"), std::string::npos);  // Pf 0.6005, held along the line

  // Next to an exit the title and the axis say so; the defaults' point is Dr 3.402 at no ramp flow, "A".
  const plot::Plot exit = ramps::kCalculator.plot(run(ramps::kCalculator, {{"Rampa_E_GRP", "Rampa_E_uscita"}}));
  EXPECT_NE(exit.title.find("uscita"), std::string::npos);
  EXPECT_NE(exit.panels[0].x.title.find("uscita"), std::string::npos);
  const plot::Panel defaults = ramps::kCalculator.plot(run(ramps::kCalculator)).panels[0];
  EXPECT_EQ(bands_at(defaults, defaults.markers.at(0).at), (std::vector<std::string>{"A"}));
}

TEST(RampsPlot, ADensityThatIsNotANumberIsSaidWithItsCause) {
  // Four lanes and a ramp speed of 0: Pf divides by 0, and Q × Pf is 0 × infinity.
  const plot::Panel panel =
      ramps::kCalculator.plot(run(ramps::kCalculator, {{"corsie_TXT", "4"}, {"Rampa_E_lunghezza_TXT", "200"}}))
          .panels.at(0);
  EXPECT_TRUE(panel.markers.empty());
  const std::string notes = notes_of(panel);
  EXPECT_NE(notes.find("Dr non è un numero"), std::string::npos) << notes;
  EXPECT_NE(notes.find("la quota Pf ha un valore infinito"), std::string::npos) << notes;
  EXPECT_EQ(panel.bands.size(), 6u);
}

TEST(WeavingPlot, TheDensityStandsAgainstTheLimitsOfItsRoad) {
  // clang-format off
  const Settings constrained = {{"corsie_TXT", "4"},   {"VFL_TXT", "110"},  {"lunghezza_TXT", "200"},
                                {"Q_AC_TXT", "2000"}, {"Q_AD_TXT", "1200"}, {"Q_BC_TXT", "900"},
                                {"Q_BD_TXT", "100"}};
  // clang-format on
  // D 18.8448 is "D" on a motorway (17 to 22) and "C" on a multi-lane road (15 to 20).
  for (const auto& [road, grade] : {std::pair{"Autostrada", "D"}, std::pair{"Strada", "C"}}) {
    SCOPED_TRACE(road);
    Settings settings = constrained;
    settings.emplace_back("strada_GRP", road);
    const KeyResults results = run(weaving::kCalculator, settings);
    const plot::Plot plot = weaving::kCalculator.plot(results);
    ASSERT_EQ(plot.panels.size(), 2u);
    const plot::Panel& speeds = plot.panels[0];
    ASSERT_EQ(speeds.bars.size(), 3u);
    EXPECT_NEAR(speeds.bars[0].value, 42.578, 0.0005);  // Vs of the constrained pass
    EXPECT_NEAR(speeds.bars[1].value, 80.5892, 0.00005);
    EXPECT_NEAR(speeds.bars[2].value, 55.7182, 0.00005);
    const plot::Panel& density = plot.panels[1];
    ASSERT_EQ(density.bars.size(), 1u);
    EXPECT_NEAR(density.bars[0].value, 18.8448, 0.00005);
    EXPECT_EQ(density.bars[0].fill, plot::grade_colour(grade));
    EXPECT_EQ(bands_at(density, {0, density.bars[0].value}), (std::vector<std::string>{grade}));
  }
}

TEST(WeavingPlot, WithoutTrafficNothingIsANumberAndThePlotSaysWhy) {
  const plot::Plot plot = weaving::kCalculator.plot(run(weaving::kCalculator));
  for (const plot::Panel& panel : plot.panels) {
    for (const plot::Bar& bar : panel.bars) EXPECT_TRUE(std::isnan(bar.value));
    EXPECT_NE(notes_of(panel).find("rapporto di scambio VR è 0/0"), std::string::npos) << notes_of(panel);
  }
  EXPECT_EQ(plot.panels[1].bands.size(), 6u);  // the limits still show
}

TEST(StopControlledPlot, DelaysAsGradedBarsAndCapacitiesOnTheirCurves) {
  const KeyResults results = run(stop_controlled::kCalculator);
  const plot::Plot plot = stop_controlled::kCalculator.plot(results);
  ASSERT_EQ(plot.panels.size(), 2u);
  const plot::Panel& delays = plot.panels[0];
  std::vector<std::string> names;
  for (const plot::Tick& tick : delays.x.ticks) names.push_back(tick.text);
  EXPECT_EQ(names, (std::vector<std::string>{"1", "4", "7", "8", "9", "10", "11", "12"}));
  ASSERT_EQ(delays.bars.size(), 8u);
  EXPECT_NEAR(delays.bars[2].value, 43.05, 0.005);  // movement 7, "E"
  EXPECT_EQ(delays.bars[2].fill, plot::grade_colour("E"));
  EXPECT_EQ(delays.bars[2].text, "43.05 (E)");
  EXPECT_EQ(bands_at(delays, {2, delays.bars[2].value}), (std::vector<std::string>{"E"}));

  const plot::Panel& capacities = plot.panels[1];
  // Movements with equal headways share a curve: 1 and 4, 7 and 10, 8 and 11, 9 and 12.
  std::vector<std::string> legend;
  for (const plot::LegendEntry& entry : capacities.legend) legend.push_back(entry.label);
  EXPECT_EQ(legend, (std::vector<std::string>{"Cp 1, 4", "Cp 7, 10", "Cp 8, 11", "Cp 9, 12"}));
  // Movement 9 has no impedance: its capacity 837.1 at qc 185 lies on its curve.
  const auto nine = std::find_if(capacities.markers.begin(), capacities.markers.end(),
                                 [](const plot::Marker& marker) { return marker.label == "9 (A)"; });
  ASSERT_NE(nine, capacities.markers.end());
  EXPECT_EQ(nine->at.x, 185);
  EXPECT_NEAR(value_at(capacities.lines[3], 185), nine->at.y, 1.0);
  // 8 and 11 stand at one point (qc 885, Cex 228.31): one marker names both, coloured by the worse grade.
  const auto shared = std::find_if(capacities.markers.begin(), capacities.markers.end(),
                                   [](const plot::Marker& marker) { return marker.label == "8 (C), 11 (D)"; });
  ASSERT_NE(shared, capacities.markers.end());
  EXPECT_EQ(shared->fill, plot::grade_colour("D"));
}

TEST(StopControlledPlot, DelaysThatAreNotNumbersAreNamed) {
  const plot::Panel delays =
      stop_controlled::kCalculator.plot(run(stop_controlled::kCalculator, {{"T_TXT", "0"}})).panels[0];
  EXPECT_EQ(delays.bars[0].text, "n.d.");
  EXPECT_NE(notes_of(delays).find("Manovre 1, 4, 7, 8, 9, 10, 11, 12: il ritardo non è un numero"), std::string::npos)
      << notes_of(delays);
}

TEST(RoundaboutPlot, EachArmsDemandAgainstItsCapacityLineAndTheConvergence) {
  const KeyResults results = run(roundabout::kCalculator);
  const plot::Plot plot = roundabout::kCalculator.plot(results);
  ASSERT_EQ(plot.panels.size(), 5u);
  const plot::Panel& arm = plot.panels[0];
  EXPECT_EQ(arm.title, "Braccio 1: capacità d'entrata SETRA");
  // Arm 1: Qc 1100, Qe 1000, C 362 (report) on the line; the demand lies above it, "saturo".
  const auto capacity = std::find_if(arm.markers.begin(), arm.markers.end(),
                                     [](const plot::Marker& marker) { return marker.shape == plot::Shape::Diamond; });
  ASSERT_NE(capacity, arm.markers.end());
  EXPECT_EQ(capacity->at.x, 1100);
  EXPECT_NEAR(capacity->at.y, 361.67, 0.005);
  EXPECT_NEAR(value_at(arm.lines.at(0), 1100), capacity->at.y, 1e-9);
  EXPECT_EQ(bands_at(arm, {1100, 1000}), (std::vector<std::string>{"saturo"}));
  ASSERT_EQ(arm.segments.size(), 1u);
  EXPECT_EQ(arm.segments[0].label, "RC -64 % saturo");
  // Below C / 1.3 the reserve is above 30 %: "fluido".
  EXPECT_EQ(bands_at(arm, {1100, 200}), (std::vector<std::string>{"fluido"}));

  const plot::Panel& convergence = plot.panels[4];
  EXPECT_EQ(convergence.span, 2);
  ASSERT_EQ(convergence.lines.size(), 4u);
  EXPECT_EQ(convergence.lines[0].points.size(), 264u);  // block 0 and 263 iterations, whole
  EXPECT_EQ(convergence.lines[0].points.back().x, 263);
  EXPECT_NEAR(convergence.lines[0].points.back().y, 643, 0.5);
  EXPECT_EQ(convergence.legend.at(0).label, "Braccio 1: 643");
  EXPECT_TRUE(convergence.notes.empty());
}

TEST(RoundaboutPlot, ARunThatDivergesIsBoundedAndSaysWhereItStops) {
  const KeyResults results =
      run(roundabout::kCalculator, {{"ENT_1_TXT", "6"}, {"ENT_2_TXT", "6"}, {"ENT_3_TXT", "6"}, {"ENT_4_TXT", "6"}});
  const KeySeries* series = series_named(results.elements.at(0), "capacity_by_iteration");
  ASSERT_NE(series, nullptr);
  EXPECT_LE(series->values.size(), 3u * BoundedSeries::kSpans + 1);
  EXPECT_EQ(series->positions.back(), 3805);
  const plot::Panel convergence = roundabout::kCalculator.plot(results).panels.back();
  const std::string notes = notes_of(convergence);
  EXPECT_NE(notes.find("non convergono"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Dall'iterazione 3805 le capacità non sono più numeri"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Serie ridotta"), std::string::npos) << notes;
  for (const plot::Line& line : convergence.lines) {
    for (const plot::Point& point : line.points) EXPECT_TRUE(std::isnan(point.y) || within_axes(convergence, point));
  }
}

TEST(RoundaboutPlot, AnAbsentArmHasNoPanel) {
  const plot::Plot plot = roundabout::kCalculator.plot(run(roundabout::kCalculator, {{"ENT_4_TXT", "0"}}));
  ASSERT_EQ(plot.panels.size(), 4u);
  EXPECT_EQ(plot.panels[2].title, "Braccio 3: capacità d'entrata SETRA");
}

TEST(CalculatorPlots, NoResultsGiveANoteAndNothingElse) {
  for (const Calculator* calculator :
       {&motorway::kCalculator, &two_lane_road::kCalculator, &ramps::kCalculator, &weaving::kCalculator,
        &stop_controlled::kCalculator, &roundabout::kCalculator}) {
    SCOPED_TRACE(calculator->command);
    ASSERT_NE(calculator->plot, nullptr);
    const plot::Plot plot = calculator->plot({});
    ASSERT_EQ(plot.panels.size(), 1u);
    EXPECT_NE(notes_of(plot.panels[0]).find("Nessun risultato"), std::string::npos);
    EXPECT_TRUE(plot.panels[0].markers.empty() && plot.panels[0].lines.empty() && plot.panels[0].bars.empty());
  }
  // The two-lane road refuses a mountainous terrain with a message: no key results, and the plot says so.
  EXPECT_NE(
      notes_of(
          two_lane_road::kCalculator.plot(run(two_lane_road::kCalculator, {{"AndTerreno_TXT", "montuoso"}})).panels[0])
          .find("rifiutati"),
      std::string::npos);
}

}  // namespace
}  // namespace vialtra
