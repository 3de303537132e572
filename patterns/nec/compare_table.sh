#!/bin/sh
# Writes the table of beamcalc cuts --compare on every reference output here, one line per
# pattern and reconstruction, as the manual page quotes it (minus signs as roff's \-).
# Usage: patterns/nec/compare_table.sh BEAMCALC            the table on standard output
#        patterns/nec/compare_table.sh BEAMCALC MANPAGE    checks that MANPAGE quotes it, between
#                                                          its lines '.\" compare_table begins'
#                                                          and '.\" compare_table ends'
set -eu
case $1 in /*) beamcalc=$1 ;; *) beamcalc=$PWD/$1 ;; esac
case ${2:-} in /* | '') man=${2:-} ;; *) man=$PWD/$2 ;; esac
cd "$(dirname "$0")"
export LC_ALL=C
table() {
  printf '%-14s %4s %-10s %6s %6s %6s %6s %6s %6s\n' \
    antenna MHz method mean max mean20 max20 D delta
  "$beamcalc" cuts --compare --format csv --decimals 2 *.out |
    awk -F, 'NR > 1 {
      sub(/\.out$/, "", $1)
      printf "%-14s %4s %-10s %6s %6s %6s %6s %6s %6s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9
    }'
}
if [ $# -lt 2 ]; then
  table | sed 's/-/\\-/g'
  exit 0
fi
quoted=$(awk '/^\.\\" compare_table ends/ { on = 0 } on { print } /^\.\\" compare_table begins/ { on = 1 }' "$man")
made=$(table | sed 's/-/\\-/g')
if [ "$quoted" != "$made" ]; then
  echo "FAIL: $man does not quote the table of compare_table.sh; it should read:" >&2
  printf '%s\n' "$made" >&2
  exit 1
fi
echo "the manual page quotes the comparison table"
