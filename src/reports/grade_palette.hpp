// The colours of the grades in every document: a palette that colour-blind readers tell apart and
// that keeps its order when printed in grey.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vialtra::reports {

/// A grade's fill and the ink that reads on it, each 0xRRGGBB.
struct GradeColours {
  std::uint32_t fill = 0;
  std::uint32_t ink = 0;
  friend bool operator==(const GradeColours&, const GradeColours&) = default;
};

/// @brief The colours of a grade "A" to "F", or of a roundabout's flow class ("fluido", "sodd.",
/// "aleat.", "saturo" take those of A, C, E, F); nullopt for any other text. From pale yellow to
/// dark red, each step darker than the one before, so that the order holds in grey.
std::optional<GradeColours> grade_colours(std::string_view grade);

}  // namespace vialtra::reports
