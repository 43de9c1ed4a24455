// The fixed tone sequences that mark the opening and the end of a calculation.
#pragma once

#include <array>

namespace vialtra {

/// One tone of the tone generator, played to its end before the next starts.
struct Tone {
  int frequency_hz;
  int duration_ms;
  friend bool operator==(const Tone&, const Tone&) = default;
};

/// Played at the end of a calculation: about 460 ms in all.
inline constexpr std::array<Tone, 3> kCompletionChime = {{
    {450, 180},
    {380, 100},
    {450, 180},
}};

/// Played before the main menu opens a calculator.
inline constexpr std::array<Tone, 1> kMenuChime = {{{380, 180}}};

}  // namespace vialtra
