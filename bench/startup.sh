#!/usr/bin/env bash
# Start-up of the program against a bare Qt program of the same shape, each run to its first paint
# under the offscreen platform: instructions (callgrind), peak memory and wall time, each with the
# program's ratio to the bare program and the bound it must stay within.
# bench/startup.sh [BUILD_DIR]   (default build/tests, as scripts/test.sh builds it; needs valgrind)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/tests}"
PROGRAM="$BUILD/bench/vialtra_startup_probe"
BARE="$BUILD/bench/bare_qt_startup"
RUNS=11
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

for binary in "$PROGRAM" "$BARE"; do
  [ -x "$binary" ] || { echo "missing $binary: build the benchmarks first (scripts/test.sh)" >&2; exit 2; }
done
command -v valgrind > /dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 2; }

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# Peak resident memory at the first paint, as the binary prints it, in kB.
peak_memory() {
  for _ in $(seq "$RUNS"); do "$1" | sed -n 's/^peak_memory_kb //p'; done | median
}

# From exec to the end after the first paint, in milliseconds.
wall_time() {
  for _ in $(seq "$RUNS"); do
    local start end
    start=$(date +%s%N)
    "$1" > /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
  done | median | awk '{ printf "%.1f", $1 / 1000 }'
}

row() {  # name program bare bound unit
  awk -v name="$1" -v program="$2" -v bare="$3" -v bound="$4" -v unit="$5" 'BEGIN {
    ratio = program / bare
    printf "%-13s %14s %14s %-4s  ratio %.3f  bound %s  %s\n", name, program, bare, unit, ratio, bound,
           (bound == "-" ? "" : (ratio <= bound ? "within" : "ABOVE THE BOUND"))
  }'
}

printf "%-13s %14s %14s\n" "" "program" "bare Qt"
row "instructions" "$(instructions "$PROGRAM")" "$(instructions "$BARE")" 1.2 ""
row "peak memory" "$(peak_memory "$PROGRAM")" "$(peak_memory "$BARE")" 1.1 "kB"
row "wall time" "$(wall_time "$PROGRAM")" "$(wall_time "$BARE")" - "ms"
