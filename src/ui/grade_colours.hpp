// The colours of the levels of service in summaries: one palette, readable by colour-blind eyes and in grey.
#pragma once

#include <QColor>

#include <optional>
#include <string_view>

namespace vialtra {

/// A grade's background and the text colour that reads on it.
struct GradeColours {
  QColor background;
  QColor text;
};

/// @brief The colours of a grade "A" to "F", or of a roundabout's flow class ("fluido", "sodd.",
/// "aleat.", "saturo", shown as the grade nearest in meaning); none for any other text.
/// Six steps of a perceptually uniform sequential scale (viridis), light yellow for "A" to dark
/// violet for "F": hue and lightness both change, and the lightness steps (grey 215, 178, 137, 104,
/// 68, 30) keep the grades apart in a greyscale print and for every kind of colour blindness.
inline std::optional<GradeColours> grade_colours(std::string_view grade) {
  static const struct {
    std::string_view grade;
    std::string_view flow_class;
    QColor background;
    QColor text;
  } kPalette[] = {
      // clang-format off
      // grade  roundabout  background               text
      {"A",     "fluido",   QColor(0xFD, 0xE7, 0x25), Qt::black},
      {"B",     "",         QColor(0x8F, 0xD7, 0x44), Qt::black},
      {"C",     "sodd.",    QColor(0x35, 0xB7, 0x79), Qt::black},
      {"D",     "",         QColor(0x26, 0x82, 0x8E), Qt::black},
      {"E",     "aleat.",   QColor(0x45, 0x37, 0x81), Qt::white},
      {"F",     "saturo",   QColor(0x44, 0x01, 0x54), Qt::white},
      // clang-format on
  };
  for (const auto& entry : kPalette) {
    if (grade == entry.grade || (!entry.flow_class.empty() && grade == entry.flow_class)) {
      return GradeColours{entry.background, entry.text};
    }
  }
  return std::nullopt;
}

}  // namespace vialtra
