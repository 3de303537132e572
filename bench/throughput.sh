#!/usr/bin/env bash
# Throughput of both programs on a long redirected input: SETS input sets (100000) piped in,
# without a report and with a report file, RUNS times (5) each. Shows the median input sets per
# second and peak memory of each program, and in the same runs, on the same input:
#   - floor: bench's io_floor, which makes the same reads (one per byte) and writes (one per
#     record) and computes nothing; "of floor" = program sets/s / floor sets/s;
#   - awk: a one-liner that computes the same model formulas; "vs awk" = program sets/s / awk sets/s.
#
#   bench/throughput.sh [build directory with BEAM_BENCH=ON, default build/bench]
#
# Needs GNU time (apt-get install time) for the peak memory.
set -euo pipefail

build=${1:-build/bench}
sets=${SETS:-100000}
runs=${RUNS:-5}
beamtrio=$build/beamtrio/beamtrio
beamnull=$build/beamnull/beamnull
floor=$build/bench/io_floor
for program in "$beamtrio" "$beamnull" "$floor"; do
  [ -x "$program" ] || { echo "throughput.sh: $program not built" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "throughput.sh: /usr/bin/time missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same pseudo-random sets every time: beamwidths 20 to 120 degrees, levels 10 to 20 dB, where
# the dipole-null model holds.
awk -v n="$sets" 'BEGIN {
  x = 12345  # Park and Miller: every product stays exact in a double
  for (i = 0; i < n; i++) {
    x = x * 16807 % 2147483647; e = 20 + (x % 10000) / 100
    x = x * 16807 % 2147483647; h = 20 + (x % 10000) / 100
    x = x * 16807 % 2147483647; l = 10 + (x % 1000) / 100
    printf "%.2f %.2f %.2f\n", e, h, l
  }
  print "0 0 0"
}' >"$work/sets"
{ echo n; cat "$work/sets"; } >"$work/input.no"
{ echo y; echo "$work/report.txt"; cat "$work/sets"; } >"$work/input.report"

# The calculators' formulas in double precision; the three-number lines are the input sets.
trio_awk='function lg(x) { return log(x) / log(10) }
function hm(a, b) { return 2 * a * b / (a + b) }
function gauss(w, l,   a, t, n) { a = w * R; t = (1 - cos(a / 2)) * 0.43429446
  n = 2 * (l / 20 + 2 * lg(cos(a / 4))) / t; return 4 * n * n / ((1 / n + 2 * n - 2) - exp(-2 * n) / n) }
function card(w, l) { return 1 - l / (20 * lg(cos(w * R / 4))) }
function cosn(w, l,   n) { n = -l / (20 * lg(cos(w * R / 2))); return (2 * n + 1) * 2 }
BEGIN { R = 3.1415927 / 180 }
NF == 3 && $1 * $2 * $3 != 0 { l = $3 < 0 ? -$3 : $3
  printf "%7.2f\n%7.2f\n", 10 * lg(hm(card($1, l), card($2, l))), 10 * lg(hm(gauss($1, l), gauss($2, l)))
  if ($1 / 2 < 90 && $2 / 2 < 90) printf "%7.2f\n", 10 * lg(hm(cosn($1, l), cosn($2, l))) }'
null_awk='function lg(x) { return log(x) / log(10) }
BEGIN { R = 3.1415927 / 180 }
NF == 3 && $1 * $2 * $3 != 0 { l = $3 < 0 ? -$3 : $3; ae = $1 * R; ah = $2 * R
  se = 20 * lg(cos(ae / 4)); ne = -(l + 20 * lg(cos(ae / 2))) / se; nh = -l / (20 * lg(cos(ah / 4)))
  printf "%7.2f\n\n", 10 * lg(2 / ((1 / (nh + 1) + 1 / (ne + 1)) + 4 * (1 / (ne + 3) - 1 / (ne + 2)))) }'

source "$(dirname "$0")/measure.sh"

# name, program, input, records per set on the console and in the report, awk program: RUNS
# interleaved runs of the program, the floor and awk.
row() {
  local name=$1 program=$2 input=$3 console=$4 report=$5 script=$6
  : >"$work/p.times"
  : >"$work/f.times"
  : >"$work/a.times"
  for ((r = 0; r < runs; r++)); do
    measure "$program" <"$input" >>"$work/p.times"
    measure "$floor" "$console" "$report" <"$input" 3>"$work/floor.txt" >>"$work/f.times"
    measure awk "$script" <"$input" >>"$work/a.times"
  done
  local p_s p_kb f_s a_s a_kb
  p_s=$(cut -d' ' -f1 "$work/p.times" | median)
  p_kb=$(cut -d' ' -f2 "$work/p.times" | median)
  f_s=$(cut -d' ' -f1 "$work/f.times" | median)
  a_s=$(cut -d' ' -f1 "$work/a.times" | median)
  a_kb=$(cut -d' ' -f2 "$work/a.times" | median)
  awk -v name="$name" -v n="$sets" -v ps="$p_s" -v pk="$p_kb" -v fs="$f_s" -v as="$a_s" -v ak="$a_kb" 'BEGIN {
    printf "%-22s %9.0f %8d %9.0f %8.2f %9.0f %8d %7.2f\n", name, n / ps, pk, n / fs, fs / ps, n / as, ak, as / ps }'
}

awk_name=$(basename "$(readlink -f "$(command -v awk)")")
echo "$sets input sets per run, median of $runs runs; awk is $awk_name"
printf "%-22s %9s %8s %9s %8s %9s %8s %7s\n" "program" "sets/s" "peak kB" "floor/s" "of floor" "awk/s" \
  "awk kB" "vs awk"
# Redirected, the held prompt goes out with the first result record.
row "beamtrio" "$beamtrio" "$work/input.no" 3 0 "$trio_awk"
row "beamtrio, report file" "$beamtrio" "$work/input.report" 3 4 "$trio_awk"
row "beamnull" "$beamnull" "$work/input.no" 2 0 "$null_awk"
row "beamnull, report file" "$beamnull" "$work/input.report" 2 3 "$null_awk"
