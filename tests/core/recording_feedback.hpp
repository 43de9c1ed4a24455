// Feedback for core tests: records the tones and the message boxes, never blocks.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "feedback.hpp"

namespace vialtra::testing {

class RecordingFeedback final : public Feedback {
 public:
  void play(std::span<const Tone> tones) override { played.insert(played.end(), tones.begin(), tones.end()); }
  void message_box(const std::string& text) override { messages.push_back(text); }
  bool chimed() const { return played == std::vector<Tone>(kCompletionChime.begin(), kCompletionChime.end()); }

  std::vector<Tone> played;
  std::vector<std::string> messages;
};

}  // namespace vialtra::testing
