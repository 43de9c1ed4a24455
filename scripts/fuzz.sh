#!/usr/bin/env bash
# Fuzzes the intersection-file reader, and the phasing command on what it reads, with libFuzzer:
# scripts/fuzz.sh [SECONDS] (default 600).
# New inputs go to build/fuzz/corpus; the seeds in fuzz/corpus stay as they are.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
mkdir -p "$ROOT/build/fuzz/corpus"
build_fuzz_target
step "Fuzzing for ${1:-600} seconds"
cd "$ROOT/build/fuzz"
./intersection_file_fuzz -max_total_time="${1:-600}" -timeout=5 -dict="$ROOT/fuzz/intersection_file.dict" \
  corpus "$ROOT/fuzz/corpus"
