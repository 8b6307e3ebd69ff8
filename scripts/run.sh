#!/usr/bin/env bash
# Installs what is missing, builds (Release) into <repo>/build, runs the solver
# in a scratch copy of a bundled example working folder and prints its results
# in readable form; where a display exists, starts Velmora as well, with the
# example's project open.
#   usage: run.sh [EXAMPLE]      (default rectangle-uniaxial)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
example="${1:-rectangle-uniaxial}"

if [ ! -f "$here/examples/$example/1.in" ]; then
  echo "No example '$example'. The examples are:" >&2
  ls "$here/examples" >&2
  exit 1
fi

bash "$here/scripts/install-deps.sh"
build="${VELMORA_BUILD_DIR:-$here/build}"
jobs="${VELMORA_JOBS:-$(nproc)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target RERUZAVODUR -j"$jobs" >/dev/null

scratch="$(mktemp -d "${TMPDIR:-/tmp}/velmora-$example.XXXXXX")"
cp -R "$here/examples/$example/." "$scratch/"
echo "Example $example, working folder $scratch"
status=0
(cd "$scratch" && "$build/program/RERUZAVODUR" </dev/null) || status=$?
if [ "$status" -ne 0 ]; then
  echo "RERUZAVODUR ended with exit status $status" >&2
  exit "$status"
fi
echo
bash "$here/scripts/report.sh" "$scratch"

echo
echo "Other examples (bash scripts/run.sh NAME):"
for dir in "$here"/examples/*/; do
  name="$(basename "$dir")"
  [ "$name" = "$example" ] || echo "  $name"
done

if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  cmake --build "$build" --target Velmora -j"$jobs" >/dev/null 2>&1 || true
  if [ -x "$build/program/Velmora" ]; then
    # The example's project opens once "ENTER" is pressed; the scratch copy
    # is the working folder, so analyses started there leave examples/ alone.
    project="$scratch/$example.vl"
    echo
    if [ -f "$project" ]; then
      echo "Starting Velmora with the project $project"
      (cd "$scratch" || exit; nohup "$build/program/Velmora" "$project" </dev/null >/dev/null 2>&1 &)
    else
      echo "Starting Velmora"
      (cd "$scratch" || exit; nohup "$build/program/Velmora" </dev/null >/dev/null 2>&1 &)
    fi
  fi
fi
