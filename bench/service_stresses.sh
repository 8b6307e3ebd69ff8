#!/usr/bin/env bash
# Wall time of whole solver runs of analysis 6 (service stresses): a casi.in
# of CASES cases (N from -200 kN to 2000 kN, moments of 50 to 250 kNm all
# round) for each bundled section named, best of RUNS runs each.
#   usage: bench/service_stresses.sh [CASES] [RUNS] [EXAMPLE...]
#   (default 1000 5 rectangle-uniaxial l-section circular-column frp-strips)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BENCH_BUILD_DIR:-$here/build-bench-service}"
cases="${1:-1000}"
runs="${2:-5}"
shift $(( $# > 2 ? 2 : $# ))
examples=("$@")
[ ${#examples[@]} -gt 0 ] || examples=(rectangle-uniaxial l-section circular-column frp-strips)

if [ -z "${VELMORA_BENCH_NO_BUILD:-}" ]; then
  bash "$here/scripts/install-deps.sh" >/dev/null
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_APP=OFF \
        -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" --target RERUZAVODUR -j2 >/dev/null
fi
solver="$(find "$build" -name RERUZAVODUR -type f -perm -u+x | head -n 1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-20s %8s %12s %14s\n' example cases "wall (s)" "cases/s"
for example in "${examples[@]}"; do
  folder="$work/$example"
  mkdir -p "$folder"
  # The example's 1.in with analysis 6 on its last line.
  sed '$ s/^.*\r\?$/6\r/' "$here/examples/$example/1.in" > "$folder/1.in"
  awk -v n="$cases" 'BEGIN {
    printf "n 15 fct 0\r\n";
    for (k = 0; k < n; ++k) {
      N = -200000 + 2200000 * k / (n > 1 ? n - 1 : 1);
      a = 2 * 3.14159265358979 * k * 0.618033988749895;
      M = 50e6 + 200e6 * ((k * 7) % 11) / 10;
      printf "c%d\t%.6f\t%.6f\t%.6f\r\n", k + 1, N, M * cos(a), M * sin(a);
    }
  }' > "$folder/casi.in"
  best=""
  for ((r = 0; r < runs; ++r)); do
    start=$(date +%s.%N)
    (cd "$folder" && "$solver" </dev/null >/dev/null)
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  lines=$(($(wc -l < "$folder/tensioni.out") - 1))
  unbalanced=$(grep -c "NON EQUILIBRABILE" "$folder/tensioni.out" || true)
  printf '%-20s %8d %12.4f %14.0f   (%d lines, %d not balanced)\n' "$example" "$cases" "$best" \
         "$(awk -v c="$cases" -v b="$best" 'BEGIN { print c / b }')" "$lines" "$unbalanced"
done
