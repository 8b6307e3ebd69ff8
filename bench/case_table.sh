#!/usr/bin/env bash
# Wall time of whole solver runs of analyses 4 and 5: a casi.in of CASES
# load cases of the 300 x 600 beam (N from -200 kN to 2000 kN, directions all
# round, moments of 50 to 250 kNm), then the interaction surface of each
# bundled section named; best of RUNS runs each. Then the load-case table of
# the program (one solver run) against the process-per-case runner, same
# cases, same run (load_cases_bench).
#   usage: bench/case_table.sh [CASES] [RUNS] [EXAMPLE...]
#   (default 1000 5 circular-column l-section)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BENCH_BUILD_DIR:-$here/build-bench-table}"
cases="${1:-1000}"
runs="${2:-5}"
shift $(( $# > 2 ? 2 : $# ))
examples=("$@")
[ ${#examples[@]} -gt 0 ] || examples=(circular-column l-section)

if [ -z "${VELMORA_BENCH_NO_BUILD:-}" ]; then
  bash "$here/scripts/install-deps.sh" >/dev/null
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
        -DVELMORA_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target RERUZAVODUR load_cases_bench -j2 >/dev/null
fi
solver="$(find "$build" -name RERUZAVODUR -type f -perm -u+x | head -n 1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Best wall time of RUNS solver runs in folder $1.
best_of() {
  local folder="$1" best="" start end
  for ((r = 0; r < runs; ++r)); do
    start=$(date +%s.%N)
    (cd "$folder" && "$solver" </dev/null >/dev/null)
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

folder="$work/table"
mkdir -p "$folder"
sed '$ s/^.*\r\?$/4\r/' "$here/examples/rectangle-uniaxial/1.in" > "$folder/1.in"
awk -v n="$cases" 'BEGIN {
  for (k = 0; k < n; ++k) {
    N = -200000 + 2200000 * k / (n > 1 ? n - 1 : 1);
    a = 2 * 3.14159265358979 * k * 0.618033988749895;
    M = 50e6 + 200e6 * ((k * 7) % 11) / 10;
    printf "c%d\t%.6f\t%.6f\t%.6f\r\n", k + 1, N, M * cos(a), M * sin(a);
  }
}' > "$folder/casi.in"
t=$(best_of "$folder")
printf 'analysis 4, %d cases of rectangle-uniaxial: %8.4f s wall (best of %d)' "$cases" "$t" "$runs"
awk -F'\t' 'NR > 1 { v[$8]++ } END { printf "   "; for (k in v) printf "%s %d  ", k, v[k]; print "" }' \
  "$folder/casi.out" | tr -d '\r'

for example in "${examples[@]}"; do
  folder="$work/$example"
  mkdir -p "$folder"
  sed '$ s/^.*\r\?$/5\r/' "$here/examples/$example/1.in" > "$folder/1.in"
  t=$(best_of "$folder")
  unconverged=$(awk -F'\t' 'NR > 1 && $6 + 0 == 0' "$folder/superficie.out" | wc -l)
  printf 'analysis 5, surface of %-18s %8.4f s wall (best of %d)   %d of 1800 points converged 0\n' \
    "$example:" "$t" "$runs" "$unconverged"
done

if [ -x "$build/bench/load_cases_bench" ]; then
  echo
  "$build/bench/load_cases_bench" "$cases" rectangle-uniaxial "$runs"
fi
