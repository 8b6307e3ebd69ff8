#!/usr/bin/env bash
# Builds the solver in Release and runs its benchmark: one section evaluation
# at nd = 100 and whole solver runs of the bundled examples, each measured
# with the fast and with the cell-by-cell evaluation; the closing table gives
# the ratio of every pair. Before it, every example runs once under each
# analysis as the desktop program starts the solver, with its user CPU time
# and peak memory, slowest first. Extra arguments go to the benchmark
# program, e.g.
#   bash scripts/bench.sh --benchmark_filter=evaluation
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BENCH_BUILD_DIR:-$here/build-bench}"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_APP=OFF \
      -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target solver_bench RERUZAVODUR -j2

# Each example's 1.in with its last line (the analysis code) replaced, run
# by the program itself in a folder of its own.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -x /usr/bin/time ]; then
  for example in "$here"/examples/*/; do
    name="$(basename "$example")"
    for analysis in 1 2 3; do
      folder="$work/$name-$analysis"
      mkdir -p "$folder"
      sed '$d' "$example/1.in" >"$folder/1.in"
      printf '%s\r\n' "$analysis" >>"$folder/1.in"
      (cd "$folder" && /usr/bin/time -f "%U %M $name analysis $analysis" -o "$work/$name-$analysis.time" \
         "$build/program/RERUZAVODUR" >/dev/null </dev/null)
    done
  done
  echo "RERUZAVODUR runs: user CPU (s), peak memory (kB), example, slowest first"
  cat "$work"/*.time | sort -k1,1 -g -r
  echo
fi

"$build/bench/solver_bench" --benchmark_color=false "$@"
