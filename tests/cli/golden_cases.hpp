// The runner's golden cases: the one place where whole reports are pinned. Other tests read them here.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "report.hpp"

namespace vialtra::testing {

/// @brief A file of a golden case, e.g. ("semaforo_realistic_intersection", "input/incrocio.sem").
inline std::string golden_path(std::string_view golden_case, std::string_view file) {
  return std::string(VIALTRA_GOLDEN_DIR) + '/' + std::string(golden_case) + '/' + std::string(file);
}

/// @brief The report a golden case prints: its stdout, one line per line (empty when it is missing).
inline ReportLines golden_report(std::string_view golden_case) {
  std::ifstream in(golden_path(golden_case, "stdout"), std::ios::binary);
  ReportLines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace vialtra::testing
