#!/usr/bin/env bash
# Builds the solver and the load-case runner in Release and times a table of
# load cases of a bundled section, one solver at a time and then one per core.
#   usage: bench/load_cases.sh [CASES] [EXAMPLE]   (default 1000 rectangle-uniaxial)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BENCH_BUILD_DIR:-$here/build-bench-cases}"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target load_cases_bench RERUZAVODUR -j2 >/dev/null
"$build/bench/load_cases_bench" "$@"
