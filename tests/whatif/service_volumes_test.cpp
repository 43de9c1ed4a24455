// Service volumes: bisection to the field's precision on the real computation, grades never reached or
// always kept, a grade at zero demand, grades that come back, and the demands that cannot be searched.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calculators.hpp"
#include "evaluation.hpp"
#include "number_input.hpp"
#include "service_volumes.hpp"
#include "value_range.hpp"

namespace vialtra::whatif {
namespace {

// A calculator whose grade follows its one field V through bands, as a test needs it.
constexpr std::array<ControlSpec, 1> kFakeControls = {{{"V_TXT", "Domanda", "[veicoli/h]", "100"}}};
// The one field the search scales to change the demand.
constexpr std::array<std::string_view, 1> kFakeDemandFields = {"V_TXT"};
constexpr Demand kFakeDemand = {kFakeDemandFields, "veicoli/h"};

// Bands are read in array order and the first one holding V decides the grade.
struct Band {
  double up_to;       // this band holds V <= up_to
  const char* grade;  // empty: no grade, with a message
};

// Taking the band array as a template reference gives each fake calculator its own plain function
// to point at.
template <const auto& kBands>
KeyResults banded(ControlTexts& texts, ResultReport&, Feedback& feedback) {
  const double v = decimal_input(texts.text("V_TXT"));
  for (const Band& band : kBands) {
    if (v > band.up_to) continue;
    // A band with an empty grade stops the walk, so it falls through to the message and empty
    // results just as a V past every band does.
    if (std::string(band.grade).empty()) break;
    return whole_facility_results(band.grade, {{"v", "V", "", v}});
  }
  // This text reappears in a grade's beyond as "nessun livello: oltre la tabella" when the run
  // past that grade has no grade.
  feedback.message_box("oltre la tabella");
  return {};
}

// B up to 10, D up to 500, B again up to 600, then F.
constexpr std::array<Band, 4> kComesBack = {{{10, "B"}, {500, "D"}, {600, "B"}, {1e300, "F"}}};
// Nothing to grade without demand, C up to 50, E up to 1000, then no grade at all.
constexpr std::array<Band, 4> kEndsWithoutGrade = {{{0, ""}, {50, "C"}, {1000, "E"}, {1e300, ""}}};
// A at any demand.
constexpr std::array<Band, 1> kAlwaysFree = {{{1e300, "A"}}};

// The fake calculators share the name "finto" and the one control V_TXT, whose text starts at
// "100".
const Calculator kComesBackCalculator = {"finto", "", kFakeControls, ReportClearing::Never, banded<kComesBack>};
const Calculator kEndsWithoutGradeCalculator = {"finto", "", kFakeControls, ReportClearing::Never,
                                                banded<kEndsWithoutGrade>};
const Calculator kAlwaysFreeCalculator = {"finto", "", kFakeControls, ReportClearing::Never, banded<kAlwaysFree>};

struct Expected {
  const char* grade;
  Reach reach;
  const char* demand;
  const char* beyond;
  const char* regained;
};

// Each run starts from the calculator's own texts, and the volumes are checked in order against
// the expected rows.
void expect_volumes(const Calculator& calculator, const std::vector<Expected>& expected) {
  const ServiceVolumes volumes = service_volumes(calculator, kFakeDemand, TextTable(calculator.controls));
  ASSERT_EQ(volumes.volumes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ServiceVolume& volume = volumes.volumes[i];
    EXPECT_EQ(volume.grade, expected[i].grade);
    EXPECT_EQ(volume.reach, expected[i].reach) << volume.grade;
    EXPECT_EQ(volume.demand, expected[i].demand) << volume.grade;
    EXPECT_EQ(volume.beyond, expected[i].beyond) << volume.grade;
    EXPECT_EQ(volume.regained, expected[i].regained) << volume.grade;
  }
}

// Zero demand already grades B, so A is never reached. B and C hold up to exactly 10 before D; B
// returns at 512.5, inside the band from 500 to 600. D and E hold to 600, since the later B is
// better, and F never gives way again.
TEST(ServiceVolumes, AGradeWorseAtZeroDemandIsNeverReachedAndGradesMayComeBack) {
  // clang-format off
  expect_volumes(kComesBackCalculator, {
      {"A", Reach::Never, "",    "",  ""},
      {"B", Reach::UpTo,  "10",  "D", "512.5"},
      {"C", Reach::UpTo,  "10",  "D", "512.5"},
      {"D", Reach::UpTo,  "600", "F", ""},
      {"E", Reach::UpTo,  "600", "F", ""},
  });
  // clang-format on
}

// Zero demand has no grade and the first grade is C, so A and B are never reached. C and D end at
// 50 where E starts. E ends at 1000, where the run has no grade, so its beyond carries the
// calculator's message.
TEST(ServiceVolumes, ZeroDemandGradesNothingAndARunWithoutGradeKeepsNone) {
  // clang-format off
  expect_volumes(kEndsWithoutGradeCalculator, {
      {"A", Reach::Never, "",     "",                                 ""},
      {"B", Reach::Never, "",     "",                                 ""},
      {"C", Reach::UpTo,  "50",   "E",                                ""},
      {"D", Reach::UpTo,  "50",   "E",                                ""},
      {"E", Reach::UpTo,  "1000", "nessun livello: oltre la tabella", ""},
  });
  // clang-format on
}

// Every grade is kept at every demand searched, and each reports 10000000 as its demand.
TEST(ServiceVolumes, AGradeKeptAtEveryDemandIsAlwaysKept) {
  // clang-format off
  expect_volumes(kAlwaysFreeCalculator, {
      {"A", Reach::Always, "10000000", "", ""},
      {"B", Reach::Always, "10000000", "", ""},
      {"C", Reach::Always, "10000000", "", ""},
      {"D", Reach::Always, "10000000", "", ""},
      {"E", Reach::Always, "10000000", "", ""},
  });
  // clang-format on
}

// The grade with the demand field set to `text`.
std::string grade_at(const Calculator& calculator, std::string_view field, const std::string& text) {
  // Only the demand field changes; every other text keeps its declared value.
  TextTable texts(calculator.controls);
  texts.set_text(field, text);
  return evaluate(calculator, texts).results.grade;
}

// The motorway's declared texts give a demand of 3200 at grade D, and every grade from A to E
// gives way to the next one.
TEST(ServiceVolumes, TheMotorwaysAreFoundToATenThousandthOfAVehicle) {
  const Calculator& motorway = *find_calculator("autostrada");
  const ServiceVolumes volumes = service_volumes(motorway, TextTable(motorway.controls));
  EXPECT_EQ(volumes.current_demand, "3200");
  EXPECT_EQ(volumes.current_grade, "D");
  const char* const next[] = {"B", "C", "D", "E", "F"};
  for (std::size_t i = 0; i < volumes.volumes.size(); ++i) {
    const ServiceVolume& volume = volumes.volumes[i];
    ASSERT_EQ(volume.reach, Reach::UpTo) << volume.grade;
    // With one demand field the scaled texts are just the demand itself.
    EXPECT_EQ(volume.texts, std::vector<std::string>{volume.demand});
    EXPECT_EQ(grade_at(motorway, "VolumeOraPunta_TXT", volume.demand), volume.grade);
    // One ten-thousandth more: "1234.5678" becomes 12345679 ten-thousandths, written back as
    // "1234.5679", which must already give the next grade, so the search is exact to the field's
    // fourth decimal.
    const std::string one_more = decimal_text(std::llround(decimal_input(volume.demand) * 10000) + 1, 4);
    EXPECT_EQ(grade_at(motorway, "VolumeOraPunta_TXT", one_more), next[i]) << one_more;
    EXPECT_EQ(volume.beyond, next[i]);
  }
}

// The roundabout's three flow classes each give way to the next, and scaling every flow by one
// factor keeps their proportions.
TEST(ServiceVolumes, SeveralFlowsAreMultipliedTogether) {
  const Calculator& roundabout = *find_calculator("rotatoria");
  const ServiceVolumes volumes = service_volumes(roundabout, TextTable(roundabout.controls));
  EXPECT_EQ(volumes.grade_caption, "classe di flusso");
  EXPECT_EQ(volumes.current_demand, "4000");
  ASSERT_EQ(volumes.volumes.size(), 3u);
  const char* const next[] = {"sodd.", "aleat.", "saturo"};
  for (std::size_t i = 0; i < volumes.volumes.size(); ++i) {
    const ServiceVolume& volume = volumes.volumes[i];
    ASSERT_EQ(volume.reach, Reach::UpTo) << volume.grade;
    EXPECT_EQ(volume.beyond, next[i]);
    // The flows keep their proportions: Q12 (250) and Q13 (400) scaled by the factor, cut to four decimals.
    const double factor = decimal_input(volume.factor);
    // The 1e-6 keeps a product such as 1234.99999999 ten-thousandths from truncating one below the
    // value the field reads.
    EXPECT_EQ(decimal_input(volume.texts[0]), std::trunc(250 * factor * 10000 + 1e-6) / 10000) << volume.factor;
    EXPECT_EQ(decimal_input(volume.texts[1]), std::trunc(400 * factor * 10000 + 1e-6) / 10000) << volume.factor;
    TextTable texts(roundabout.controls);
    for (std::size_t field = 0; field < volume.texts.size(); ++field) {
      // Writing the scaled flows back into a fresh table must reproduce the grade the volume
      // claims.
      texts.set_text(volumes.demand.fields[field], volume.texts[field]);
    }
    EXPECT_EQ(evaluate(roundabout, texts).results.grade, volume.grade);
  }
}

// With the intersection's declared texts every grade still reaches an upper demand, and the
// table's third line is the tab-separated header.
TEST(ServiceVolumes, AnIntersectionWithoutFlowGradesNothingYetLosesNoGrade) {
  const Calculator& intersection = *find_calculator("intersezione");
  const ServiceVolumes volumes = service_volumes(intersection, TextTable(intersection.controls));
  for (const ServiceVolume& volume : volumes.volumes) EXPECT_EQ(volume.reach, Reach::UpTo) << volume.grade;
  EXPECT_EQ(service_volume_lines(intersection, volumes)[2],
            "Livello di servizio\tFattore\tDomanda massima\tOltre\tNota");
}

TEST(ServiceVolumes, RefusesADemandThatCannotBeSearched) {
  const Calculator& motorway = *find_calculator("autostrada");
  TextTable texts(motorway.controls);
  texts.set_text("VolumeOraPunta_TXT", "tanti");
  // Rethrowing inside the catch lets the message be checked while EXPECT_THROW still sees a
  // RangeError.
  EXPECT_THROW(
      try { service_volumes(motorway, texts); } catch (const RangeError& error) {
        EXPECT_STREQ(error.what(), "VolumeOraPunta_TXT: \"tanti\" non è un numero");
        throw;
      },
      RangeError);
  // The weaving calculator's declared flows are all zero, so no factor can scale them to another
  // demand.
  const Calculator& weaving = *find_calculator("scambio");  // every flow 0
  EXPECT_THROW(
      try { service_volumes(weaving, TextTable(weaving.controls)); } catch (const RangeError& error) {
        EXPECT_STREQ(error.what(), "le portate della domanda sono tutte zero: non c'è nulla da moltiplicare");
        throw;
      },
      RangeError);
}

}  // namespace
}  // namespace vialtra::whatif
