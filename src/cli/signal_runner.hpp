// The headless runner of the signalized-intersection editor: open, edit and save an intersection file,
// then run the phasing command and print its results.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace vialtra {

/// Runs `vialtra-cli semaforo [FILE.sem] [NAME=TEXT ...] [--save OUT.sem] [--png OUT.png]
/// [--grafico OUT.svg|OUT.png]` (arguments after "semaforo"): the editor's start-up state with
/// numbered rows, then the file, the settings and the save, then the phasing command, whose
/// diagram of a 720 × 157 image goes to the PNG file and whose verification's plot to the plot's file.
/// Prints the results memo as the command left it; message
/// boxes and the error that ended the command go to `err`. Returns the runner's exit status.
int run_signal(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vialtra
