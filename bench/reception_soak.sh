#!/usr/bin/env bash
# Runs 100 downloads (or COUNT) in one run of the program's frame under Xvfb, each
# from a pseudo-terminal standing in for the oximeter, checks every saved file, and
# reports the resident memory after the 10th download and after the last: what a
# download leaves behind shows as growth between the two.
#
#   bench/reception_soak.sh [BUILD_DIR] [COUNT] [SAMPLES]
#
# BUILD_DIR holds a Release build of velora-reception-soak (default build/bench).
# Each download of 7,200 samples (two hours, 21.6 kB) takes well under a second.
set -euo pipefail

build=$(realpath "${1:-build/bench}")
count=${2:-100}
samples=${3:-7200}
work=$(mktemp -d /tmp/velora-reception-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT

NO_AT_BRIDGE=1 GTK_A11Y=none xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/bench/velora-reception-soak" "$work" "$count" "$samples"
