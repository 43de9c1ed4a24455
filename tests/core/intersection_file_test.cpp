// The intersection file: its lines, the reader's splitting and errors, the round trip and the reset.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "intersection_file.hpp"
#include "number_input.hpp"
#include "text_file.hpp"

namespace vialtra::signal {
namespace {

using Lines = std::vector<std::string>;

// The default model with its row numbers written into the first columns; the writer's expected
// lines and the reset are both compared against it.
MemoryIntersection numbered() {
  MemoryIntersection intersection;
  number_rows(intersection);
  return intersection;
}

// A complete file in the form every earlier version wrote: cells without spaces.
Lines sample_file() {
  // Starts from the writer's own 24 lines, so the header and name lines match, and then overwrites
  // the data lines; row r gets flow 100*r, for example row 12 gets "1200".
  Lines lines = intersection_lines(numbered());
  for (int row = 1; row <= 12; ++row) {
    lines[static_cast<std::size_t>(row)] =
        std::to_string(row) + "\t" + std::to_string(100 * row) + "\t3.6\t1\t0\turbana\t5\t0\t2";
  }
  // Phase 1 marks movement 1 with "X"; every other movement holds "0", which the reader stores as
  // an empty cell.
  lines[14] = "1\tX\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0";
  // In header order FSo, Xc, Giallo, TR, P, Vmin, T, d3, so Yellow reads "3", AllRed "2", LostTime
  // "5" and AnalysisPeriod "0.5".
  lines[19] = "1800\t0.9\t3\t2\t5\t8\t0.5\t1";
  // Lane configuration indices for west, east, north and south.
  lines[21] = "1\t2\t3\t0";
  return lines;
}

// Returns the message of any std::exception that read_intersection throws, or "no error"; the
// intersection keeps whatever the read had placed before the throw, which the error tests inspect.
std::string error_of(const Lines& lines, MemoryIntersection& intersection) {
  try {
    read_intersection(lines, intersection);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

TEST(IntersectionFile, TheDefaultModelAfterNumbering) {
  const Lines lines = intersection_lines(numbered());
  // 24 = header + 12 movement rows + header + 4 phase rows + timing header and line + lane header
  // and line + name header and name.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0],
            "Manovra\tFlusso\tLungh.corsie\tN.corsie\tPendenza\tTipoArea\tVeicoliPesanti\tN.ManovreParcheggio\t"
            "N.FermateBus");
  // Empty cells are written as quoted empty fields, so that the file opens again.
  EXPECT_EQ(lines[1], "1\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"");
  EXPECT_EQ(lines[12], "12\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"");
  EXPECT_EQ(lines[13], "Fase.Manovre\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12");
  EXPECT_EQ(lines[14], "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  EXPECT_EQ(lines[17], "4\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  EXPECT_EQ(lines[18], "FSo\tXc\tGiallo\tTR\tP\tVmin\tT\td3");
  EXPECT_EQ(lines[19], "1900\t0.85\t4\t3\t4\t7\t0.25\t0");
  EXPECT_EQ(lines[20], "corsie_ovest\tcorsie_est\tcorsie_nord\tcorsie_sud");
  EXPECT_EQ(lines[21], "0\t0\t0\t0");
  EXPECT_EQ(lines[22], "nome rete");
  EXPECT_EQ(lines[23], "Semaforo");

  // Reading the written lines back must restore the numbered model, so each quoted "" field comes
  // back as an empty cell.
  MemoryIntersection reopened;
  read_intersection(lines, reopened);
  EXPECT_EQ(reopened, numbered());
}

TEST(IntersectionFile, ACompleteFileIsRestored) {
  MemoryIntersection intersection;
  read_intersection(sample_file(), intersection);
  EXPECT_EQ(intersection.movement_cell(0, kColumnMovement), "1");
  EXPECT_EQ(intersection.movement_cell(11, kColumnFlow), "1200");
  EXPECT_EQ(intersection.movement_cell(4, kColumnAreaType), "urbana");
  EXPECT_EQ(intersection.movement_cell(4, kColumnBusStops), "2");
  EXPECT_EQ(intersection.phase_cell(0, 1), "X");
  EXPECT_EQ(intersection.phase_cell(0, 2), "");  // "0" empties its cell
  EXPECT_EQ(intersection.timing(TimingField::Yellow), "3");
  EXPECT_EQ(intersection.timing(TimingField::AllRed), "2");
  EXPECT_EQ(intersection.timing(TimingField::LostTime), "5");
  EXPECT_EQ(intersection.timing(TimingField::AnalysisPeriod), "0.5");
  EXPECT_EQ(intersection.lane_configuration(Approach::West), 1);   // "2 corsie A"
  EXPECT_EQ(intersection.lane_configuration(Approach::East), 2);   // "2 corsie B"
  EXPECT_EQ(intersection.lane_configuration(Approach::North), 3);  // "1 corsia"
  EXPECT_EQ(intersection.lane_configuration(Approach::South), 0);  // "3 corsie"
  // Writing the restored model gives the sample lines exactly: non-empty cells unquoted, and "0"
  // for each empty phase cell.
  EXPECT_EQ(intersection_lines(intersection), sample_file());
}

TEST(IntersectionFile, CellsAndNameAsTheReaderSplitsThem) {
  Lines lines = sample_file();
  lines[2] = "2\t200\t3.6\t1\t0\tzona centrale\t5\t0\t2";      // two words, unquoted: later fields shift
  lines[3] = "3\t300\t3.6\t1\t0\t\"zona centrale\"\t5\t0\t2";  // quoted: one cell
  lines[15] = "2\t0\t\"0\"\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0";
  // The name line is taken whole, without splitting or trimming, so its spaces, tab and quotes
  // survive.
  lines[23] = "  Via Roma\t- \"Piazza\"  ";
  lines.push_back("anything after the name is never read");
  // Header lines are skipped by their position; their text is not checked.
  lines[0] = lines[13] = lines[18] = lines[20] = lines[22] = "headers may hold anything";
  MemoryIntersection intersection;
  read_intersection(lines, intersection);
  // The unquoted line has ten fields for nine columns, so each field after "zona" lands one column
  // to the right: "centrale" in heavy vehicles, the parking "0" in bus stops, and the final "2" is
  // not read.
  EXPECT_EQ(intersection.movement_cell(1, kColumnAreaType), "zona");
  EXPECT_EQ(intersection.movement_cell(1, kColumnHeavyVehicles), "centrale");
  EXPECT_EQ(intersection.movement_cell(1, kColumnBusStops), "0");
  EXPECT_EQ(intersection.movement_cell(2, kColumnAreaType), "zona centrale");
  EXPECT_EQ(intersection.phase_cell(1, 2), "");   // a quoted "0" is a "0" too
  EXPECT_EQ(intersection.phase_cell(1, 3), "1");  // any other text marks the movement
  EXPECT_EQ(intersection.name(), "  Via Roma\t- \"Piazza\"  ");
}

TEST(IntersectionFile, SplittingRule) {
  const struct {
    std::string line;
    Lines fields;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a\tb", {"a", "b"}},
      // clang-format off
      {"a\t\t\tb", {"a", "b"}},                    // runs of separators count as one
      {"  a  b  ", {"a", "b"}},
      {"a\x01\x1F" "b", {"a", "b"}},               // every control character separates
      {std::string("a\0b", 3), {"a", "b"}},
      {"\"\"\t\"\"", {"", ""}},                    // quoted empty fields stay
      {"\"a b\tc\"", {"a b\tc"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"a\"b", {"a", "b"}},                      // a run may follow the closing quote
      {"a\"b \"c", {"a\"b", "c"}},                 // quotes inside a run are plain characters
      {"\"unterminated  x", {"unterminated  x"}},
      {"\"", {""}},
      {"perché\t€", {"perché", "€"}},
      // clang-format on
  };
  // An empty or all-separator line gives no fields at all, while a quoted "" gives one empty
  // field; the line is printed when a case fails.
  for (const auto& c : cases) EXPECT_EQ(split_fields(c.line), c.fields) << c.line;
}

TEST(IntersectionFile, FieldsAreQuotedOnlyWhenNeeded) {
  const struct {
    std::string cell;
    std::string field;
  } cases[] = {
      // clang-format off
      {"1900", "1900"}, {"", "\"\""}, {"a b", "\"a b\""}, {"a\tb", "\"a\tb\""},
      {"a\"b", "\"a\"\"b\""}, {"\"", "\"\"\"\""}, {std::string("\0", 1), std::string("\"\0\"", 3)},
      {"perché", "perché"},
      // clang-format on
  };
  for (const auto& c : cases) {
    EXPECT_EQ(field_text(c.cell), c.field) << c.cell;
    // Each written field splits back to exactly its one cell, so quoting holds any content,
    // including tabs, quotes and NUL.
    EXPECT_EQ(split_fields(field_text(c.cell)), Lines{c.cell}) << c.cell;
  }
}

// Each error ends the reading where it happens: what came before stays placed.
TEST(IntersectionFile, ErrorsStopTheReadingWhereTheyHappen) {
  // Each scenario below starts again from this numbered default, so a partial read in one case
  // does not carry into the next.
  const MemoryIntersection before = numbered();

  // The earlier versions' default file: empty cells written as nothing.
  Lines part_form = sample_file();
  // Cells written as nothing leave a single run of tabs, so the line holds only its row number and
  // the field at index 1 is missing.
  part_form[1] = "1\t\t\t\t\t\t\t\t";
  MemoryIntersection intersection;
  intersection.set_movement_cell(0, kColumnMovement, "old");
  EXPECT_EQ(error_of(part_form, intersection), "List index out of bounds (1)");
  // The row number replaced "old" before the failure, and the read stopped before row 2, which
  // keeps its empty cell.
  EXPECT_EQ(intersection.movement_cell(0, kColumnMovement), "1");
  EXPECT_EQ(intersection.movement_cell(1, kColumnMovement), "");

  Lines short_file = sample_file();
  short_file.resize(10);
  intersection = before;
  EXPECT_EQ(error_of(short_file, intersection), "List index out of bounds (10)");
  EXPECT_EQ(intersection.movement_cell(8, kColumnFlow), "900");  // line 9 placed
  EXPECT_EQ(intersection.movement_cell(9, kColumnFlow), "");

  Lines no_name = sample_file();
  no_name.resize(23);
  intersection = before;
  EXPECT_EQ(error_of(no_name, intersection), "List index out of bounds (23)");
  EXPECT_EQ(intersection.lane_configuration(Approach::North), 3);
  EXPECT_EQ(intersection.name(), "Semaforo");

  Lines short_phase = sample_file();
  short_phase[16] = "3\tX\tX\tX";
  intersection = before;
  // "3 X X X" has fields 0 to 3, so the field at index 4 is missing; phase row 3 has its first
  // three movements marked by then.
  EXPECT_EQ(error_of(short_phase, intersection), "List index out of bounds (4)");
  EXPECT_EQ(intersection.phase_cell(2, 3), "X");  // the cells before the missing field

  Lines short_timing = sample_file();
  short_timing[19] = "1800\t0.9\t3\t2\t5\t8\t0.5";
  intersection = before;
  // Seven timing fields fail at index 7 (d3); the fields before it are placed, and the lane line
  // is never reached, so West keeps its 0.
  EXPECT_EQ(error_of(short_timing, intersection), "List index out of bounds (7)");
  EXPECT_EQ(intersection.timing(TimingField::AnalysisPeriod), "0.5");
  EXPECT_EQ(intersection.lane_configuration(Approach::West), 0);
}

TEST(IntersectionFile, LaneConfigurationsMustBeIntegersFrom0To3) {
  const struct {
    std::string line;
    std::string error;
    int west_after;
  } cases[] = {
      {"1\t2\tx\t0", "'x' is not a valid integer value", 1},
      {"1\t2.0\t0\t0", "'2.0' is not a valid integer value", 1},
      {"1\t2\t4\t0", "Configurazione delle corsie non valida per corsie_nord: '4' (sono ammessi i valori da 0 a 3)", 1},
      {"-1\t0\t0\t0", "Configurazione delle corsie non valida per corsie_ovest: '-1' (sono ammessi i valori da 0 a 3)",
       0},
      {"1\t2\t3", "List index out of bounds (3)", 1},
  };
  for (const auto& c : cases) {
    Lines lines = sample_file();
    lines[21] = c.line;
    MemoryIntersection intersection;
    // Fields are checked one by one from west to south: a bad north value leaves west already set
    // to 1, while a bad west leaves it at 0; the timing was read earlier and the name is not
    // reached.
    EXPECT_EQ(error_of(lines, intersection), c.error) << c.line;
    EXPECT_EQ(intersection.lane_configuration(Approach::West), c.west_after) << c.line;
    EXPECT_EQ(intersection.timing(TimingField::BaseSaturationFlow), "1800") << c.line;
    EXPECT_EQ(intersection.name(), "Semaforo") << c.line;
  }
  Lines hexadecimal = sample_file();
  // The splitter drops the leading space; "$3" and "0x2" are read as hexadecimal 3 and 2, and "+1"
  // is accepted as well.
  hexadecimal[21] = " $3\t0x2\t+1\t0";
  MemoryIntersection intersection;
  read_intersection(hexadecimal, intersection);
  EXPECT_EQ(intersection.lane_configuration(Approach::West), 3);
  EXPECT_EQ(intersection.lane_configuration(Approach::East), 2);
}

// Any model whose texts hold no line break (and no phase cell "0", which the file
// keeps for an empty cell, in the phase-number column too) comes back unchanged from the bytes the program saves.
TEST(IntersectionFile, EveryModelSurvivesSavingAndOpening) {
  static const std::vector<std::string> kPieces = {
      // clang-format off
      "", "0", "1", "1900", "0.85", "X", "x", " ", "\t", "\"", "\"\"", "a b", "cda", "perché", "€", "“", "\x01",
      // clang-format on
      std::string("\0", 1),
      "\x1F",
      "$",
      "'",
      "-",
      "è à",
      "zona  centrale",
  };
  // A fixed seed builds the same 300 models on every run, so a failure repeats.
  std::mt19937 random(20240611);
  const auto piece = [&] { return kPieces[random() % kPieces.size()]; };
  const auto text = [&] {
    std::string result;
    // Each text joins zero to three pieces, which mixes empty cells, separators, quotes, NUL and
    // multi-byte characters.
    for (unsigned count = random() % 4; count > 0; --count) result += piece();
    return result;
  };
  for (int trial = 0; trial < 300; ++trial) {
    MemoryIntersection model;
    for (int row = 0; row < kMovementRows; ++row) {
      for (int column = 0; column < kMovementColumns; ++column) model.set_movement_cell(row, column, text());
    }
    for (int row = 0; row < kPhaseRows; ++row) {
      for (int column = 0; column < kPhaseColumns; ++column) {
        const std::string cell = text();
        // A phase cell "0" is stored empty, since the file reads "0" back as an empty cell; longer
        // texts such as "00" stay as built.
        model.set_phase_cell(row, column, cell == "0" ? "" : cell);
      }
    }
    for (int field = 0; field < kTimingFields; ++field) model.set_timing(static_cast<TimingField>(field), text());
    model.set_name(text());
    for (const ApproachSpec& declared : kApproaches) {
      // random() % 4 gives 0 to 3, the full valid range of lane configurations.
      model.set_lane_configuration(declared.approach, static_cast<int>(random() % 4));
    }

    // Goes through bytes and back, so line encoding, decoding and line splitting are checked
    // together with field quoting.
    const std::string bytes = encode_lines(intersection_lines(model));
    MemoryIntersection reopened;
    read_intersection(split_lines(decode_text(bytes)), reopened);
    ASSERT_EQ(reopened, model) << "trial " << trial << ":\n" << bytes;
  }
}

TEST(IntersectionFile, ResetKeepsTheNumbersAndTheName) {
  MemoryIntersection intersection;
  read_intersection(sample_file(), intersection);
  intersection.set_name("Incrocio nord");
  // Reset must clear everything read from the file but put back the row numbers and keep the name.
  reset_intersection(intersection);
  MemoryIntersection expected = numbered();
  expected.set_name("Incrocio nord");
  EXPECT_EQ(intersection, expected);
}

}  // namespace
}  // namespace vialtra::signal
