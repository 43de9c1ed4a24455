// What a calculation says to the user besides its report: tones and warnings.
#pragma once

#include <span>
#include <string>

#include "chimes.hpp"

namespace vialtra {

/// Implemented by the desktop services (real tones and message boxes), by the
/// headless runner (messages on stderr, silence) and by the test fakes.
class Feedback {
 public:
  virtual ~Feedback() = default;
  /// Plays the tones in order and returns when the last one has ended.
  virtual void play(std::span<const Tone> tones) = 0;
  /// Shows a warning with one OK button and returns when it is dismissed.
  virtual void message_box(const std::string& text) = 0;
};

}  // namespace vialtra
