// The headless runner against golden cases: one folder per case with its arguments,
// expected stdout, stderr and exit status, compared whole; each folder is a test of its own.
// A case may also hold `input/` (files copied into the empty folder the case runs in) and
// `expected/` (files the run must leave there, compared byte for byte).
// With VIALTRA_UPDATE_GOLDEN=1 in the environment, each case rewrites its expected files
// (stdout, stderr, status and those in `expected/`) from what the runner does now.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "golden_cases.hpp"
#include "runner.hpp"
#include "scratch_folder.hpp"

namespace vialtra {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so a missing expected file compares as
  // "".
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  // The args file holds one argument per line; getline drops the '\n' and reads a last line
  // without one.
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
  // The views point into `arguments`, which outlives the call.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_cli(views, out, err);
  return {status, out.str(), err.str()};
}

// Runs a case inside a fresh working folder holding a copy of its input files.
Outcome run_in_scratch_folder(const fs::path& folder, const fs::path& scratch) {
  // Emptied first so the run sees only the case's input files even if the folder was left by an
  // earlier run.
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  // Copies the contents of `input/` into the scratch folder itself, keeping subfolders.
  if (fs::exists(folder / "input")) fs::copy(folder / "input", scratch, fs::copy_options::recursive);
  // The working folder is process-wide state, so it is put back for the tests that follow.
  const fs::path previous = fs::current_path();
  fs::current_path(scratch);
  // The args file is read after the change of folder, so `folder` must be reachable from the
  // scratch folder.
  Outcome outcome = run(read_lines(folder / "args"));
  fs::current_path(previous);
  return outcome;
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed write marks the test failed but lets the comparisons go on.
  if (!out.flush()) ADD_FAILURE() << "cannot write " << path;
}

bool updating_golden_files() {
  const char* update = std::getenv("VIALTRA_UPDATE_GOLDEN");
  // Only the exact value "1" turns updating on.
  return update != nullptr && std::string_view(update) == "1";
}

// The case folders, sorted, so that the tests keep their order.
std::vector<std::string> golden_cases() {
  // Evaluated when the suite is instantiated; only subfolders count as cases, so other files at
  // the top are ignored.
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
  // Each byte that is not a letter or digit becomes '_': "a-b.c" gives "a_b_c". The cast to
  // unsigned char keeps bytes above 127 valid for isalnum.
  std::replace_if(
      name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, RunsAsItsFolderSays) {
  const fs::path folder = fs::path(VIALTRA_GOLDEN_DIR) / GetParam();
  // A random suffix keeps parallel or repeated runs of the same case from sharing a folder.
  const fs::path scratch = fs::temp_directory_path() /
                           ("vialtra_runner_golden_" + GetParam() + "_" + std::to_string(std::random_device()()));
  const Outcome outcome = run_in_scratch_folder(folder, scratch);
  // The status is written with a trailing newline, matching the stored status file.
  std::vector<std::pair<fs::path, std::string>> produced = {
      {folder / "status", std::to_string(outcome.status) + "\n"},
      {folder / "stdout", outcome.out},
      {folder / "stderr", outcome.err},
  };
  if (fs::exists(folder / "expected")) {
    // Each file in `expected/` names a file the run must leave in the scratch folder; one it did
    // not leave reads as "".
    for (const fs::directory_entry& expected : fs::directory_iterator(folder / "expected")) {
      produced.emplace_back(expected.path(), read_file(scratch / expected.path().filename()));
    }
  }
  // Everything compared has been read already, so the scratch folder can go before the checks.
  fs::remove_all(scratch);
  for (const auto& [expected, bytes] : produced) {
    // When updating, the file is rewritten before the comparison, which then passes unless the
    // write failed.
    if (updating_golden_files()) write_file(expected, bytes);
    EXPECT_EQ(bytes, read_file(expected)) << expected;
  }
}

INSTANTIATE_TEST_SUITE_P(Runner, GoldenCase, ::testing::ValuesIn(golden_cases()), test_name);

// Without this, a missing or misplaced golden folder would give zero parameterized tests and
// nothing would fail.
TEST(Runner, GoldenFolderHoldsCases) { EXPECT_FALSE(golden_cases().empty()); }

TEST(Runner, UsageErrors) {
  EXPECT_EQ(run({}).status, kRunnerUsageError);
  const Outcome unknown = run({"ponte"});
  EXPECT_EQ(unknown.status, kRunnerUsageError);
  EXPECT_NE(unknown.err.find("calcolatore sconosciuto: ponte"), std::string::npos);
  // A control name without "=value" is a usage error and prints no report.
  EXPECT_EQ(run({"autostrada", "corsie_TXT"}).status, kRunnerUsageError);
  EXPECT_TRUE(run({"autostrada", "corsie_TXT"}).out.empty());
}

// Width and height from a PNG file's header chunk; 0 × 0 when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& bytes) {
  // A PNG starts with its 8-byte signature, then the first chunk's 4-byte length and its type
  // "IHDR" at offset 12; width and height follow at 16 and 20, so 24 bytes are needed.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  const auto big_endian = [&](std::size_t at) {
    std::uint32_t value = 0;
    // Each byte is cast to unsigned char so that bytes from 0x80 up do not sign-extend into the
    // value.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {big_endian(16), big_endian(20)};
}

TEST(Runner, ThePhaseDiagramIsSavedAsAPngOfTheImageSize) {
  const fs::path folder = fs::temp_directory_path() / ("vialtra_runner_png_" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  const std::string png = (folder / "fasi.png").string();
  // The golden case's input file is read in place, not copied.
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
  // No "VERIFICA" on stdout shows that the output stopped before that section.
  EXPECT_EQ(failed.out.find("VERIFICA"), std::string::npos);
  // --png without a file name is refused before anything runs.
  EXPECT_EQ(run({"semaforo", file, "--png"}).status, kRunnerUsageError);
  fs::remove_all(folder);
}

TEST(Runner, EveryCalculatorWritesItsPlotBesideItsReport) {
  const fs::path folder = fs::temp_directory_path() / ("vialtra_runner_plot_" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  for (const char* command : {"autostrada", "strada", "rampa", "scambio", "intersezione", "rotatoria"}) {
    SCOPED_TRACE(command);
    // The upper-case ".SVG" extension still gives an SVG, as the checks below require.
    const std::string svg = (folder / (std::string(command) + ".SVG")).string();
    const Outcome outcome = run({command, "--grafico", svg});
    EXPECT_EQ(outcome.status, kRunnerOk);
    EXPECT_EQ(outcome.out, run({command}).out);  // the report as without the option
    const std::string bytes = read_file(svg);
    EXPECT_EQ(bytes.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(bytes.find("<svg"), std::string::npos);
  }
  const std::string png = (folder / "autostrada.png").string();
  // A ".png" name switches the plot to PNG, here of 720 × 480.
  EXPECT_EQ(run({"autostrada", "VolumeOraPunta_TXT=4100", "--grafico", png}).status, kRunnerOk);
  EXPECT_EQ(png_size(read_file(png)), (std::pair<std::uint32_t, std::uint32_t>{720, 480}));
  const std::string signal_png = (folder / "semaforo.png").string();
  const std::string file = testing::golden_path("semaforo_realistic_intersection", "input/incrocio.sem");
  const Outcome signal = run({"semaforo", file, "--grafico", signal_png});
  EXPECT_EQ(signal.status, kRunnerOk);
  EXPECT_EQ(signal.err, "");
  EXPECT_EQ(png_size(read_file(signal_png)), (std::pair<std::uint32_t, std::uint32_t>{1000, 460}));

  // An input the handler refuses still gets its plot, which says so; an error that ends the handler gets none.
  const std::string refused = (folder / "rifiutato.svg").string();
  // The refused terrain still exits with status 0, and the plot carries the "Nessun risultato"
  // note.
  EXPECT_EQ(run({"strada", "AndTerreno_TXT=montuoso", "--grafico", refused}).status, kRunnerOk);
  EXPECT_NE(read_file(refused).find("Nessun risultato"), std::string::npos);
  const std::string failed = (folder / "errore.svg").string();
  // A text that is not a number ends the handler, and no plot file is created.
  EXPECT_EQ(run({"autostrada", "corsie_TXT=x", "--grafico", failed}).status, kRunnerHandlerError);
  EXPECT_FALSE(fs::exists(failed));
  const std::string missing = (folder / "manca" / "grafico.png").string();
  const Outcome unwritable = run({"autostrada", "--grafico", missing});
  EXPECT_EQ(unwritable.status, kRunnerHandlerError);
  EXPECT_EQ(unwritable.err, "errore: Cannot create file \"" + missing + "\". No such file or directory.\n");
  fs::remove_all(folder);
}

TEST(Runner, ThePlotOnStdoutIsAPngAlone) {
  const Outcome outcome = run({"rotatoria", "--grafico", "-"});
  EXPECT_EQ(outcome.status, kRunnerOk);
  EXPECT_EQ(png_size(outcome.out), (std::pair<std::uint32_t, std::uint32_t>{960, 940}));
  // IEND is the last chunk: its type sits 8 bytes from the end, before its 4-byte CRC, so nothing
  // follows the image.
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - 8, 4), "IEND");  // no report around it
}

// The same file golden_path gives for the realistic intersection case.
const std::string kRealisticFile =
    std::string(VIALTRA_GOLDEN_DIR) + "/semaforo_realistic_intersection/input/incrocio.sem";
// The runner follows this prefix with the system's text for the failure.
const std::string kStdoutFailed = "vialtra-cli: scrittura dello standard output non riuscita: ";

// A stream buffer that takes `limit` bytes and then fails, as a device that fills up; or, with
// no limit, takes every byte and keeps none.
class LimitedBuffer final : public std::streambuf {
 public:
  // npos, the default, means no limit: every byte is accepted and thrown away.
  explicit LimitedBuffer(std::size_t limit = std::string::npos) : limit_(limit) {}
  std::string taken;

 protected:
  // No put area is ever set, so each character written comes here one at a time.
  int_type overflow(int_type character) override {
    // not_eof keeps a call with eof as its argument from reading as a failure.
    if (limit_ == std::string::npos) return traits_type::not_eof(character);
    // Returning eof makes the ostream set badbit, which the runner sees as a failed write.
    if (taken.size() >= limit_) return traits_type::eof();
    taken += traits_type::to_char_type(character);
    return character;
  }

 private:
  std::size_t limit_;
};

Outcome run_into(const std::vector<std::string>& arguments, std::streambuf& out_buffer) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostream out(&out_buffer);
  std::ostringstream err;
  const int status = run_cli(views, out, err);
  // stdout is left empty in the Outcome; the bytes, if kept, are in the buffer.
  return {status, "", err.str()};
}

TEST(Runner, UsageErrorsOfTheOptions) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      // clang-format off
      {{"rotatoria", "--max-iterazioni", "1000001"}, "--max-iterazioni vale al più 1000000"},
      {{"rotatoria", "--max-iterazioni", "5", "--max-iterazioni", "6"}, "--max-iterazioni è dato più di una volta"},
      {{"semaforo", "--save", "a.sem", "--save", "b.sem"}, "--save è dato più di una volta"},
      {{"semaforo", "--png", "a.png", "--png", "b.png"}, "--png è dato più di una volta"},
      {{"semaforo", "--save", "-", "--png", "-"},
       "solo uno fra --save, --png e --grafico può scrivere su stdout (-)"},
      {{"semaforo", "--png", "-", "--grafico", "-"},
       "solo uno fra --save, --png e --grafico può scrivere su stdout (-)"},
      {{"semaforo", "--grafico", "fasi.jpg"},
       "--grafico scrive un file .svg o .png (o - per lo standard output), non fasi.jpg"},
      {{"autostrada", "--grafico", "grafico"},
       "--grafico scrive un file .svg o .png (o - per lo standard output), non grafico"},
      {{"autostrada", "--grafico"}, "--grafico vuole il nome del file da scrivere (.svg o .png)"},
      {{"rotatoria", "--grafico", "a.svg", "--grafico", "b.png"}, "--grafico è dato più di una volta"},
      // clang-format on
      // What the intersection file cannot hold: a text cut by a line break.
      {{"semaforo", "Tabella_Dati[1][5]=a\nb"},
       "il testo di Tabella_Dati[1][5] va a capo, e il file .sem non può contenerlo"},
      {{"semaforo", "NomeRete_TXT=Via Roma\r\nnord"},
       "il testo di NomeRete_TXT va a capo, e il file .sem non può contenerlo"},
      {{"semaforo", "Giallo_TXT=4\r"}, "il testo di Giallo_TXT va a capo, e il file .sem non può contenerlo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, kRunnerUsageError);
    // Only the first line of stderr is compared, since more text may follow the message; without a
    // newline the whole text is taken.
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "vialtra-cli: " + c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(Runner, WithoutTheOptionTheWarningNamesTheDefaultLimit) {
  LimitedBuffer discarded;
  // With Errore_TXT=0 the iterations do not stop on their own, so the default limit ends them;
  // stdout is discarded.
  const Outcome outcome = run_into({"rotatoria", "Errore_TXT=0"}, discarded);
  EXPECT_EQ(outcome.status, kRunnerOk);
  EXPECT_EQ(outcome.err,
            "avviso: iterazioni fermate dopo 100000 (limite predefinito), come con \"Ferma le iterazioni\"\n");
}

TEST(Runner, TheDiagramOnStdoutIsAPngAlone) {
  const Outcome outcome = run({"semaforo", kRealisticFile, "--png", "-"});
  EXPECT_EQ(outcome.status, kRunnerOk);
  EXPECT_EQ(png_size(outcome.out), (std::pair<std::uint32_t, std::uint32_t>{720, 157}));
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - 8, 4), "IEND");  // the memo does not follow it
}

TEST(Runner, StdoutThatStopsTakingBytesEndsTheRunWithStatus3) {
  // A file, a long report and the help written to a device that fills after 500 bytes.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"semaforo", kRealisticFile, "--save", "-"},
        std::vector<std::string>{"rotatoria", "Errore_TXT=0", "--max-iterazioni", "1000000"},
        std::vector<std::string>{"--help"}}) {
    SCOPED_TRACE(arguments.front());
    LimitedBuffer device(500);
    const Outcome outcome = run_into(arguments, device);
    EXPECT_EQ(outcome.status, kRunnerOutputError);
    EXPECT_EQ(outcome.err, kStdoutFailed + "Input/output error\n");
  }
  // The handler ends at the first block stdout does not take, however many would follow.
  LimitedBuffer device(1000);
  std::ostream out(&device);
  std::ostringstream err;
  int blocks = 0;
  const int status = run_and_print(
      [&](ResultReport& report) {
        for (; blocks < 1'000'000; ++blocks) report.append(std::vector<std::string>(11, std::string(80, 'r')));
      },
      out, err);
  EXPECT_EQ(status, kRunnerOutputError);
  EXPECT_EQ(blocks, 1);
}

// The installed program with its stdout and stderr on the given files ("" for closed, "|" for a
// pipe whose text is returned): what a shell sees.
struct ProgramOutcome {
  int status;
  std::string err;
};

// Forks and execs the real binary so that closed descriptors, full devices and pipes behave as
// under a shell.
ProgramOutcome run_program(const std::vector<std::string>& arguments, const std::string& out_file,
                           const std::string& err_file = "|") {
  int err_pipe[2];
  // A pipe that cannot be made gives status -1.
  if (::pipe(err_pipe) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    // In the child: an empty name closes the descriptor, "|" points it at the pipe's write end,
    // anything else is opened for appending, keeping what the file held.
    const auto place = [](const std::string& file, int descriptor, int pipe_end) {
      if (file.empty()) {
        ::close(descriptor);
      } else if (file == "|") {
        ::dup2(pipe_end, descriptor);
      } else {
        const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(opened, descriptor);
        ::close(opened);
      }
    };
    // stdout and stderr may both go to the pipe; its text is returned as `err` either way.
    place(out_file, STDOUT_FILENO, err_pipe[1]);
    place(err_file, STDERR_FILENO, err_pipe[1]);
    ::close(err_pipe[0]);
    ::close(err_pipe[1]);
    // argv[0] is the program path; execv takes char*, and the strings live until the exec.
    std::vector<char*> argv{const_cast<char*>(VIALTRA_CLI)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(VIALTRA_CLI, argv.data());
    ::_exit(127);
  }
  ::close(err_pipe[1]);
  // The parent closes its write end, so the read loop ends when the child's ends close; reading
  // before waiting keeps a child that fills the pipe from blocking.
  std::string err;
  char piece[4096];
  for (ssize_t got; (got = ::read(err_pipe[0], piece, sizeof piece)) > 0;)
    err.append(piece, static_cast<std::size_t>(got));
  ::close(err_pipe[0]);
  int wait_status = 0;
  ::waitpid(child, &wait_status, 0);
  // A normal exit gives its status; a signal gives 128 plus the signal number, as shells report
  // it.
  return {WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status), err};
}

class RunnerProgram : public testing::ScratchFolder {};

TEST_F(RunnerProgram, FailedWritesEndWithAMessageAndANonZeroStatus) {
  // The program's stdout is this very file, and --save below is aimed at it.
  const std::string own_stdout = (folder_ / "risultati.txt").string();
  const std::string pipe = (folder_ / "tubo").string();
  // A FIFO nobody reads: the save must refuse it rather than replace it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    std::string out_file;
    std::string err_file;
    int status;
    std::string err;
  } cases[] = {
      // clang-format off
      {"stdout on a full device", {"autostrada"}, "/dev/full", "|", 3, kStdoutFailed + "No space left on device\n"},
      {"stdout closed", {"autostrada"}, "", "|", 3, kStdoutFailed + "Bad file descriptor\n"},
      {"a long run on a full device", {"rotatoria", "Errore_TXT=0", "--max-iterazioni", "1000000"}, "/dev/full",
       "|", 3, kStdoutFailed + "No space left on device\n"},
      {"stderr on a full device", {"autostrada", "corsie_TXT=x"}, "/dev/null", "/dev/full", 3, ""},
      {"stderr closed", {"autostrada", "corsie_TXT=x"}, "/dev/null", "", 3, ""},
      {"a save over its own stdout", {"semaforo", kRealisticFile, "--save", own_stdout}, own_stdout, "|", 1,
       "errore: Cannot create file \"" + own_stdout +
           "\". It is the program's own standard output or error, which is never replaced.\n"},
      {"a save onto a pipe nobody reads", {"semaforo", kRealisticFile, "--save", pipe}, "/dev/null", "|", 1,
       "errore: Cannot create file \"" + pipe +
           "\". Not a regular file: a device, a pipe or a socket is never replaced.\n"},
      // clang-format on
  };
  // These cases give status 1, not 3, when the refusal is the handler's own error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramOutcome outcome = run_program(c.arguments, c.out_file, c.err_file);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_EQ(read_file(own_stdout), "");  // not replaced by the intersection file; the error came first
  // The FIFO is still a FIFO afterwards, so the save did not replace it.
  EXPECT_TRUE(fs::is_fifo(pipe));
}

class RunnerOnAFullDisk : public testing::TinyFileSystem {};

TEST_F(RunnerOnAFullDisk, NeitherTheDiagramNorTheReportPassesForWhole) {
  // State: a good diagram on a 64 KB file system with 4 KB left. Action: draw another over it.
  // Expected: the error, the old diagram as it was.
  const fs::path png = folder_ / "fasi.png";
  // The first diagram is drawn while there is still room.
  ASSERT_EQ(run({"semaforo", kRealisticFile, "--png", png.string()}).status, kRunnerOk);
  const std::string old_png = read_file(png);
  fill_leaving(4 * 1024);
  // A different Xc_TXT changes the input, so the new diagram would differ from the old one.
  const Outcome outcome = run({"semaforo", kRealisticFile, "Xc_TXT=0.8", "--png", png.string()});
  EXPECT_EQ(outcome.status, kRunnerHandlerError);
  EXPECT_EQ(outcome.err, "errore: Cannot create file \"" + png.string() + "\". No space left on device.\n");
  EXPECT_EQ(read_file(png), old_png);
  // The failed write adds no file of its own to the folder.
  EXPECT_EQ(files_in_folder(), 2u);

  // The report redirected to a file there: cut, and said so.
  const ProgramOutcome cut = run_program({"rotatoria"}, (folder_ / "rotatoria.txt").string());
  EXPECT_EQ(cut.status, kRunnerOutputError);
  EXPECT_EQ(cut.err, kStdoutFailed + "No space left on device\n");
}

TEST(Runner, HelpListsCalculatorsAndControls) {
  const Outcome calculators = run({"--help"});
  EXPECT_EQ(calculators.status, kRunnerOk);
  EXPECT_NE(calculators.out.find("autostrada"), std::string::npos);
  const Outcome controls = run({"autostrada", "--help"});
  EXPECT_EQ(controls.status, kRunnerOk);
  // Each control line is tab-separated: the name, the caption, the unit in brackets and the quoted
  // default.
  EXPECT_NE(controls.out.find("VelocitaProg_TXT\tVelocità di progetto\t[km/h]\t\"110\""), std::string::npos);
}

}  // namespace
}  // namespace vialtra
