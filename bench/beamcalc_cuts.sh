#!/usr/bin/env bash
# Time and peak memory of beamcalc cuts on one pattern file with SAMPLES samples in each cut
# (default one million, the largest cut the reader is sized for), RUNS times (3). The file is a
# Planet file of a cos^8 fan beam, written once by awk; the table shows the file's size, the
# median seconds from start to the last row and the median peak memory.
#
#   bench/beamcalc_cuts.sh [build directory, default build/release]
#
# Needs GNU time (apt-get install time) for the peak memory.
set -euo pipefail

build=${1:-build/release}
samples=${SAMPLES:-1000000}
runs=${RUNS:-3}
beamcalc=$build/beamcalc/beamcalc
[ -x "$beamcalc" ] || { echo "beamcalc_cuts.sh: $beamcalc not built" >&2; exit 1; }
[ -x /usr/bin/time ] ||
  { echo "beamcalc_cuts.sh: /usr/bin/time missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/measure.sh"

file=$work/cuts.msi
awk -v n="$samples" 'BEGIN {
  printf "NAME cos8 fan beam\nGAIN 17 dBi\n"
  split("HORIZONTAL VERTICAL", cut, " ")
  for (c = 1; c <= 2; c++) {
    printf "%s %d\n", cut[c], n
    for (k = 0; k < n; k++) {
      a = 360 * k / n
      p = ((1 + cos(a * 3.14159265358979 / 180)) / 2) ^ 8
      if (p < 1e-5) p = 1e-5
      printf "%.6f %.4f\n", a, -10 * log(p) / log(10)
    }
  }
}' >"$file"

: >"$work/times"
for ((r = 0; r < runs; r++)); do
  measure "$beamcalc" cuts --format csv "$file" >>"$work/times"
done
bytes=$(stat -c %s "$file")
echo "beamcalc cuts on $samples samples per cut, median of $runs runs"
printf "%12s %10s %10s\n" "file bytes" "seconds" "peak kB"
printf "%12s %10s %10s\n" "$bytes" "$(cut -d' ' -f1 "$work/times" | median)" \
  "$(cut -d' ' -f2 "$work/times" | median)"
