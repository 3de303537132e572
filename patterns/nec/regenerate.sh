#!/bin/sh
# Runs nec2c on every deck here and keeps of each output what the readers and their tests use:
# the comments, each frequency, each power budget and each radiation pattern block with what
# follows it up to the next section (the average power gain and any normalised-gain table).
# Usage: patterns/nec/regenerate.sh (from anywhere); needs nec2c.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for deck in *.nec; do
  name=${deck%.nec}
  nec2c -i "$deck" -o "$work/$name.out" >/dev/null
  awk '
    /-- COMMENTS --|-- FREQUENCY --|-- POWER BUDGET --/ { keep = "section"; print; next }
    /-- RADIATION PATTERNS --/ { keep = "pattern"; print; next }
    keep == "section" && /^ *$/ { keep = ""; next }
    keep == "pattern" && (/-- [A-Z ]+ --/ && !/NORMALIZED GAIN|ANGLES|POLARIZATION|GAINS|E\(THETA\)/ || /DATA CARD No:|TOTAL RUN TIME/) { keep = "" }
    keep != "" { print }
  ' "$work/$name.out" >"$name.out"
done
