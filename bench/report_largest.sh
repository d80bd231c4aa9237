#!/usr/bin/env bash
# The largest reports velora-cli can be asked for, on the longest recording the
# oximeter holds (87,382 samples): the longest window (0:2147483647) as a Strip
# Chart and a Full Study, the Full Study at the 1-minute scale (486 pages), and the
# Full Study of a 1-sample window (29,128 pages, --allow-many-pages). For each:
# wall time, CPU time, peak resident memory and the PDF's size. Memory is capped
# (ulimit -v, 4 GB) so that a fault cannot take the machine down; run it on a
# build without sanitizers.
#
#   bench/report_largest.sh [VELORA_CLI]
set -euo pipefail

cli=$(realpath "${1:-build/release/cli/velora-cli}")
work=$(mktemp -d /tmp/velora-report-largest-XXXXXX)
trap 'rm -rf "$work"' EXIT

# A slow SpO2 swing with a desaturation every hour and a wandering pulse, behind
# the 344-byte session header.
python3 - "$work/longest.velR" <<'PY'
import math, random, struct, sys
random.seed(1)
count = 87382
samples = bytearray()
for i in range(count):
    spo2 = 95 + int(2 * math.sin(i / 900.0)) + random.randint(-1, 1)
    if i % 3600 < 40:
        spo2 -= (i % 3600) // 4
    pulse = 65 + int(8 * math.sin(i / 1700.0)) + random.randint(-2, 2)
    samples += bytes((pulse, spo2))
header = struct.pack('<II32s32siiii256s', 344, count, b'03/05/24 08:00:00', b'Bench Longest',
                     170, 70, 50, 1, b'The longest recording')
with open(sys.argv[1], 'wb') as f:
    f.write(header + samples)
PY

printf '%-44s %9s %9s %11s %7s %9s\n' report wall_s cpu_s max_rss_MB pages pdf_MB
run() {
    local name=$1
    shift
    local out="$work/out.pdf"
    rm -f "$out"
    (ulimit -v 4000000
     /usr/bin/time -o "$work/time" -f '%e %U %S %M' "$cli" report "$work/longest.velR" "$@" \
         --out "$out" >/dev/null 2>"$work/err") || sed 's/^/    /' "$work/err"
    local measured
    measured=$(tail -n 1 "$work/time")
    local pages=-
    local size=-
    if [ -s "$out" ]; then
        pages=$(pdfinfo "$out" 2>/dev/null | awk '/^Pages:/ {print $2}')
        size=$(awk -v b="$(stat -c %s "$out")" 'BEGIN {printf "%.1f", b / 1e6}')
    fi
    echo "$measured" | awk -v n="$name" -v p="$pages" -v s="$size" \
        '{printf "%-44s %9.2f %9.2f %11.1f %7s %9s\n", n, $1, $2 + $3, $4 / 1024, p, s}'
}

run "Strip Chart, window 0:2147483647" --type strip --window 0:2147483647
run "Full Study, window 0:2147483647" --type full --window 0:2147483647
run "Full Study, 1-minute window" --type full --window 0:60 --allow-many-pages
run "Full Study, 1-sample window" --type full --window 0:1 --allow-many-pages
