// vialtra-cli: runs one calculator without windows, for scripts and regression checks.
#include <iostream>
#include <string_view>
#include <vector>

#include "runner.hpp"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const int status = vialtra::run_cli(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
