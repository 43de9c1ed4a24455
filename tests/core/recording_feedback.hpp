// Feedback for the computation tests: records tones and message boxes, never blocks.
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
  std::vector<Tone> played;
  std::vector<std::string> messages;
};

inline std::vector<Tone> completion_chime() { return {kCompletionChime.begin(), kCompletionChime.end()}; }

}  // namespace vialtra::testing
