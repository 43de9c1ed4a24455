// Synchronous sine tones on the default ALSA device; silent where there is none.
#include "tone_player.hpp"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>
#include <vector>

#include "sound_library.hpp"

namespace vialtra {
namespace {

constexpr unsigned kSampleRate = 44100;
constexpr double kAmplitude = 0.3 * 32767;
constexpr int kFadeSamples = 220;  // 5 ms ramps, so tones start and stop without clicks

// ALSA reports a missing sound card on stderr; a calculator without sound is normal.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

std::vector<std::int16_t> sine_samples(const Tone& tone) {
  const auto count = static_cast<std::size_t>(kSampleRate) * static_cast<std::size_t>(tone.duration_ms) / 1000;
  std::vector<std::int16_t> samples(count);
  const double step = 2 * std::numbers::pi * tone.frequency_hz / kSampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    const double edge =
        static_cast<double>(std::min({i, count - 1 - i, static_cast<std::size_t>(kFadeSamples)})) / kFadeSamples;
    samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * edge * std::sin(step * static_cast<double>(i))));
  }
  return samples;
}

}  // namespace

struct TonePlayer::Device {
  const SoundLibrary& alsa;
  snd_pcm_t* pcm = nullptr;
};

TonePlayer::TonePlayer() = default;

TonePlayer::~TonePlayer() {
  if (device_ != nullptr) {
    device_->alsa.snd_pcm_close(device_->pcm);
    delete device_;
  }
}

void TonePlayer::play(std::span<const Tone> tones) {
  if (unavailable_) return;
  if (device_ == nullptr) {
    device_ = open_device();
    if (device_ == nullptr) {
      unavailable_ = true;
      return;
    }
  }
  const SoundLibrary& alsa = device_->alsa;
  alsa.snd_pcm_prepare(device_->pcm);
  for (const Tone& tone : tones) {
    const std::vector<std::int16_t> samples = sine_samples(tone);
    std::size_t written = 0;
    while (written < samples.size()) {
      const snd_pcm_sframes_t frames =
          alsa.snd_pcm_writei(device_->pcm, samples.data() + written, samples.size() - written);
      if (frames < 0) {
        if (alsa.snd_pcm_recover(device_->pcm, static_cast<int>(frames), 1) < 0) return;
        continue;
      }
      written += static_cast<std::size_t>(frames);
    }
  }
  alsa.snd_pcm_drain(device_->pcm);  // return only when the last tone has sounded
}

TonePlayer::Device* TonePlayer::open_device() {
  const SoundLibrary* library = nullptr;
  try {
    library = &sound_library();
  } catch (const std::exception&) {
    return nullptr;  // a machine without the sound library is silent, as one without a sound card
  }
  const SoundLibrary& alsa = *library;
  alsa.snd_lib_error_set_handler(quiet_alsa_errors);
  snd_pcm_t* pcm = nullptr;
  if (alsa.snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0 ||
      alsa.snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1, 50000) < 0) {
    if (pcm != nullptr) alsa.snd_pcm_close(pcm);
    return nullptr;
  }
  return new Device{alsa, pcm};
}

}  // namespace vialtra
