#!/usr/bin/env bash
# Times whole `velora-cli report` runs at a 10-minute window: a one-page Strip
# Chart and a 48-page Full Study of a 24-hour recording, and the 24-page Full Study
# of its first 12 hours, so that pages of the same content are compared.
# Reports CPU time (user + sys), the best of a few runs, since the machine's load
# makes wall time noisy. Usage: bench/report_speed.sh [VELORA_CLI] [RUNS]
set -euo pipefail

cli=${1:-build/release/cli/velora-cli}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A day of samples: a slow SpO2 swing with a desaturation every hour and a
# wandering pulse, behind the 344-byte session header.
python3 - "$work" <<'PY'
import math, random, struct, sys
random.seed(1)
samples = bytearray()
for i in range(86400):
    spo2 = 95 + int(2 * math.sin(i / 900.0)) + random.randint(-1, 1)
    if i % 3600 < 40:
        spo2 -= (i % 3600) // 4
    pulse = 65 + int(8 * math.sin(i / 1700.0)) + random.randint(-2, 2)
    samples += bytes((pulse, spo2))
for name, count in (('day', 86400), ('half', 43200)):
    header = struct.pack('<II32s32siiii256s', 344, count, b'03/05/24 08:00:00', b'Bench Day',
                         170, 70, 50, 1, b'A recording for timing')
    with open(sys.argv[1] + '/' + name + '.velR', 'wb') as f:
        f.write(header + samples[:2 * count])
PY

cpu_seconds() {
    local file=$1
    shift
    local best=""
    for _ in $(seq "$runs"); do
        local t
        t=$( { TIMEFORMAT='%U %S'; time "$cli" report "$work/$file.velR" "$@" --out "$work/out.pdf" \
            >/dev/null 2>&1; } 2>&1 | awk '{print $1 + $2}')
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN {exit !(a < b)}'; then
            best=$t
        fi
    done
    echo "$best"
}

strip=$(cpu_seconds day --type strip --window 0:600)
full24=$(cpu_seconds half --type full --window 0:600)
full48=$(cpu_seconds day --type full --window 0:600)
pages=$(pdfinfo "$work/out.pdf" | awk '/^Pages:/ {print $2}')

printf 'Strip Chart, 1 page:       %6.2f s CPU\n' "$strip"
printf 'Full Study, 24 pages:      %6.2f s CPU\n' "$full24"
printf 'Full Study, %d pages:      %6.2f s CPU\n' "$pages" "$full48"
awk -v s="$strip" -v a="$full24" -v b="$full48" 'BEGIN {
    printf "48 pages / 1 page:         %6.1f  (goal: at most 10)\n", b / s
    printf "24 pages / 48 pages:       %6.2f  (goal: about 0.5)\n", a / b
}'
