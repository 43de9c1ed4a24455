#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program and its runner (Release) and
# starts the program. The test toolchain is left to scripts/test.sh.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages "${PROGRAM_PACKAGES[@]}"
mkdir -p "$ROOT/build"
build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DVIALTRA_TESTS=OFF -DVIALTRA_BENCHMARKS=OFF \
  -- vialtra vialtra-cli
step "Starting Vialtra"
exec "$ROOT/build/release/src/app/vialtra" "$@"
