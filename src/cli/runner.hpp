// The headless runner: one calculate handler over NAME=TEXT settings, report on stdout.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "feedback.hpp"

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

/// Runs `vialtra-cli ARGS...` (without the program name) and returns its exit status.
int run_cli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
