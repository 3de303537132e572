#!/usr/bin/env bash
# Throughput of beamcalc --format csv on sets piped in, for 10,000 and for one million sets
# (SIZES), RUNS times (3) each, interleaved with an awk one-liner that computes the same six
# formulas on the same input. Shows the median sets per second of both, "vs awk" = beamcalc
# sets/s / awk sets/s, and the median peak memory (maximum resident set size) of both.
#
#   bench/beamcalc_throughput.sh [build directory, default build/release]
#
# Needs GNU time (apt-get install time) for the peak memory.
set -euo pipefail

build=${1:-build/release}
sizes=${SIZES:-10000 1000000}
runs=${RUNS:-3}
beamcalc=$build/beamcalc/beamcalc
[ -x "$beamcalc" ] || { echo "beamcalc_throughput.sh: $beamcalc not built" >&2; exit 1; }
[ -x /usr/bin/time ] ||
  { echo "beamcalc_throughput.sh: /usr/bin/time missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same pseudo-random sets every time: beamwidths 20 to 120 degrees; every fourth set at 3 dB,
# where the closed forms hold, the others at 10 to 20 dB.
make_sets() {
  awk -v n="$1" 'BEGIN {
    x = 12345  # Park and Miller: every product stays exact in a double
    for (i = 0; i < n; i++) {
      x = x * 16807 % 2147483647; e = 20 + (x % 10000) / 100
      x = x * 16807 % 2147483647; h = 20 + (x % 10000) / 100
      x = x * 16807 % 2147483647; l = i % 4 ? 10 + (x % 1000) / 100 : 3
      printf "%.2f %.2f %.2f\n", e, h, l
    }
  }'
}

# The six formulas in double precision, one CSV row per set: cardioid, Gaussian beam, Cos**N,
# dipole null, Kraus and Tai-Pereira, each plane's directivities combined by their harmonic mean.
formulas='function lg(x) { return log(x) / log(10) }
function hm(a, b) { return 2 * a * b / (a + b) }
function card(w, l) { return 1 - l / (20 * lg(cos(w * R / 4))) }
function gauss(w, l,   a, t, n) { a = w * R; t = (1 - cos(a / 2)) * 0.43429446
  n = 2 * (l / 20 + 2 * lg(cos(a / 4))) / t; return 4 * n * n / ((1 / n + 2 * n - 2) - exp(-2 * n) / n) }
function cosn(w, l,   n) { n = -l / (20 * lg(cos(w * R / 2))); return (2 * n + 1) * 2 }
function dnull(e, h, l,   ne, nh) { ne = -(l + 20 * lg(cos(e * R / 2))) / (20 * lg(cos(e * R / 4)))
  nh = -l / (20 * lg(cos(h * R / 4)))
  return 2 / ((1 / (nh + 1) + 1 / (ne + 1)) + 4 * (1 / (ne + 3) - 1 / (ne + 2))) }
BEGIN { R = 3.1415927 / 180 }
NF == 3 { e = $1; h = $2; l = $3 < 0 ? -$3 : $3
  printf "%s,%s,%s,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f\n", e, h, l, 10 * lg(hm(card(e, l), card(h, l))),
    10 * lg(hm(gauss(e, l), gauss(h, l))), 10 * lg(hm(cosn(e, l), cosn(h, l))), 10 * lg(dnull(e, h, l)),
    10 * lg(41253 / (e * h)), 10 * lg(72815 / (e * e + h * h)) }'

source "$(dirname "$0")/measure.sh"

# RUNS interleaved runs of beamcalc and awk on SETS sets.
row() {
  local sets=$1 input=$work/sets.$1
  make_sets "$sets" >"$input"
  : >"$work/b.times"
  : >"$work/a.times"
  for ((r = 0; r < runs; r++)); do
    # Piped in, as a batch reaches it.
    cat "$input" | measure "$beamcalc" --format csv >>"$work/b.times"
    cat "$input" | measure awk "$formulas" >>"$work/a.times"
  done
  local b_s b_kb a_s a_kb
  b_s=$(cut -d' ' -f1 "$work/b.times" | median)
  b_kb=$(cut -d' ' -f2 "$work/b.times" | median)
  a_s=$(cut -d' ' -f1 "$work/a.times" | median)
  a_kb=$(cut -d' ' -f2 "$work/a.times" | median)
  awk -v n="$sets" -v bs="$b_s" -v bk="$b_kb" -v as="$a_s" -v ak="$a_kb" 'BEGIN {
    printf "%9d %12.0f %10d %12.0f %10d %7.2f\n", n, n / bs, bk, n / as, ak, as / bs }'
}

awk_name=$(basename "$(readlink -f "$(command -v awk)")")
echo "beamcalc --format csv against $awk_name on the same sets, median of $runs runs"
printf "%9s %12s %10s %12s %10s %7s\n" "sets" "beamcalc/s" "peak kB" "awk/s" "awk kB" "vs awk"
for sets in $sizes; do row "$sets"; done
