#!/usr/bin/env bash
# Fuzzes a file reader with libFuzzer: scripts/fuzz.sh [SECONDS] [TARGET] (default 600, intersection_file).
# intersection_file: the intersection-file reader and the phasing command on what it reads, seeds in fuzz/corpus;
# study_file: the study-file reader with its round trip, seeds in fuzz/study_corpus.
# New inputs go to build/fuzz/corpus or build/fuzz/study_corpus; the committed seeds stay as they are.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
target="${2:-intersection_file}"
case "$target" in
  intersection_file) corpus=corpus ;;
  study_file) corpus=study_corpus ;;
  *) echo "fuzz.sh: unknown target $target (intersection_file or study_file)" >&2; exit 2 ;;
esac
mkdir -p "$ROOT/build/fuzz/$corpus"
build_fuzz_target
step "Fuzzing $target for ${1:-600} seconds"
cd "$ROOT/build/fuzz"
"fuzz/${target}_fuzz" -max_total_time="${1:-600}" -timeout=5 -dict="$ROOT/fuzz/$target.dict" \
  "$corpus" "$ROOT/fuzz/$corpus"
