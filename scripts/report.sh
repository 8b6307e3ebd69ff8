#!/usr/bin/env bash
# Prints, in readable form, the results RERUZAVODUR wrote into a working folder:
# the ultimate moments with strains and axial capacities (mom.out), the Mx-My
# domain (DOM.out) or the moment-curvature diagram (cur.out), whichever the
# analysis of its 1.in asked for. Values keep the units of 1.in; none is converted.
#   usage: report.sh WORKING_FOLDER
set -euo pipefail
folder="${1:?usage: report.sh WORKING_FOLDER}"

# Exchange files are matched without regard to letter case.
find_file() {
  local found
  found="$(find "$folder" -maxdepth 1 -type f -iname "$1" | head -n 1)"
  [ -n "$found" ] || { echo "report: no $1 in $folder" >&2; exit 1; }
  printf '%s\n' "$found"
}

input="$(find_file 1.in)"
analysis="$(awk '{ sub(/\r$/, "") } NF { last = $1 } END { print last }' "$input")"
mom="$(find_file mom.out)"

# The first step record of mom.out: twelve numbers over two lines.
awk -v analysis="$analysis" '
  NR <= 2 { sub(/\r$/, ""); for (i = 1; i <= NF; ++i) v[++n] = $i }
  END {
    if (n < 12) { print "report: mom.out holds no complete step record"; exit 1 }
    print "Units: those of 1.in (moments in force x length, forces in force, curvature in 1/length)."
    if (analysis != 3) {
      print "Ultimate moments about the concrete centroid"
      printf "  Mx = %s   My = %s   resultant = %s\n", v[1], v[2], v[3]
      printf "  curvature = %s   (x: %s, y: %s)\n", v[4], v[5], v[6]
    }
    print "Strains at failure"
    printf "  extreme concrete strain = %s   extreme steel strain = %s\n", v[7], v[8]
    print "Axial capacities (compression positive)"
    printf "  largest N = %s   smallest N = %s\n", v[10], v[9]
    printf "  concrete alone = %s   tension limit with FRP = %s\n", v[11], v[12]
  }' "$mom"

case "$analysis" in
  3)
    dom="$(find_file DOM.out)"
    echo "Mx-My interaction domain (every fifth of the 60 points of the last block)"
    tail -n 60 "$dom" | awk '
      BEGIN { printf "  %5s %16s %16s %16s\n", "point", "Mx", "My", "curvature" }
      $1 % 5 == 1 { printf "  %5s %16s %16s %16s\n", $1, $2, $3, $4 }'
    ;;
  2)
    cur="$(find_file cur.out)"
    echo "Moment-curvature diagram (from the smallest curvature to the ultimate)"
    awk '
      BEGIN { printf "  %14s %14s %14s %14s %12s %12s\n", "curvature", "Mx", "My", "M", "eps steel", "eps concr." }
      NR > 1 { printf "  %14s %14s %14s %14s %12s %12s\n", $3, $1, $2, $6, $9, $10 }' "$cur"
    ;;
esac
