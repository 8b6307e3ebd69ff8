#!/usr/bin/env bash
# Fuzzes Velmora's readers: builds the fuzz targets with clang's libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer (build dir
# build-fuzz, or $VELMORA_FUZZ_BUILD_DIR), seeds each from the bundled
# examples' files (projects, 1.in, the result files the solver writes from
# them, the caption files) and the fault fixtures of the tests, runs each
# target for the given time and lists executions and findings per target.
#
#   bash scripts/fuzz.sh                   # every target, 60 s each
#   bash scripts/fuzz.sh 600 project state # two targets, 10 minutes each
#   FUZZ_JOBS=2 bash scripts/fuzz.sh 600   # two targets at a time
#
# A finding is kept as build-fuzz/findings/TARGET-crash-... (replay it with
# build-fuzz/tests/fuzz/TARGET_fuzz FILE); the logs are in build-fuzz/logs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(project state domain curvature moments paste language cases surface service)
jobs="${FUZZ_JOBS:-1}"
build="${VELMORA_FUZZ_BUILD_DIR:-$here/build-fuzz}"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang </dev/null
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target velmora_fuzz RERUZAVODUR

# Seeds, made afresh: the examples' files, and what the solver writes from
# each example under each analysis (a coarse grid, nd 20, to keep it quick).
seeds="$build/seeds"
rm -rf "$seeds"
for t in project state domain curvature moments paste language cases surface service; do mkdir -p "$seeds/$t"; done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for example in "$here"/examples/*/; do
  name="$(basename "$example")"
  cp "$example"/*.vl "$seeds/project/"
  cp "$example/1.in" "$seeds/domain/$name.1.in"
  # The load-case table (analysis 4) of the cases the cases target sends.
  printf 'C1\t500000\t1e8\t0\r\nC2\t-100000\t0\t3e7\r\nC3\t0\t5e7\t5e7\r\nC4\t1000000\t0\t0\r\n' > "$work/casi.in"
  # The interaction surface (analysis 5) of two sections only, the round
  # column and the unsymmetric L (whose end levels miss some directions): a
  # surface is 1800 ultimate states, minutes under the sanitizers.
  analyses="1 2 3 4"
  case "$name" in circular-column|l-section) analyses="$analyses 5" ;; esac
  for analysis in $analyses; do
    run="$work/$name-$analysis"
    mkdir -p "$run"
    awk -v code="$analysis" '{ sub(/\r$/, ""); line[NR] = $0 }
      END { for (i = 1; i < NR; i++) printf "%s\r\n", (i > 1 && line[i - 1] == "nd") ? "20" : line[i]
            printf "%s\r\n", code }' "$example/1.in" > "$run/1.in"
    cp "$work/casi.in" "$run/casi.in"
    (cd "$run" && "$build/program/RERUZAVODUR" </dev/null >/dev/null 2>&1) || true
    for f in stato.out:state DOM.out:domain cur.out:curvature mom.out:moments casi.out:cases superficie.out:surface; do
      [ -f "$run/${f%%:*}" ] && cp "$run/${f%%:*}" "$seeds/${f##*:}/$name-$analysis-${f%%:*}"
    done
  done
done
# A whole surface (25 levels of 72 directions) is longer than the inputs
# tried, so each also gives two surfaces short enough: its first four levels,
# and every fourth level with every sixth direction (levels renumbered).
for f in "$seeds"/surface/*superficie.out; do
  awk -F '\t' 'NR == 1 || $1 <= 4' "$f" > "$f.first-levels"
  awk -F '\t' 'BEGIN { OFS = "\t" }
    NR == 1 { print; next }
    ($1 - 1) % 4 == 0 && $3 % 30 == 0 { $1 = ($1 - 1) / 4 + 1; print }' "$f" > "$f.sparse"
done
cp "$here"/app/lang/Language/*.ini "$seeds/language/"
printf 'Caso\tN\tMx\tMy\r\nC1\t500000\t1,5e8\t-2,25e7\r\nC2;-100000,5;0;3e7\r\n1000 2000 3000\r\n' > "$seeds/paste/table.txt"
sed -n '/^ X/,/^FIBRA/p' "$here/examples/l-section/1.in" | sed '1d;$d' > "$seeds/paste/bars.txt"
# The fault fixtures of the tests, so that every mended fault stays mended.
for f in "$here"/tests/app/project/faults/*/project.vl; do cp "$f" "$seeds/project/$(basename "$(dirname "$f")").vl"; done
for f in "$here"/tests/app/pictures/faults/*/stato.out; do cp "$f" "$seeds/state/$(basename "$(dirname "$f")")"; done
for f in "$here"/tests/exchange/faults/*/DOM.out "$here"/tests/exchange/faults/*/1.in; do
  cp "$f" "$seeds/domain/$(basename "$(dirname "$f")")-$(basename "$f")"
done
for f in "$here"/tests/app/results/faults/*/pasted.txt; do cp "$f" "$seeds/paste/$(basename "$(dirname "$f")")"; done
for f in "$here"/tests/app/results/faults/*/superficie.out; do cp "$f" "$seeds/surface/$(basename "$(dirname "$f")")"; done

mkdir -p "$build/corpus" "$build/findings" "$build/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fuzz_one() {
  local t="$1"
  mkdir -p "$build/corpus/$t"
  "$build/tests/fuzz/${t}_fuzz" "$build/corpus/$t" "$seeds/$t" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" >"$build/logs/$t.log" 2>&1 || true
}
running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

printf '%-10s %14s %9s %s\n' target executions findings log
status=0
for t in "${targets[@]}"; do
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$' || true)"
  found="$(find "$build/findings" -name "$t-*" -type f | wc -l)"
  [ "$found" -eq 0 ] || status=1
  printf '%-10s %14s %9s %s\n' "$t" "${runs:-?}" "$found" "$build/logs/$t.log"
done
exit "$status"
