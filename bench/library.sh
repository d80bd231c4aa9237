#!/usr/bin/env bash
# The library of recordings against velora-cli stats, on a warm page cache:
#   bench/library.sh [NIGHTS] [ENTRIES]
# - a first scan of NIGHTS eight-hour nights (default 1000) against
#   `velora-cli stats FILE... --csv` over the same files (the bar: 1.5x);
# - a second scan with nothing changed against the first (the bar: 5 %);
# - `velora-cli library list` (text and --json) of ENTRIES entries (default 10000).
# Times are wall clock (the scan reads on every core), medians of ROUNDS runs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
nights=${1:-1000}
entries=${2:-10000}
rounds=${ROUNDS:-5}
build="$top/build/bench"

export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELORA_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target velora-cli make-library-nights >/dev/null
cli="$build/cli/velora-cli"
make="$build/bench/make-library-nights"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/nights"
"$make" files "$work/nights" "$nights"
cat "$work"/nights/* >/dev/null

# Wall seconds of one run of the command (bash's own timing, to the millisecond).
wall() {
  local TIMEFORMAT='%3R'
  { time "$@" >/dev/null 2>&1; } 2>&1
}
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

stats=(); first=(); second=(); start=()
for ((i = 0; i < rounds; i++)); do
  start+=("$(wall "$cli" --version)")
  stats+=("$(wall "$cli" stats "$work"/nights/* --csv)")
  rm -f "$work"/lib.sqlite*
  first+=("$(wall "$cli" library --db "$work/lib.sqlite" scan "$work/nights")")
  second+=("$(wall "$cli" library --db "$work/lib.sqlite" scan "$work/nights")")
done
st=$(median "${stats[@]}"); fs=$(median "${first[@]}"); ss=$(median "${second[@]}")
echo "nights: $nights of 8 h; $rounds rounds, medians; $(nproc) cores"
echo "velora-cli stats FILE... --csv:  ${st}s"
echo "library scan, first:             ${fs}s"
echo "library scan, nothing changed:   ${ss}s"
echo "velora-cli --version (the floor of any run): $(median "${start[@]}")s"
awk -v s="$st" -v f="$fs" -v n="$ss" 'BEGIN {
  printf "first scan / stats --csv: %.2fx (at most 1.5x)\n", (s > 0 ? f / s : 0)
  printf "second scan / first scan: %.1f %% (at most 5 %%)\n", (f > 0 ? 100 * n / f : 0) }'

"$make" index "$work/big.sqlite" "$entries"
text=(); json=(); patient=()
for ((i = 0; i < rounds; i++)); do
  text+=("$(wall "$cli" library --db "$work/big.sqlite" list)")
  json+=("$(wall "$cli" library --db "$work/big.sqlite" list --json)")
  patient+=("$(wall "$cli" library --db "$work/big.sqlite" list --patient müller --csv)")
done
echo "library list of $entries entries:            $(median "${text[@]}")s"
echo "library list --json of $entries entries:     $(median "${json[@]}")s"
echo "library list --patient --csv of $entries:    $(median "${patient[@]}")s"
