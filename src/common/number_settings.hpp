// The process-wide number settings: "." as decimal separator whatever the regional settings.
#pragma once

namespace vialtra {

/// Forces the C library's and the C++ library's numeric conventions to the classic
/// ones, so that nothing in the process reads or writes "," for a decimal point.
void force_number_settings();

}  // namespace vialtra
