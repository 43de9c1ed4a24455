// UTF-8 texts of the core layers as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace vialtra {

inline QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vialtra
