#!/usr/bin/env bash
# Builds the solver and the load-case bench in Release and times a table of
# load cases of a bundled section as one solver run (analysis 4) and as one
# solver run per case, one per core, in the same run.
#   usage: bench/load_cases.sh [CASES] [EXAMPLE] [RUNS]   (default 1000 rectangle-uniaxial 5)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BENCH_BUILD_DIR:-$here/build-bench-cases}"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target load_cases_bench RERUZAVODUR -j2 >/dev/null
"$build/bench/load_cases_bench" "$@"
