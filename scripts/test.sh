#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: as built, then under
# AddressSanitizer and UndefinedBehaviorSanitizer (halting on the first report).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_italian_locale
mkdir -p "$ROOT/build"
export QT_QPA_PLATFORM=offscreen

build "$ROOT/build/tests" -DVIALTRA_WERROR=ON
step "Running the tests"
ctest --test-dir "$ROOT/build/tests" --output-on-failure --parallel "$(nproc)"

build "$ROOT/build/sanitized" -DVIALTRA_WERROR=ON -DVIALTRA_SANITIZE=ON -DVIALTRA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
step "Running the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$ROOT/build/sanitized" --output-on-failure --parallel "$(nproc)"

build_fuzz_target
step "Replaying the fuzz corpora (intersection file, study file)"
ctest --test-dir "$ROOT/build/fuzz" --output-on-failure

step "Every test passed"
