// The runner's what-if options refused in every combination that cannot run, each naming what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace vialtra {
namespace {

// Each case is one combination that cannot run. The expected message is also streamed into the
// first check, so a failure names the case.
TEST(WhatIfRunner, RefusesOptionsThatCannotGoTogether) {
  struct Case {
    std::vector<std::string_view> args;
    // The text expected between the "vialtra-cli: " prefix and the help hint.
    const char* problem;
  };
  const Case cases[] = {
      {{"autostrada", "--varia", "corsie_TXT=2:3:1", "--casi", "c.csv"},
       "--varia, --volumi-di-servizio e --casi non vanno insieme: sceglierne uno"},
      {{"autostrada", "--varia", "corsie_TXT=2:3:1", "--varia", "corsie_TXT=1:2:1"},
       "--varia corsie_TXT è dato più di una volta"},
      {{"autostrada", "--out", "r.csv"},
       "--out, --separatore, --virgola-decimale e --thread valgono solo con --varia, --casi o --volumi-di-servizio"},
      {{"autostrada", "--volumi-di-servizio", "--virgola-decimale"},
       "--separatore e --virgola-decimale valgono solo con --varia o --casi"},
      {{"autostrada", "--casi", "c.csv", "--separatore", "\t"}, "--separatore vuole , oppure ;, non \"\t\""},
      {{"autostrada", "--casi", "c.csv", "--thread", "0"}, "--thread vuole un numero di thread da 1 a 1024"},
      {{"autostrada", "--casi", "c.csv", "--casi", "d.csv"}, "--casi è dato più di una volta"},
      {{"autostrada", "--casi"}, "--casi vuole un valore"},
      {{"autostrada", "--varia", "corsie_TXT=2:3:1", "--max-iterazioni", "5"},
       "--max-iterazioni vale solo per i calcolatori che iterano, non per autostrada"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // A refusal must return kRunnerUsageError before anything is computed, so out stays empty
    // (checked below).
    EXPECT_EQ(run_cli(c.args, out, err), kRunnerUsageError) << c.problem;
    // The error stream must hold exactly the problem line and then the pointer to --help. Any
    // other output fails the equality.
    EXPECT_EQ(err.str(),
              "vialtra-cli: " + std::string(c.problem) + "\n(vialtra-cli autostrada --help elenca i controlli)\n");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(WhatIfRunner, ADashWritesToStandardOutput) {
  std::ostringstream out;
  std::ostringstream err;
  // "-" as the --out target sends the CSV to the out stream instead of a file.
  const std::vector<std::string_view> args = {"autostrada", "--varia", "corsie_TXT=2:3:1", "--out", "-"};
  EXPECT_EQ(run_cli(args, out, err), kRunnerOk);
  const std::string csv = out.str();
  EXPECT_TRUE(csv.starts_with("corsie_TXT,livello di servizio,")) << csv;
  // Three newlines are expected: the header, plus one row for each value of the range 2:3:1, which
  // gives lanes 2 and 3.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
}

}  // namespace
}  // namespace vialtra
