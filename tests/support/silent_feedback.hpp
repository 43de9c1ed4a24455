// Feedback that answers at once and in silence: for benchmarks and for runs whose feedback no test reads.
#pragma once

#include <span>
#include <string>

#include "feedback.hpp"

namespace vialtra::testing {

/// Adds to a feedback interface (Feedback, or the Services that extend it) tones and messages that do nothing.
template <typename Interface>
class SilentFeedbackOf : public Interface {
 public:
  void play(std::span<const Tone>) override {}
  void message_box(const std::string&) override {}
};

class SilentFeedback final : public SilentFeedbackOf<Feedback> {};

}  // namespace vialtra::testing
