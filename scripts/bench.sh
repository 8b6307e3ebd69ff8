#!/usr/bin/env bash
# Builds the solver in Release and runs its benchmark: one section evaluation
# at nd = 100 and whole solver runs of the bundled examples, each measured
# with the fast and with the cell-by-cell evaluation; the closing table gives
# the ratio of every pair. Extra arguments go to the benchmark program, e.g.
#   bash scripts/bench.sh --benchmark_filter=evaluation
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BENCH_BUILD_DIR:-$here/build-bench}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_APP=OFF \
      -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target solver_bench RERUZAVODUR -j"$(nproc)"

# Peak memory of the slowest example run (the confined concrete of law 8,
# twenty steps), as the desktop program starts the solver.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/examples/confined-law8/1.in" "$work/"
if [ -x /usr/bin/time ]; then
  (cd "$work" && /usr/bin/time -f "RERUZAVODUR confined-law8: %U s user CPU, peak memory %M kB" \
     "$build/program/RERUZAVODUR" >/dev/null </dev/null)
fi

"$build/bench/solver_bench" --benchmark_color=false "$@"
