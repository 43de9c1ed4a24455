// The sound library's functions, found when the first tone plays.
#pragma once

#include <alsa/asoundlib.h>

namespace vialtra {

// The functions the tone player calls, as a table.
#define VIALTRA_ALSA_FUNCTIONS(X) \
  X(snd_lib_error_set_handler)    \
  X(snd_pcm_open)                 \
  X(snd_pcm_set_params)           \
  X(snd_pcm_prepare)              \
  X(snd_pcm_writei)               \
  X(snd_pcm_recover)              \
  X(snd_pcm_drain)                \
  X(snd_pcm_close)

/// libasound, opened on the first tone rather than linked: a program that stays silent, as most runs
/// of a calculator do, need not load it at every start.
struct SoundLibrary {
#define VIALTRA_ALSA_POINTER(name) decltype(&::name) name = nullptr;
  VIALTRA_ALSA_FUNCTIONS(VIALTRA_ALSA_POINTER)
#undef VIALTRA_ALSA_POINTER
};

/// @brief The library, opened and its functions found once, on the first call.
/// @throws std::runtime_error with the loader's reason when the library or a function is missing.
const SoundLibrary& sound_library();

}  // namespace vialtra
