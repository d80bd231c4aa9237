#!/usr/bin/env bash
# How long opening a 24-hour EDF recording at 256 Hz (SpO2 and heart rate) takes,
# against reading its bytes once with cat, in one run on a warm page cache.
#   bench/edf_open.sh [ROUNDS]
# Opening is measured as `velora-cli stats FILE`: the whole command, so it also
# counts starting the process, the analysis and the report's figures. Each round
# runs both once; the medians of CPU time (user + sys) and of wall time are given.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}
build="$top/build/bench"

export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELORA_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target velora-cli make-edf-night >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
night="$work/night.edf"
"$build/bench/make-edf-night" "$night"
cat "$night" >/dev/null # into the page cache

# Prints "cpu wall" in seconds for one run of the command (bash's own timing, to the
# millisecond).
measure() {
  local TIMEFORMAT='%3U %3S %3R'
  { time "$@" >/dev/null 2>&1; } 2>"$work/time"
  awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' "$work/time"
}

cat_cpu=(); cat_wall=(); open_cpu=(); open_wall=()
for ((i = 0; i < rounds; i++)); do
  read -r c w < <(measure cat "$night"); cat_cpu+=("$c"); cat_wall+=("$w")
  read -r c w < <(measure "$build/cli/velora-cli" stats "$night"); open_cpu+=("$c"); open_wall+=("$w")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
size=$(stat -c %s "$night")
cc=$(median "${cat_cpu[@]}"); cw=$(median "${cat_wall[@]}")
oc=$(median "${open_cpu[@]}"); ow=$(median "${open_wall[@]}")
echo "file: 24 h, 2 signals at 256 Hz, $size bytes; $rounds rounds, medians"
echo "cat FILE > /dev/null:  cpu ${cc}s  wall ${cw}s"
echo "velora-cli stats FILE: cpu ${oc}s  wall ${ow}s"
awk -v oc="$oc" -v cc="$cc" -v ow="$ow" -v cw="$cw" 'BEGIN {
  printf "ratio (opening / cat): cpu %.1fx  wall %.1fx\n", (cc > 0 ? oc / cc : 0), (cw > 0 ? ow / cw : 0) }'
