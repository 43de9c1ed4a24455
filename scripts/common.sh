# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian 12 packages that building and running the program needs: all that scripts/run.sh installs.
PROGRAM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  qt6-translations-l10n
  libasound2-dev
  # study files (JSON), the study's workbook (.xlsx) and the cases of batch runs (CSV)
  nlohmann-json3-dev libxlsxwriter-dev libcsv-dev
  fonts-dejavu-core fonts-liberation
  # the phase diagram's "Times New Roman" is Liberation Serif through fontconfig's metric aliases
  fontconfig-config
)

# What the tests, benchmarks and fuzz target add: scripts/test.sh installs both lists.
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  # the tests read the PDFs with poppler's tools and the workbook with unzip
  poppler-utils unzip
  clang libclang-rt-14-dev
  locales
  # bench/startup.sh counts the instructions of the start-up
  valgrind
)

step() { printf '\n==> %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing_packages PACKAGE...: installs those of them that are missing.
install_missing_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    step "All Debian packages are present"
    return
  fi
  step "Installing Debian packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The window tests check that an Italian regional setting cannot leak into numbers.
ensure_italian_locale() {
  if locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then return; fi
  step "Generating the it_IT.UTF-8 locale for the tests"
  as_root localedef -i it_IT -f UTF-8 it_IT.UTF-8
}

# build DIR [cmake options...] [-- TARGET...]: configure once, then build incrementally the
# targets named (every target when none is). RelWithDebInfo unless an option sets the type.
build() {
  local dir="$1"
  shift
  local options=() targets=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
  if [ "$#" -gt 0 ]; then shift; targets=("$@"); fi
  step "Configuring $dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" > "$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  step "Building $dir"
  cmake --build "$dir" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
}

# The libFuzzer targets of the intersection-file and study-file readers: a separate clang build of the core layers.
build_fuzz_target() {
  local dir="$ROOT/build/fuzz"
  # A fuzz build configured from another source folder (once fuzz/ alone) is configured afresh;
  # the fuzzer's own corpus in the folder stays.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  mkdir -p "$dir"
  build "$dir" -DVIALTRA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
}
