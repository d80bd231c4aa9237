#!/usr/bin/env bash
# Runs `velora-cli import /dev/zero` for 10 s and reports its resident memory, which
# must stay flat: the stream is decoded as it is read.
#
#   bench/import_memory.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build/bench}")
work=$(mktemp -d /tmp/velora-import-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/cli/velora-cli" import /dev/zero --name zero --data-dir "$work" &
pid=$!
for second in 2 4 6 8 10; do
    sleep 2
    echo "after ${second} s: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status") resident"
done
kill "$pid"
wait "$pid" 2>/dev/null || true
