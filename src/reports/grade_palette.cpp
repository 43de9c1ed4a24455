// The colours of the grades in every document: a palette that colour-blind readers tell apart and
// that keeps its order when printed in grey.
#include "grade_palette.hpp"

#include <array>

namespace vialtra::reports {
namespace {

struct GradeEntry {
  std::string_view grade;
  GradeColours colours;
};

// A sequential yellow-orange-red scale: its lightness falls at every step, which is what
// readers of every kind of colour vision, and a grey printout, still see.
constexpr std::array<GradeEntry, 10> kPalette = {{
    // clang-format off
    // grade      fill       ink
    {"A",        {0xFFFFB2, 0x1A1A1A}},
    {"B",        {0xFED976, 0x1A1A1A}},
    {"C",        {0xFEB24C, 0x1A1A1A}},
    {"D",        {0xFD8D3C, 0x1A1A1A}},
    {"E",        {0xE31A1C, 0xFFFFFF}},
    {"F",        {0x800026, 0xFFFFFF}},
    {"fluido",   {0xFFFFB2, 0x1A1A1A}},
    {"sodd.",    {0xFEB24C, 0x1A1A1A}},
    {"aleat.",   {0xE31A1C, 0xFFFFFF}},
    {"saturo",   {0x800026, 0xFFFFFF}},
    // clang-format on
}};

}  // namespace

std::optional<GradeColours> grade_colours(std::string_view grade) {
  for (const GradeEntry& entry : kPalette) {
    if (entry.grade == grade) return entry.colours;
  }
  return std::nullopt;
}

}  // namespace vialtra::reports
