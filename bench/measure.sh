# The timing helpers of the throughput scripts, sourced by each; they need $work, a scratch folder.

# Runs a command, its standard input as given and its output thrown away; prints
# "seconds peak_kB".
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null
  local end=$EPOCHREALTIME
  local peak
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }') $peak"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
