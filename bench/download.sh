#!/usr/bin/env bash
# Sends a full recording (87,382 samples: the record's whole ring) at the line's
# rate through velora-sim into `velora-cli download` and into the program's frame
# under Xvfb, checks that both saved it exactly, and reports the transfer time
# against what the line needs and the receiving process's CPU time.
#
#   bench/download.sh [BUILD_DIR] [SCREENSHOT_DIR]
#
# BUILD_DIR holds a Release build of velora-cli, velora-sim and velora-download-gui
# (default build/bench). Each transfer takes some 150 s. With SCREENSHOT_DIR, the
# view 60 s into the GUI's transfer is written there as download-live.png.
set -euo pipefail

build=$(realpath "${1:-build/bench}")
shots=${2:-}
work=$(mktemp -d /tmp/velora-download-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
samples=87382

# The recording: a header at 22:41, then every sample of the ring, then the end,
# framed by the fuzz corpus script's encoder (which a test holds to the program's).
python3 -B - "$(dirname "$0")/../fuzz" "$work/night.raw" "$samples" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from make_corpus import END, frames
path, n = sys.argv[2], int(sys.argv[3])
samples = [(50 + (i * 7) % 150, 85 + (i * 3) % 15) for i in range(n)]
open(path, "wb").write(frames(samples, 22, 41) + END)
PY
"$build/cli/velora-cli" import "$work/night.raw" --name night --data-dir "$work/src" >/dev/null
bytes=$(( (samples + 2) * 3 ))
line=$(python3 -c "print(f'{$bytes * 11 / 19200:.1f}')")
echo "recording: $samples samples, $bytes bytes; the line needs $line s"

# Compares the samples of two session files (their headers differ in the date).
same_samples() {
    cmp -s <(tail -c +345 "$1") <(tail -c +345 "$2")
}

echo "--- velora-cli download"
"$build/tools/velora-sim" --when-opened "$work/sim-cli" "$work/src/night.velR" >"$work/sim-cli.log" &
sim=$!
sleep 0.5
(cd "$work" && VELORA_DEVICE_DIR="$work/sim-cli/dev" /usr/bin/time -f "%e %U %S" -o "$work/cli.time" \
    "$build/cli/velora-cli" download --port 1 --name night --data-dir "$work/cli" >/dev/null)
wait "$sim"
grep Sent "$work/sim-cli.log"
read -r elapsed user sys <"$work/cli.time"
python3 -c "u, s, e = $user, $sys, $elapsed; print(f'velora-cli CPU {u + s:.2f} s over {e:.1f} s ({100 * (u + s) / e:.2f} % of one core)')"
same_samples "$work/src/night.velR" "$work/cli/night.velR" && echo "files exact" || echo "FILES DIFFER"

echo "--- the program's frame under Xvfb"
mkdir -p "$work/gui"
"$build/tools/velora-sim" --when-opened "$work/sim-gui" "$work/src/night.velR" >"$work/sim-gui.log" &
sim=$!
sleep 0.5
shot=()
[ -n "$shots" ] && shot=(60 "$(realpath "$shots")/download-live.png")
(cd "$work/gui" && VELORA_DEVICE_DIR="$work/sim-gui/dev" xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/bench/velora-download-gui" 1 night "${shot[@]}")
wait "$sim"
grep Sent "$work/sim-gui.log"
same_samples "$work/src/night.velR" "$work/gui/Data/night.velR" && echo "files exact" || echo "FILES DIFFER"
