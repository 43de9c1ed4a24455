// Batches: the header's columns, each row's cells (decimal comma, items, widths), the results in the
// rows' order whatever the number of threads, and the ordered pipeline under uneven work and failure.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "batch.hpp"
#include "calculators.hpp"
#include "ordered_pipeline.hpp"
#include "sensitivity.hpp"

namespace vialtra::whatif {
namespace {

// Dereferenced without a check, so every test in this file relies on a calculator named
// "autostrada" being found.
const Calculator& motorway() { return *find_calculator("autostrada"); }

// Gathers everything a run writes into one string, so the whole output of two runs can be compared
// byte for byte.
class MemorySink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { text += bytes; }
  std::string text;
};

TEST(CaseColumns, ControlsAndNamesOnlyOnce) {
  // Names are trimmed, so " corsie_TXT " becomes "corsie_TXT". "Struttura" and "Scenario" are kept
  // as columns without a control, and their positions (0 and 2) are recorded in facility and
  // scenario.
  const CaseColumns columns = case_columns(motorway(), {"Struttura", " corsie_TXT ", "Scenario"});
  EXPECT_EQ(columns.names, (std::vector<std::string>{"Struttura", "corsie_TXT", "Scenario"}));
  EXPECT_EQ(columns.controls[0], nullptr);
  EXPECT_EQ(columns.controls[1]->name, "corsie_TXT");
  EXPECT_EQ(columns.facility, 0u);
  EXPECT_EQ(columns.scenario, 2u);
  struct Case {
    std::vector<std::string> header;
    const char* message;
  };
  // Each header goes wrong at its second column, and the message counts columns from 1. A lone
  // space trims to an empty name, which is refused.
  const Case cases[] = {
      {{"corsie_TXT", "Volume_TXT"}, "colonna sconosciuta per autostrada: Volume_TXT (colonna 2 dell'intestazione)"},
      {{"corsie_TXT", "corsie_TXT"}, "la colonna corsie_TXT è ripetuta (colonna 2 dell'intestazione)"},
      {{"corsie_TXT", " "}, "una colonna senza nome (colonna 2 dell'intestazione)"},
  };
  for (const Case& c : cases) {
    try {
      case_columns(motorway(), c.header);
      // Reached only if case_columns returned instead of throwing; the expected message is then
      // reported as the failure.
      ADD_FAILURE() << c.message;
    } catch (const CsvError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(CaseColumns, RowsSetTheirCellsOrSayWhy) {
  const Calculator& road = *find_calculator("strada");
  const CaseColumns columns = case_columns(road, {"Struttura", "VHP_TXT", "AndTerreno_TXT"});
  struct Case {
    std::vector<std::string> cells;
    bool decimal_comma;
    const char* problem;
    const char* volume;  // VHP_TXT's text afterwards
  };
  // The decimal_comma flag decides how "750,5" is read. When it is set, the cell becomes "750.5".
  // When it is not, the text is stored as it is. A point before a comma is refused when the flag
  // is set. A refused row, whether for a bad number, an unknown item or the wrong count of cells,
  // leaves VHP_TXT at "750".
  const Case cases[] = {
      // clang-format off
      {{"SS1", "750,5", "pianeggiante"}, true, "", "750.5"},
      {{"SS1", "750.5", "pianeggiante"}, false, "", "750.5"},
      {{"SS1", "750,5", "pianeggiante"}, false, "", "750,5"},  // the handler then refuses it, naming it
      {{"SS1", "1.750,5", "pianeggiante"}, true,
       "VHP_TXT: \"1.750,5\" ha un punto, ma i decimali vanno dopo la virgola", "750"},
      {{"SS1", "750", "collinare"}, false, "\"collinare\" non è una voce di AndTerreno_TXT", "750"},
      {{"SS1", "750"}, false, "2 caselle invece di 3", "750"},
      // clang-format on
  };
  for (const Case& c : cases) {
    // A fresh table for each case, so that a value written by one case cannot carry into the next.
    TextTable texts(road.controls);
    EXPECT_EQ(put_case(columns, c.cells, c.decimal_comma, texts), c.problem);
    EXPECT_EQ(texts.text("VHP_TXT"), c.volume);
  }
}

// Cases whose results differ row by row, some of them bad.
std::string cases_text(int rows) {
  std::string text = "Struttura;corsie_TXT;VolumeOraPunta_TXT\n";
  for (int row = 0; row < rows; ++row) {
    // Every row with row % 97 == 5 gets a volume that is not a number. For rows below 3000 these
    // are rows 5, 102, … up to 2915, which makes 31 bad rows. Row 3, for example, gives
    // "T3;2;1021,3".
    const std::string volume =
        row % 97 == 5 ? "tanti" : std::to_string(1000 + row * 7) + "," + std::to_string(row % 10);
    text += "T" + std::to_string(row) + ";" + std::to_string(2 + row % 3) + ";" + volume + "\n";
  }
  return text;
}

struct BatchRun {
  std::string text;
  std::vector<std::string> places;
  RunSummary summary;
};

BatchRun run_batch(const std::string& cases, std::size_t threads) {
  // Pieces of 1000 bytes, and no separator given, so the reader takes ";" from the header.
  TextChunks chunks(cases, 1000);
  CsvReader reader(chunks, std::nullopt);
  RunOptions options;
  options.threads = threads;
  options.decimal_comma = true;
  MemorySink sink;
  BatchRun run;
  // Collects the place of each problem in the order it is reported, so the order can be compared
  // across thread counts.
  run.summary = run_cases(motorway(), TextTable(motorway().controls), reader, options, sink,
                          [&](const RowProblem& problem) { run.places.push_back(problem.place); });
  run.text = sink.text;
  return run;
}

TEST(RunCases, ResultsKeepTheRowsOrderOnAnyNumberOfThreads) {
  const std::string cases = cases_text(3000);
  const BatchRun alone = run_batch(cases, 1);
  EXPECT_EQ(alone.summary.rows, 3000);
  EXPECT_EQ(alone.summary.problems, 31);
  ASSERT_FALSE(alone.places.empty());
  // Data row r is file row r + 2. The first bad row, 5, is therefore "riga 7", and the last, 97 *
  // 30 + 5, is row 2917.
  EXPECT_EQ(alone.places.front(), "riga 7");  // the header is row 1
  EXPECT_EQ(alone.places.back(), "riga " + std::to_string(2 + 97 * 30 + 5));
  // The rows come out in their order, each with its own cells first.
  std::size_t at = alone.text.find('\n') + 1;
  for (int row = 0; row < 3000; ++row) {
    ASSERT_EQ(alone.text.compare(at, std::to_string(row).size() + 2, "T" + std::to_string(row) + ";"), 0) << row;
    at = alone.text.find('\n', at) + 1;
  }
  for (const std::size_t threads : {2u, 3u, 8u}) {
    // The output text and the reported problems must be identical whatever the number of threads.
    const BatchRun spread = run_batch(cases, threads);
    EXPECT_EQ(spread.text, alone.text) << threads << " threads";
    EXPECT_EQ(spread.places, alone.places) << threads << " threads";
  }
}

TEST(RunCases, WritesTheHeaderAndARowWithItsError) {
  const BatchRun run = run_batch(
      "\xEF\xBB\xBF"
      "Struttura;VolumeOraPunta_TXT\nA;tanti\n",
      2);
  // The output keeps the byte-order mark and adds the result columns after the input columns. The
  // bad row keeps its own cells and leaves the result cells empty. Its error is quoted, with inner
  // quotes doubled, because it contains quotes.
  EXPECT_EQ(run.text,
            "\xEF\xBB\xBF"
            "Struttura;VolumeOraPunta_TXT;livello di servizio;grandezza principale;valore principale;"
            "Densità [autovetture/km/corsia];Portata equivalente [autovetture/h/corsia];"
            "Velocità di flusso libero [km/h];Capacità [autovetture/h/corsia];messaggi;errore\n"
            "A;tanti;;;;;;;;;\"VolumeOraPunta_TXT: \"\"tanti\"\" non è un numero\"\n");
  // A text with no header at all is refused outright.
  EXPECT_THROW(run_batch("", 1), CsvError);
}

TEST(RunSensitivity, CombinationsComeInOrderOnAnyNumberOfThreads) {
  // Lanes 2 to 4 in steps of 1 give 3 values. Volume 100 to 8000 in steps of 7.9 gives 1001
  // values. That makes 3 * 1001 = 3003 combinations.
  const std::vector<ValueRange> ranges = {parse_variation(motorway(), "corsie_TXT=2:4:1"),
                                          parse_variation(motorway(), "VolumeOraPunta_TXT=100:8000:7.9")};
  const auto texts_in_order = [&](std::size_t threads) {
    RunOptions options;
    options.threads = threads;
    std::vector<std::string> seen;
    std::int64_t expected = 0;
    run_sensitivity(motorway(), TextTable(motorway().controls), ranges, options,
                    [&](std::int64_t index, const std::vector<std::string>& texts, const Evaluation& evaluation) {
                      // Indexes must arrive as 0, 1, 2, … with no gap or reordering, even with 4
                      // threads.
                      EXPECT_EQ(index, expected++);
                      seen.push_back(texts[0] + "/" + texts[1] + "/" + evaluation.results.grade);
                    });
    return seen;
  };
  const std::vector<std::string> alone = texts_in_order(1);
  ASSERT_EQ(alone.size(), 3003u);
  // Index 1001 is lanes 3 with volume 100, so the last range varies fastest.
  EXPECT_EQ(alone[1001], "3/100/A");
  EXPECT_EQ(texts_in_order(4), alone);
}

TEST(RunInOrder, HandsBackEveryBatchInOrderUnderUnevenWork) {
  std::vector<int> consumed;
  int next = 0;
  std::atomic<int> at_once{0};
  std::atomic<int> most_at_once{0};
  run_in_order<std::vector<int>>(
      4, 6,
      [&](std::vector<int>& batch) {
        // Batches are {0,1}, {2,3}, and so on. The batch {398,399} still returns true. The next
        // one, {400,401}, returns false and is not consumed, as the count of 400 below shows.
        batch = {next, next + 1};
        next += 2;
        return next <= 400;
      },
      [&](std::vector<int>& batch) {
        // Tracks the largest number of work calls running at once, which is checked against the
        // first argument, 4.
        most_at_once = std::max(most_at_once.load(), ++at_once);
        // Early batches take longest, so later ones finish first.
        std::this_thread::sleep_for(std::chrono::microseconds(batch[0] % 7 == 0 ? 300 : 10));
        for (int& value : batch) value *= 3;
        --at_once;
      },
      [&](std::vector<int>& batch) { consumed.insert(consumed.end(), batch.begin(), batch.end()); });
  ASSERT_EQ(consumed.size(), 400u);
  // consumed[i] == 3i shows that every value arrived once, tripled once, and in the order it was
  // produced.
  for (std::size_t i = 0; i < consumed.size(); ++i) ASSERT_EQ(consumed[i], 3 * static_cast<int>(i));
  EXPECT_LE(most_at_once, 4);
}

TEST(RunInOrder, TheFirstFailureStopsTheRunAndComesBack) {
  int produced = 0;
  const auto run = [&] {
    run_in_order<int>(
        3, 4,
        [&](int& batch) {
          batch = produced++;
          return true;  // endless: only the failure ends it
        },
        [](int& batch) {
          if (batch == 50) throw std::runtime_error("batch 50");
        },
        [](int&) {});
  };
  EXPECT_THROW(
      try { run(); } catch (const std::runtime_error& error) {
        // Checks that the exception passed out is the original one with its message. It is then
        // rethrown for EXPECT_THROW.
        EXPECT_STREQ(error.what(), "batch 50");
        throw;
      },
      std::runtime_error);
  // Production must stop soon after the failure. Only a few batches beyond 50 may have been made.
  EXPECT_LT(produced, 60);
}

}  // namespace
}  // namespace vialtra::whatif
