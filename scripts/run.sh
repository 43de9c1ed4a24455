#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
mkdir -p "$ROOT/build"
build "$ROOT/build/release" -DVIALTRA_BENCHMARKS=OFF
step "Starting Vialtra"
exec "$ROOT/build/release/src/app/vialtra" "$@"
