// The headless runner against golden cases: one folder per case with its arguments,
// expected stdout, stderr and exit status, compared whole. A case may also hold
// `input/` (files copied into the empty folder the case runs in) and `expected/`
// (files the run must leave there, compared byte for byte).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace vialtra {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_cli(views, out, err);
  return {status, out.str(), err.str()};
}

// Runs a case inside a fresh working folder holding a copy of its input files.
Outcome run_in_scratch_folder(const fs::path& folder, const fs::path& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  if (fs::exists(folder / "input")) fs::copy(folder / "input", scratch, fs::copy_options::recursive);
  const fs::path previous = fs::current_path();
  fs::current_path(scratch);
  Outcome outcome = run(read_lines(folder / "args"));
  fs::current_path(previous);
  return outcome;
}

TEST(Runner, GoldenCases) {
  int cases = 0;
  const fs::path scratch =
      fs::temp_directory_path() / ("vialtra_runner_golden_" + std::to_string(std::random_device()()));
  for (const fs::directory_entry& entry : fs::directory_iterator(VIALTRA_GOLDEN_DIR)) {
    const fs::path folder = entry.path();
    SCOPED_TRACE(folder.filename().string());
    const Outcome outcome = run_in_scratch_folder(folder, scratch);
    EXPECT_EQ(outcome.status, std::stoi(read_file(folder / "status")));
    EXPECT_EQ(outcome.out, read_file(folder / "stdout"));
    EXPECT_EQ(outcome.err, read_file(folder / "stderr"));
    if (fs::exists(folder / "expected")) {
      for (const fs::directory_entry& expected : fs::directory_iterator(folder / "expected")) {
        SCOPED_TRACE(expected.path().filename().string());
        EXPECT_EQ(read_file(scratch / expected.path().filename()), read_file(expected.path()));
      }
    }
    ++cases;
  }
  fs::remove_all(scratch);
  EXPECT_GT(cases, 0);
}

TEST(Runner, UsageErrors) {
  EXPECT_EQ(run({}).status, kRunnerUsageError);
  const Outcome unknown = run({"ponte"});
  EXPECT_EQ(unknown.status, kRunnerUsageError);
  EXPECT_NE(unknown.err.find("calcolatore sconosciuto: ponte"), std::string::npos);
  EXPECT_EQ(run({"autostrada", "corsie_TXT"}).status, kRunnerUsageError);
  EXPECT_TRUE(run({"autostrada", "corsie_TXT"}).out.empty());
}

TEST(Runner, HelpListsCalculatorsAndControls) {
  const Outcome calculators = run({"--help"});
  EXPECT_EQ(calculators.status, kRunnerOk);
  EXPECT_NE(calculators.out.find("autostrada"), std::string::npos);
  const Outcome controls = run({"autostrada", "--help"});
  EXPECT_EQ(controls.status, kRunnerOk);
  EXPECT_NE(controls.out.find("VelocitaProg_TXT\tVelocità di progetto\t[km/h]\t\"110\""), std::string::npos);
}

}  // namespace
}  // namespace vialtra
