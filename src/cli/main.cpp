// vialtra-cli: runs one calculator without windows, for scripts and regression checks.
#include <array>
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "output_stream.hpp"
#include "runner.hpp"

int main(int argc, char** argv) {
  // A file the runner opens must never take the place of a closed stdout or stderr.
  const std::array<bool, 3> open = vialtra::occupy_standard_descriptors();
  // Beyond the file-size limit a write fails with EFBIG, and the save says so, rather than the
  // signal ending the program with the file cut.
  std::signal(SIGXFSZ, SIG_IGN);
  vialtra::DescriptorBuffer out_buffer(1, open[1]);
  vialtra::DescriptorBuffer err_buffer(2, open[2]);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  err.setf(std::ios::unitbuf);  // messages show as they come, beside a long report
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return vialtra::run_cli(args, out, err);
}
