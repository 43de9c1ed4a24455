// The headless runner of the signalized-intersection editor: open, edit and save an intersection file.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace vialtra {

/// Runs `vialtra-cli semaforo [FILE.sem] [NAME=TEXT ...] [--save OUT.sem]` (arguments
/// after "semaforo"): the editor's start-up state with numbered rows, then the file,
/// then the settings, then the save. Returns the runner's exit status.
int run_signal(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
