// Feedback that records every tone and message and never blocks: the computation tests' and, under
// the services, the window tests'.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "feedback.hpp"

namespace vialtra::testing {

/// Adds to a feedback interface (Feedback, or the Services that extend it) the recording of
/// what it is asked to play and show.
template <typename Interface>
class RecordingFeedbackOf : public Interface {
 public:
  void play(std::span<const Tone> tones) override {
    tones_played.insert(tones_played.end(), tones.begin(), tones.end());
  }
  void message_box(const std::string& text) override { messages.push_back(text); }

  std::vector<Tone> tones_played;
  std::vector<std::string> messages;
};

class RecordingFeedback final : public RecordingFeedbackOf<Feedback> {};

/// The tones of a chime, as the recorders hold them.
inline std::vector<Tone> tones_of(std::span<const Tone> chime) { return {chime.begin(), chime.end()}; }
inline std::vector<Tone> completion_chime() { return tones_of(kCompletionChime); }
inline std::vector<Tone> menu_chime() { return tones_of(kMenuChime); }

}  // namespace vialtra::testing
