// Synchronous sine tones on the default ALSA device; silent where there is none.
#pragma once

#include <span>

#include "chimes.hpp"

namespace vialtra {

class TonePlayer {
 public:
  TonePlayer();
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  /// Plays the tones one after the other and returns when the last has sounded.
  void play(std::span<const Tone> tones);

 private:
  struct Device;
  /// The default device, opened for playback; null where there is no sound library or device.
  static Device* open_device();
  Device* device_ = nullptr;
  bool unavailable_ = false;  // once opening failed, stay silent without retrying
};

}  // namespace vialtra
