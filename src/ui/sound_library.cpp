// The sound library's functions, found when the first tone plays.
#include "sound_library.hpp"

#include "shared_library.hpp"

namespace vialtra {
namespace {

constexpr const char* kLibrary = "libasound.so.2";
constexpr const char* kPurpose = "The sound library";

// Opens the shared library, then turns each name in VIALTRA_ALSA_FUNCTIONS into the matching
// SoundLibrary pointer, cast to that function's own type.
SoundLibrary open_library() {
  void* handle = open_shared_library(kLibrary, kPurpose);
  SoundLibrary library;
#define VIALTRA_ALSA_FIND(name) \
  library.name = reinterpret_cast<decltype(library.name)>(find_shared_function(handle, #name, kPurpose));
  VIALTRA_ALSA_FUNCTIONS(VIALTRA_ALSA_FIND)
#undef VIALTRA_ALSA_FIND
  return library;
}

}  // namespace

const SoundLibrary& sound_library() {
  // A function-local static is initialised once, even across threads. If open_library throws, the
  // next call tries again.
  static const SoundLibrary kLibrary = open_library();
  return kLibrary;
}

}  // namespace vialtra
