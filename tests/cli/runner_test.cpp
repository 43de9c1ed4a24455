// The headless runner against golden cases: one folder per case with its arguments,
// expected stdout, stderr and exit status, compared whole; each folder is a test of its own.
// A case may also hold `input/` (files copied into the empty folder the case runs in) and
// `expected/` (files the run must leave there, compared byte for byte).
// With VIALTRA_UPDATE_GOLDEN=1 in the environment, each case rewrites its expected files
// (stdout, stderr, status and those in `expected/`) from what the runner does now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "golden_cases.hpp"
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

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) ADD_FAILURE() << "cannot write " << path;
}

bool updating_golden_files() {
  const char* update = std::getenv("VIALTRA_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

// The case folders, sorted, so that the tests keep their order.
std::vector<std::string> golden_cases() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(VIALTRA_GOLDEN_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A test's name may hold only letters, digits and underscores.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, RunsAsItsFolderSays) {
  const fs::path folder = fs::path(VIALTRA_GOLDEN_DIR) / GetParam();
  const fs::path scratch = fs::temp_directory_path() /
                           ("vialtra_runner_golden_" + GetParam() + "_" + std::to_string(std::random_device()()));
  const Outcome outcome = run_in_scratch_folder(folder, scratch);
  std::vector<std::pair<fs::path, std::string>> produced = {
      {folder / "status", std::to_string(outcome.status) + "\n"},
      {folder / "stdout", outcome.out},
      {folder / "stderr", outcome.err},
  };
  if (fs::exists(folder / "expected")) {
    for (const fs::directory_entry& expected : fs::directory_iterator(folder / "expected")) {
      produced.emplace_back(expected.path(), read_file(scratch / expected.path().filename()));
    }
  }
  fs::remove_all(scratch);
  for (const auto& [expected, bytes] : produced) {
    if (updating_golden_files()) write_file(expected, bytes);
    EXPECT_EQ(bytes, read_file(expected)) << expected;
  }
}

INSTANTIATE_TEST_SUITE_P(Runner, GoldenCase, ::testing::ValuesIn(golden_cases()), test_name);

TEST(Runner, GoldenFolderHoldsCases) { EXPECT_FALSE(golden_cases().empty()); }

TEST(Runner, UsageErrors) {
  EXPECT_EQ(run({}).status, kRunnerUsageError);
  const Outcome unknown = run({"ponte"});
  EXPECT_EQ(unknown.status, kRunnerUsageError);
  EXPECT_NE(unknown.err.find("calcolatore sconosciuto: ponte"), std::string::npos);
  EXPECT_EQ(run({"autostrada", "corsie_TXT"}).status, kRunnerUsageError);
  EXPECT_TRUE(run({"autostrada", "corsie_TXT"}).out.empty());
}

// Width and height from a PNG file's header chunk; 0 × 0 when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  const auto big_endian = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {big_endian(16), big_endian(20)};
}

TEST(Runner, ThePhaseDiagramIsSavedAsAPngOfTheImageSize) {
  const fs::path folder =
      fs::temp_directory_path() / ("vialtra_runner_png_" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  const std::string png = (folder / "fasi.png").string();
  const std::string file = testing::golden_path("semaforo_realistic_intersection", "input/incrocio.sem");
  const Outcome outcome = run({"semaforo", file, "--png", png});
  EXPECT_EQ(outcome.status, kRunnerOk);
  EXPECT_EQ(outcome.err, "");  // the drawing surface says nothing on stderr
  EXPECT_EQ(png_size(read_file(png)), (std::pair<std::uint32_t, std::uint32_t>{720, 157}));

  // A folder that does not exist: the error ends the command after the phasing report.
  const Outcome failed = run({"semaforo", file, "--png", (folder / "manca" / "fasi.png").string()});
  EXPECT_EQ(failed.status, kRunnerHandlerError);
  EXPECT_EQ(failed.err, "errore: Cannot create file \"" + (folder / "manca" / "fasi.png").string() +
                            "\". No such file or directory.\n");
  EXPECT_EQ(failed.out.find("VERIFICA"), std::string::npos);
  EXPECT_EQ(run({"semaforo", file, "--png"}).status, kRunnerUsageError);
  fs::remove_all(folder);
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
