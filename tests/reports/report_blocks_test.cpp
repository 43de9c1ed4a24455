// Reading a report's framings: every calculator's golden reports, read block by block, lose and reword nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "clipboard_data.hpp"
#include "golden_cases.hpp"
#include "report_blocks.hpp"

namespace vialtra::reports {
namespace {

using testing::golden_report;

// The words of a text, each stripped of the stars, pluses and runs of dashes that frame it; a lone
// ":" (the report's label separator) is no word.
void add_words(const std::string& text, std::map<std::string, int>& words) {
  // Tabs become spaces so that >> splits tabbed columns into words, as it does spaced ones.
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '\t', ' ');
  std::istringstream in(spaced);
  for (std::string word; in >> word;) {
    while (!word.empty() && (word.front() == '*' || word.front() == '+')) word.erase(word.begin());
    while (!word.empty() && (word.back() == '*' || word.back() == '+')) word.pop_back();
    // Only runs of two or more dashes are framing, so "-5" keeps its sign; a word of dashes alone,
    // such as "----", is erased whole because find_first_not_of returns npos.
    if (word.starts_with("--")) word.erase(0, word.find_first_not_of('-'));
    if (word.ends_with("--")) word.erase(word.find_last_not_of('-') + 1);
    // Words are counted, not just collected, so a word repeated in the lines must be repeated as
    // often in the blocks.
    if (!word.empty() && word != ":") ++words[word];
  }
}

std::map<std::string, int> words_of_lines(const ReportLines& lines) {
  std::map<std::string, int> words;
  for (const std::string& line : lines) add_words(line, words);
  return words;
}

// Gathers every text a block holds (title, grade, cells, lines), recursing into children such as
// the two-lane road's two columns.
void add_block_words(const ReportBlock& block, std::map<std::string, int>& words) {
  add_words(block.title, words);
  add_words(block.grade, words);
  for (const Row& row : block.rows) {
    for (const std::string& cell : row) add_words(cell, words);
  }
  for (const std::string& line : block.lines) add_words(line, words);
  for (const ReportBlock& child : block.children) add_block_words(child, words);
}

std::map<std::string, int> words_of_blocks(const std::vector<ReportBlock>& blocks) {
  std::map<std::string, int> words;
  for (const ReportBlock& block : blocks) add_block_words(block, words);
  return words;
}

// Pairs a golden case with the key of the calculator whose framings read it.
struct GoldenReport {
  const char* golden_case;
  const char* calculator_key;
};

// One report of every framing each calculator writes: grades, refusals, errors, warnings.
const GoldenReport kReports[] = {
    // clang-format off
    {"autostrada_default", "motorway"},           {"autostrada_four_lanes", "motorway"},
    {"strada_default", "two_lane_road"},          {"strada_no_passing_split", "two_lane_road"},
    {"rampa_default", "ramps"},                   {"rampa_exit_between_ramps", "ramps"},
    {"scambio_default", "weaving"},               {"scambio_type_b_multilane", "weaving"},
    {"scambio_constrained", "weaving"},           {"intersezione_default", "stop_controlled"},
    {"scambio_negative_length", "weaving"}, {"rotatoria_default", "roundabout"},
    {"rotatoria_iteration_limit", "roundabout"},  {"semaforo_realistic_intersection", "signalized"},
    {"semaforo_verification_stops_at_d3", "signalized"},
    // clang-format on
};

// One test instance per entry of kReports.
class EveryReport : public ::testing::TestWithParam<GoldenReport> {};

TEST_P(EveryReport, KeepsEveryWordOfEveryLineAndFitsAPatternOrShowsItAsItIs) {
  const ReportLines lines = golden_report(GetParam().golden_case);
  ASSERT_FALSE(lines.empty());
  const std::vector<ReportBlock> blocks = report_blocks(GetParam().calculator_key, lines);
  // Equal counts mean the blocks neither drop, add nor reword a word; only the framing characters
  // are stripped.
  EXPECT_EQ(words_of_blocks(blocks), words_of_lines(lines));
  // The calculators' own framings are all recognised: nothing falls back to a fixed-width block.
  for (const ReportBlock& block : blocks) EXPECT_NE(block.kind, BlockKind::Preformatted) << block.lines.front();
}

// Each instance is named after its golden case, which holds only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Golden, EveryReport, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<GoldenReport>& report) {
                           return std::string(report.param.golden_case);
                         });

// The first block of that kind, or nullptr when there is none.
const ReportBlock* first_of(const std::vector<ReportBlock>& blocks, BlockKind kind) {
  const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const ReportBlock& b) { return b.kind == kind; });
  return found == blocks.end() ? nullptr : &*found;
}

TEST(ReportBlocks, ReadsTheBoxedBannersAsTitleAndGradeAndTheRowsAsATable) {
  const std::vector<ReportBlock> blocks = report_blocks("motorway", golden_report("autostrada_default"));
  // The boxed results banner, the results table and the grade banner: three blocks and no others.
  ASSERT_EQ(blocks.size(), 3U);
  EXPECT_EQ(blocks[0].kind, BlockKind::Title);
  EXPECT_EQ(blocks[0].title, "RISULTATI");
  ASSERT_EQ(blocks[1].kind, BlockKind::Table);
  EXPECT_FALSE(blocks[1].header);
  // The fourth row of the results table; a tabbed label-value-unit line gives three cells.
  EXPECT_EQ(blocks[1].rows[3], (Row{"Q", "1793.04", "[veicoli/h]"}));  // the leading tab is no column
  EXPECT_EQ(blocks[2].kind, BlockKind::Grade);
  EXPECT_EQ(blocks[2].title, "Livello di servizio");
  EXPECT_EQ(blocks[2].grade, "D");
}

TEST(ReportBlocks, PutsTheTwoLaneRoadsPairsUnderTheirTwoHeadings) {
  const std::vector<ReportBlock> blocks = report_blocks("two_lane_road", golden_report("strada_default"));
  // The two-lane road's paired results come as one Columns block holding one child per heading.
  const ReportBlock* columns = first_of(blocks, BlockKind::Columns);
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(columns->children.size(), 2U);
  EXPECT_EQ(columns->children[0].title, "VS");
  EXPECT_EQ(columns->children[1].title, "PTC");
  EXPECT_EQ(columns->children[0].rows[7], (Row{"Q* Vs", "993.359"}));  // the aligning spaces as one
  EXPECT_EQ(columns->children[1].rows[0], (Row{"Ehv PTC", "1.5"}));
  EXPECT_EQ(columns->children[0].rows.size(), 11U);
  EXPECT_EQ(columns->children[1].rows.size(), 9U);
}

TEST(ReportBlocks, ReadsTheStarredGradeBannerWithOrWithoutAGrade) {
  const std::vector<ReportBlock> ramps = report_blocks("ramps", golden_report("rampa_default"));
  const ReportBlock* grade = first_of(ramps, BlockKind::Grade);
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->grade, "A");
  // The rampa grade has a letter; the weaving banner below has none, so its grade is empty rather
  // than missing.
  EXPECT_EQ(ramps.back().kind, BlockKind::Text);  // the grade's description follows it
  const std::vector<ReportBlock> weaving = report_blocks("weaving", golden_report("scambio_default"));
  grade = first_of(weaving, BlockKind::Grade);
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->title, "Livello di Servizio");
  EXPECT_EQ(grade->grade, "");
  const ReportBlock* pairs = first_of(weaving, BlockKind::Pairs);
  ASSERT_NE(pairs, nullptr);
  // A Pairs row alternates label and value, here four pairs on one line.
  EXPECT_EQ(pairs->rows[5], (Row{"a(s)", "0.15", "b", "2.2", "c", "0.97", "d", "0.8"}));
}

TEST(ReportBlocks, LinesUpARowThatATabPushedUnderALongHeading) {
  const std::vector<ReportBlock> blocks = report_blocks("stop_controlled", golden_report("intersezione_default"));
  ASSERT_EQ(blocks.size(), 2U);
  // The first block has a header row, which the tabbed rows of the second are lined up under.
  EXPECT_TRUE(blocks[0].header);
  EXPECT_EQ(blocks[1].rows[0], (Row{"Flusso", "dx", "Q95", "Livello Servizio"}));
  EXPECT_EQ(blocks[1].rows[7], (Row{"7", "43.05", "1.43", "E"}));
}

TEST(ReportBlocks, FoldsARoundaboutsIterationsToTheFirstAndLastTwo) {
  const ReportLines lines = golden_report("rotatoria_default");
  // Passing true folds the iterations.
  const std::vector<ReportBlock> folded = report_blocks("roundabout", lines, true);
  std::vector<std::string> iterations;
  for (const ReportBlock& block : folded) {
    if (block.kind == BlockKind::Heading && block.title.starts_with("Capacità Totale iterazione")) {
      // The iteration number is the text after the heading's last space.
      iterations.push_back(block.title.substr(block.title.rfind(' ') + 1));
    }
  }
  const std::vector<ReportBlock> whole = report_blocks("roundabout", lines);
  const auto count = std::count_if(whole.begin(), whole.end(), [](const ReportBlock& b) {
    return b.kind == BlockKind::Heading && b.title.starts_with("Capacità Totale iterazione");
  });
  // More than five iterations leave at least two in the middle to omit.
  ASSERT_GT(count, 5);
  const std::string last = std::to_string(count - 1);
  // The first two and last two are kept: with 8 iterations, 0, 1, 6 and 7, and the omission covers
  // 2 to 5.
  EXPECT_EQ(iterations, (std::vector<std::string>{"0", "1", std::to_string(count - 2), last}));
  const ReportBlock* omission = first_of(folded, BlockKind::Omission);
  ASSERT_NE(omission, nullptr);
  EXPECT_EQ(omission->lines.front(), "[... iterazioni da 2 a " + std::to_string(count - 3) + " omesse ...]");
  EXPECT_EQ(folded.back().kind, BlockKind::Table);  // the final table stays
  EXPECT_EQ(folded.back().rows.back(), (Row{"C.Tot", "2705", "C.Prat", "2105"}));
}

TEST(ReportBlocks, ShowsLinesThatFitNoPatternAsTheyAre) {
  // None of these lines fit a calculator's framings, whatever key is passed.
  const ReportLines lines = {"Manovre\tA\tB", "1\t2\t3\t4\t5", "", "colonna   allineata | a mano",
                             "[... 12 righe omesse ...]"};
  const std::vector<ReportBlock> blocks = report_blocks("signalized", lines);
  ASSERT_EQ(blocks.size(), 3U);
  EXPECT_EQ(blocks[0].kind, BlockKind::Preformatted);  // a row longer than its heading row
  // Tabs expand to stops every eight columns: "1" and seven spaces, then "2" at column 8.
  EXPECT_EQ(blocks[0].lines[1], "1       2       3       4       5");
  EXPECT_EQ(blocks[1].kind, BlockKind::Preformatted);
  EXPECT_EQ(blocks[2].kind, BlockKind::Omission);
  // The marker's text comes from one function, so reading it and writing it cannot drift apart.
  EXPECT_EQ(omitted_lines_marker(12), lines.back());
}

TEST(ReportBlocks, TellsNumbersAsTheNumberRulesWriteThem) {
  struct Case {
    const char* cell;
    std::optional<double> number;
  };
  // Only plain decimals count as numbers: a leading dot and an exponent pass; NAN and INF words, a
  // comma decimal, a lone dot, a bare exponent, an empty cell and a leading space do not.
  const Case kCases[] = {
      // clang-format off
      {"1793.04", 1793.04}, {".600", 0.6}, {"-9E-5", -9e-5}, {"0", 0.0},
      {"-922337203685477.5808", -922337203685477.5808},
      {"NAN", std::nullopt}, {"INF", std::nullopt}, {"[s]", std::nullopt}, {"2,3", std::nullopt}, {".", std::nullopt},
      {"1e", std::nullopt}, {"", std::nullopt}, {"1.2.3", std::nullopt}, {" 1", std::nullopt},
      // clang-format on
  };
  for (const Case& c : kCases) EXPECT_EQ(number_in(c.cell), c.number) << c.cell;
  // NAN and -INF still count as numeric cells, although number_in gives them no value.
  EXPECT_TRUE(is_numeric_cell("NAN"));
  EXPECT_TRUE(is_numeric_cell("-INF"));
  EXPECT_FALSE(is_numeric_cell("saturo"));
}

TEST(ClipboardData, GivesTablesToWordProcessorsAndTabbedRowsToSpreadsheets) {
  const ClipboardData data = clipboard_data("stop_controlled", golden_report("intersezione_default"));
  // The header row becomes th cells, and a numeric cell is right-aligned.
  EXPECT_NE(data.html.find("<tr><th>Flusso</th><th>dx</th><th>Q95</th><th>Livello Servizio</th></tr>"),
            std::string::npos);
  EXPECT_NE(data.html.find("<td align=\"right\">43.05</td>"), std::string::npos);
  EXPECT_NE(data.text.find("\n7\t43.05\t1.43\tE\n"), std::string::npos);
  EXPECT_EQ(data.text.find("\t\t"), std::string::npos);  // no empty cell where a tab lined a column up

  // A line that forms no table becomes a paragraph; HTML escapes <, >, & and the quote, while the
  // plain text keeps them as they are.
  const ClipboardData escaped = clipboard_data("roundabout", ReportLines{"Qe+Qc < 1000 & \"x\" > 0"});
  EXPECT_EQ(escaped.html, "<p>Qe+Qc &lt; 1000 &amp; &quot;x&quot; &gt; 0</p>\n");
  EXPECT_EQ(escaped.text, "Qe+Qc < 1000 & \"x\" > 0\n");
}

}  // namespace
}  // namespace vialtra::reports
