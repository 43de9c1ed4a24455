# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian 12 packages the build, the program and the tests need.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libasound2-dev
  nlohmann-json3-dev
  libcsv-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-liberation
  # the phase diagram's "Times New Roman" is Liberation Serif through fontconfig's metric aliases
  fontconfig-config
  locales
)

step() { printf '\n==> %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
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

# build DIR [cmake options...]: configure once, then build incrementally.
build() {
  local dir="$1"
  shift
  step "Configuring $dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  step "Building $dir"
  cmake --build "$dir" --parallel "$(nproc)"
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
