#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Each seed is a small file the target reads as it stands: a hand-made example of
each format, a few short nights, and each malformed kind the unit tests name. The
output is the same on every run, so the committed corpus changes only with this
script. Files it does not write, such as the input of a mended fault, are left as
they are.
"""
import datetime
import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def night(count, seed):
    """(pulse, spo2) pairs of a night with a few desaturations and gaps."""
    rng = random.Random(seed)
    spo2, pulse, out = 96, 64, []
    for i in range(count):
        phase = i % 90
        spo2 = 96 - (phase - 30) // 2 if 30 <= phase < 50 else min(97, spo2 + 1)
        pulse = max(40, min(120, pulse + rng.choice((-1, 0, 0, 1))))
        missing = rng.random() < 0.02
        out.append((0, 0) if missing else (pulse, spo2))
    return out


# Session files: the 344-byte header, then 2-byte samples or 5-byte records.

def session_header(count, start=b"03/05/24 22:15:00", name=b"Jane Doe", first=344,
                   comments=b"", height=170, weight=60, age=54, sex=2):
    h = struct.pack("<II", first, count)
    h += start.ljust(32, b"\0")[:32] + name.ljust(32, b"\0")[:32]
    h += struct.pack("<iiii", height, weight, age, sex)
    h += comments.ljust(256, b"\0")[:256]
    assert len(h) == 344
    return h


def session_file(samples, record=2, **fields):
    data = session_header(len(samples), **fields)
    for pulse, spo2 in samples:
        data += bytes((pulse, spo2)) if record == 2 else bytes((0xAA, 0x55, 0xAA, pulse, spo2))
    return data


def session_seeds():
    t = "fuzz_session_file"
    write(t, "empty-session.velR", session_header(0))
    write(t, "three-samples.velR", session_file([(0, 97), (133, 96), (61, 95)]))
    write(t, "three-records.vel", session_file([(0, 97), (133, 96), (61, 95)], record=5))
    write(t, "night-600.velR", session_file(night(600, 1), comments=b"Snores; CPAP review"))
    write(t, "night-300.vel", session_file(night(300, 2), record=5))
    write(t, "start-time-32-characters.velR",
          session_file(night(10, 3), start=b"03/05/24 22:15:00 and more text!"))
    write(t, "start-time-undefined-cp1252.velR",
          session_file(night(10, 4), start=b"03/05/24 \x81\x8d\x8f\x90\x9d \xe9\x80"))
    # The malformed kinds the loader's tests name.
    write(t, "bad-empty", b"")
    write(t, "bad-shorter-than-first-field", b"\x58\x01\x00")
    write(t, "bad-first-field-345", session_header(0, first=345))
    write(t, "bad-first-field-343", session_header(0, first=343))
    write(t, "bad-header-cut-short", session_header(3)[:200])
    write(t, "bad-one-byte-long", session_file(night(3, 5)) + b"\0")
    write(t, "bad-fewer-samples-than-announced",
          session_header(10) + session_file(night(3, 6))[344:])


# The device stream: one byte k, k batch sizes, then the bytes of the line.

def frames(samples, hour=12, minute=30):
    out = bytes((0xF2, 0x80 | hour, minute))
    for pulse, spo2 in samples:
        out += bytes((0xF0 | (pulse >> 7), 0x80 | (pulse & 0x7F), spo2 & 0x7F))
    return out


END = bytes((0xF2, 0x80, 0x00))


def stream(data, sizes=()):
    return bytes((len(sizes),)) + bytes(sizes) + data


def stream_seeds():
    t = "fuzz_device_stream"
    example = bytes.fromhex("F28C1E F08061 F18560 F28000")
    write(t, "one-recording", stream(example))
    write(t, "stray-byte-before-header", stream(b"\x55" + example))
    write(t, "split-across-events", stream(bytes.fromhex("F28C1EF08061"), (1, 3, 2)))
    write(t, "data-after-end-ignored", stream(example + bytes.fromhex("F08061")))
    write(t, "two-recordings", stream(frames(night(20, 7)) + END + frames(night(15, 8), 23, 59) + END))
    write(t, "not-frames", stream(bytes.fromhex("F28C1E F00A62 F38A62 EF8A62 F08AE2 F18A62")))
    write(t, "data-before-header", stream(bytes.fromhex("F08061 F18560") + example))
    write(t, "headers-repeated", stream(bytes.fromhex("F28C1E F28D1F F08061") + END))
    write(t, "night-no-end-header-16-byte-events", stream(frames(night(300, 9)), (16,)))
    noisy = bytearray(frames(night(200, 10)) + END)
    for i in range(5, len(noisy), 97):
        noisy[i] ^= 0x80
    write(t, "night-with-line-noise", stream(bytes(noisy), (7, 1, 250)))


# Artifact-range edits: the bytes FuzzedDataProvider turns into the recording's
# length, its seed, the criteria and the edits. It takes numbers from the end of the
# input, most significant byte first.

class Provider:
    def __init__(self):
        self.taken = []

    def integral(self, value, least, greatest):
        span = greatest - least
        raw = value - least
        count = max(1, (span.bit_length() + 7) // 8)
        self.taken += list(raw.to_bytes(count, "big"))

    def boolean(self, value):
        self.integral(1 if value else 0, 0, 255)

    def data(self):
        return bytes(reversed(self.taken))


def edits(count, seed, steps, criteria=None):
    p = Provider()
    p.integral(count, 0, 1500)
    p.integral(seed, 0, 2**32 - 1)
    p.boolean(criteria is not None)
    for value, greatest in zip(criteria or (), (10, 20, 10, 20)):
        p.integral(value, 0, greatest)
    for add, first, length in steps:
        p.boolean(add)
        p.integral(0, 0, 255)
        p.integral(first, -4, count + 4)
        p.integral(0, 0, 255)
        p.integral(length, -2, count + 4)
    return p.data()


def artifact_seeds():
    t = "fuzz_artifact_ranges"
    write(t, "mark-join-unmark", edits(100, 1, [(True, 10, 10), (True, 20, 10), (False, 15, 3)]))
    write(t, "mark-past-the-end", edits(50, 2, [(True, 40, 20), (True, 60, 5)]))
    write(t, "mark-nothing", edits(50, 3, [(True, 10, 0), (False, 10, 0)]))
    write(t, "unmark-across-ranges",
          edits(600, 4, [(True, 100, 50), (True, 200, 50), (False, 120, 120), (True, 0, 604)]))
    write(t, "criteria-small", edits(900, 5, [(True, 300, 30), (False, 310, 5)], (2, 5, 3, 4)))
    write(t, "empty-recording", edits(0, 6, [(True, 0, 4), (False, -4, 2)]))


# EDF and EDF+ files: the ASCII header, one signal header per signal, then the data
# records of 16-bit little-endian readings.

def field(text, width):
    return text.encode("latin-1").ljust(width)[:width]


def edf(signals, records, duration="1", plus=True, patient="X F 01-JAN-1970 Jane_Doe",
        reserved=None, declared=None):
    """signals: (label, dimension, per record, phys min, phys max, dig min, dig max, values)."""
    ns = len(signals)
    head = field("0", 8) + field(patient if plus else "Jane Doe", 80)
    head += field("Startdate 05-MAR-2024 X X X" if plus else "", 80)
    head += field("05.03.24", 8) + field("22.15.30", 8) + field(str(256 * (ns + 1)), 8)
    head += field(reserved if reserved is not None else ("EDF+C" if plus else ""), 44)
    head += field(str(records if declared is None else declared), 8)
    head += field(duration, 8) + field(str(ns), 4)
    parts = [
        (16, lambda s: s[0]), (80, lambda s: ""), (8, lambda s: s[1]),
        (8, lambda s: str(s[3])), (8, lambda s: str(s[4])), (8, lambda s: str(s[5])),
        (8, lambda s: str(s[6])), (80, lambda s: ""), (8, lambda s: str(s[2])), (32, lambda s: ""),
    ]
    for width, take in parts:
        for s in signals:
            head += field(take(s), width)
    assert len(head) == 256 * (ns + 1)
    body = b""
    for r in range(records):
        for s in signals:
            per = s[2]
            for v in s[7][r * per:(r + 1) * per]:
                body += struct.pack("<h", v)
    return head + body


def edf_seeds():
    t = "fuzz_edf_import"
    n = night(30, 11)
    spo2 = ("SpO2", "%", 1, 0, 127, 0, 127, [s for _, s in n])
    pulse = ("Pulse", "bpm", 1, 0, 255, 0, 255, [p for p, _ in n])
    write(t, "edfplus-1hz-spo2-pulse.edf", edf([spo2, pulse], 30))
    write(t, "edf-1hz-spo2-pulse.edf", edf([spo2, pulse], 30, plus=False))
    pleth = ("Pleth", "", 8, -100, 100, -32768, 32767,
             [int(3000 * math.sin(i / 3)) for i in range(8 * 10)])
    sat4 = ("SaO2", "%", 4, 0, 100, -32768, 32767,
            [int(-32768 + (95 + (i % 5) - 2) * 65535 / 100) for i in range(4 * 10)])
    hr = ("HR", "/min", 4, 0, 250, 0, 250, [60 + i % 7 for i in range(4 * 10)])
    write(t, "edfplus-4hz-after-8hz-pleth.edf", edf([pleth, sat4, hr], 10))
    slow = ("OSat", "", 1, 0, 100, 0, 100, [97, 96, 95, 94, 95])
    write(t, "edfplus-half-hz-records-of-2s.edf", edf([slow], 5, duration="2"))
    write(t, "edfplus-records-unknown.edf", edf([spo2, pulse], 30, declared=-1))
    # The malformed kinds the importer's tests name.
    eeg = ("EEG Fpz-Cz", "uV", 4, -200, 200, -2048, 2047, [0] * 40)
    write(t, "bad-no-oxygen-saturation.edf", edf([eeg, pulse], 10))
    write(t, "bad-version-then-garbage.edf", b"0       " + bytes(range(256)) * 2)
    write(t, "bad-cut-short.edf", edf([spo2, pulse], 30)[:-100])
    write(t, "bad-discontinuous.edf", edf([spo2], 30, reserved="EDF+D"))
    write(t, "bad-empty.edf", b"")
    # A few records a header stretches over years: once asked for gigabytes.
    write(t, "bad-years-long.edf", edf([("SpO2", "%", 1, 0, 127, 0, 127, [95] * 42)], 42,
                                       duration="99999999"))


# CSV files of readings, one of each dialect the importer reads and each malformed
# kind its tests name.

CSV_GOOD = {
    "iso-every-second.csv":
        "Time,SpO2(%),Pulse Rate(bpm)\n2024-03-05T22:15:00,97,61\n2024-03-05T22:15:01,96,62\n"
        "2024-03-05T22:15:02,95,63\n",
    "consumer-ring-am-pm-2s.csv":
        "Time,Oxygen Level,Pulse Rate,Motion\n\"10:15:58PM Mar 05, 2024\",97,61,0\n"
        "\"10:16:00PM Mar 05, 2024\",96,62,3\n",
    "am-pm-across-midnight.csv":
        "Time,Oxygen Level,Pulse Rate\n\"11:59:58PM Dec 31, 2023\",97,61\n"
        "\"12:00:00AM Jan 01, 2024\",96,62\n",
    "day-first-4s-semicolons.csv":
        "Date/Time;SpO2;PR\n05/03/2024 22:15:00;97;61\n05/03/2024 22:15:04;96;62\n",
    "seconds-since-start.csv": "Time (s),SpO2,HR\n0,97,61\n1,96,62\n2.0,95,63\n",
    "gap.csv":
        "Time,SpO2,PR\n2024-03-05 22:15:00,97,61\n2024-03-05 22:15:01,97,61\n"
        "2024-03-05 22:15:02,97,61\n2024-03-05 22:15:06,95,63\n2024-03-05 22:15:07,95,63\n",
    "columns-reordered.csv":
        "bpm,SpO2,Timestamp\n61,97,2024-03-05T22:15:00\n62,96,2024-03-05T22:15:01\n",
    "bom-crlf.csv":
        "\xef\xbb\xbfTime,SpO2,Pulse\r\n2024-03-05T22:15:00,97,61\r\n2024-03-05T22:15:01,96,62\r\n",
    "velora-own.csv": "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n\"96\",\"133\"\r\n",
    "marked-empty-rounded.csv": "Time,SpO2,PR\n0,--,61\n1,,62\n2,130,300\n3,96.6,61.4\n4,-5,0\n",
    "zoned.csv":
        "Time,SpO2,PR\n2024-03-05T22:15:00.000+01:00,97,61\n2024-03-05T22:15:01.000+01:00,96,62\n",
    "blank-lines.csv": "\nTime,SpO2,PR\n\n0,97,61\n,,\n1,96,62\n\n",
    "tabs.csv": "Time\tSpO2\tPR\n0\t97\t61\n1\t96\t62\n",
    "cr-only.csv": "Time,SpO2,PR\r0,97,61\r1,96,62\r",
    "date-and-time-columns.csv":
        "Date,Time,SpO2(%),Pulse Rate(bpm)\r\n11/13/2026,11:59:58 PM,97,61\r\n"
        "11/14/2026,12:00:00 AM,96,62\r\n",
    "semicolons-decimal-commas.csv":
        "Zeit;SpO2 (%);Puls (bpm)\n05.03.2024 22:15:00;95,5;61,4\n05.03.2024 22:15:02;95,4;60,5\n",
    "day-first-by-the-step.csv":
        "Time,SpO2,PR\n03/05/2024 23:59:59,97,61\n04/05/2024 00:00:00,96,62\n",
}

CSV_BAD = {
    "bad-no-spo2-column.csv": "Time,Pulse Rate\n0,61\n",
    "bad-no-pulse-column.csv": "Time,SpO2\n0,97\n",
    "bad-no-time-column.csv": "SpO2(%),Pulse Rate(bpm)\n97,61\n",
    "bad-two-spo2-columns.csv": "Time,SpO2,SpO2(%),PR\n0,97,96,61\n",
    "bad-readings-as-names.csv": "97,61\n96,62\n",
    "bad-time-form.csv": "Time,SpO2,PR\nyesterday,97,61\n",
    "bad-date-missing.csv": "Time,SpO2,PR\n2024-02-30T22:00:00,97,61\n",
    "bad-forms-mixed.csv": "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n1,96,62\n",
    "bad-backwards.csv": "Time,SpO2,PR\n0,97,61\n5,96,62\n3,95,63\n",
    "bad-a-day-apart.csv": "Time,SpO2,PR\n0,97,61\n86401,96,62\n",
    "bad-every-30s.csv": "Time,SpO2,PR\n0,97,61\n30,96,62\n60,95,63\n",
    "bad-row-cut-short.csv": "Time,SpO2,PR\n0,97,61\n1,96\n",
    "bad-quote-left-open.csv": "Time,SpO2,PR\n\"10:15:58PM Mar 05, 2024,97,61\n",
    "bad-header-only.csv": "Time,SpO2,PR\r\n",
}


def csv_seeds():
    t = "fuzz_csv_import"
    for name, text in {**CSV_GOOD, **CSV_BAD}.items():
        write(t, name, text)
    # Ten minutes across midnight, a row every 2 s.
    rows = ["Time,SpO2(%),Pulse Rate(bpm)"]
    start = datetime.datetime(2024, 3, 5, 23, 55, 0)
    for i, (pulse, spo2) in enumerate(night(300, 12)):
        at = start + datetime.timedelta(seconds=2 * i)
        rows.append("%s,%d,%d" % (at.isoformat(), spo2, pulse))
    write(t, "night-iso-2s.csv", "\n".join(rows) + "\n")


def cli_seeds():
    t = "fuzz_cli_options"
    seeds = {
        "window": "0:3600", "mark": "10:20", "mark-nothing": "5:0", "largest": "2147483647:1",
        "too-large": "2147483648:1", "leading-zeros": "007:0030", "two-colons": "1:2:3",
        "no-colon": "12", "signed": "-1:+5", "ranges": "100,70,120,50",
        "ranges-widest": "100,0,350,0", "ranges-negative-zero": "100,-0,120,50",
        "ranges-order": "70,70,120,50", "ranges-five": "100,70,120,50,1", "criteria": "88",
    }
    for name, text in seeds.items():
        write(t, name, text)


def main():
    session_seeds()
    stream_seeds()
    artifact_seeds()
    edf_seeds()
    csv_seeds()
    cli_seeds()


if __name__ == "__main__":
    main()
