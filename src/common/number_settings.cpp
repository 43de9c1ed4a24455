// The process-wide number settings: "." as decimal separator whatever the regional settings.
#include "number_settings.hpp"

#include <clocale>
#include <locale>

namespace vialtra {

void force_number_settings() {
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

}  // namespace vialtra
