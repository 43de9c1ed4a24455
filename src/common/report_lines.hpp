// Framings shared by several reports.
#pragma once

namespace vialtra {

/// The boxed banner around the title and the grade line: a plus, 56 hyphens, a plus.
inline constexpr const char* kBoxBanner = "+--------------------------------------------------------+";

}  // namespace vialtra
