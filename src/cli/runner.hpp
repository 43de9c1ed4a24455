// The headless runner: one calculate handler over NAME=TEXT settings, report on stdout.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "feedback.hpp"
#include "report.hpp"

namespace vialtra {

/// Exit statuses of the runner.
enum RunnerStatus : int { kRunnerOk = 0, kRunnerHandlerError = 1, kRunnerUsageError = 2 };

/// The runner's feedback: each message box as a line `messaggio: TEXT` on the stream; tones are silent.
class StderrFeedback final : public Feedback {
 public:
  explicit StderrFeedback(std::ostream& err) : err_(err) {}
  void play(std::span<const Tone>) override {}
  void message_box(const std::string& text) override { err_ << "messaggio: " << text << '\n'; }

 private:
  std::ostream& err_;
};

/// Runs a handler on an empty results area, as the window's guard would: an error that ends
/// it goes to err as `errore: TEXT`; then the area's lines go to out, each ended by "\n".
/// Returns kRunnerOk, or kRunnerHandlerError when an error ended the handler.
int run_and_print(const std::function<void(ResultReport&)>& handler, std::ostream& out, std::ostream& err);

/// Runs `vialtra-cli ARGS...` (without the program name) and returns its exit status.
int run_cli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
