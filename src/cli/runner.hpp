// The headless runner: one calculate handler over NAME=TEXT settings, report on stdout.
#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "feedback.hpp"
#include "report.hpp"

namespace vialtra {

/// Exit statuses of the runner. kRunnerOutputError, stdout or stderr not taking every byte, wins over the others.
enum RunnerStatus : int { kRunnerOk = 0, kRunnerHandlerError = 1, kRunnerUsageError = 2, kRunnerOutputError = 3 };

/// The runner's feedback: each message box as a line `messaggio: TEXT` on the stream; tones are silent.
class StderrFeedback final : public Feedback {
 public:
  explicit StderrFeedback(std::ostream& err) : err_(err) {}
  void play(std::span<const Tone>) override {}
  void message_box(const std::string& text) override { err_ << "messaggio: " << text << '\n'; }

 private:
  std::ostream& err_;
};

/// A results area that prints each line as it is appended, ended by "\n", so that a run of any
/// length holds none of them. A clear can take back nothing printed: the handlers clear their area
/// before their first line only, and a later clear is reported as an error. Throws OutputError as
/// soon as the stream stops taking lines, which ends the handler.
class StreamReport final : public ResultReport {
 public:
  explicit StreamReport(std::ostream& out) : out_(out) {}
  void clear() override;
  void append(std::span<const std::string> lines) override;

 private:
  std::ostream& out_;
  bool printed_ = false;
};

/// Runs a handler on an empty results area, as the window's guard would: an error that ends it
/// goes to err as `errore: TEXT`. Returns kRunnerOk, kRunnerHandlerError when an error ended the
/// handler, or kRunnerOutputError when stdout stopped taking its lines.
int run_guarded(const std::function<void(ResultReport&)>& handler, ResultReport& report, std::ostream& err);

/// run_guarded with the area's lines printed to out as they come (StreamReport).
int run_and_print(const std::function<void(ResultReport&)>& handler, std::ostream& out, std::ostream& err);

/// @brief Whether the arguments ask for the help: a "--help" that is not the value of one of the
/// options that take one.
bool asks_for_help(std::span<const std::string_view> args, std::initializer_list<std::string_view> valued_options);

/// Runs `vialtra-cli ARGS...` (without the program name) and returns its exit status. Once the
/// command has ended, out and err are flushed and checked: a stream that did not take every byte
/// gives kRunnerOutputError, with a line on err when it is stdout that failed.
int run_cli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
