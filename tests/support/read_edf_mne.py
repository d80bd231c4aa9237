"""Reads an EDF+ file with MNE and prints what it found as JSON, so that a test can
compare a file Velora wrote with what an independent reader makes of it."""
import json
import sys

import mne

raw = mne.io.read_raw_edf(sys.argv[1], preload=True, verbose="error")
data = raw.get_data()
annotations = raw.annotations
print(json.dumps({
    "channels": raw.ch_names,
    "sfreq": raw.info["sfreq"],
    "records": int(raw._raw_extras[0]["n_records"]),
    "start": raw.info["meas_date"].strftime("%Y-%m-%d %H:%M:%S"),
    "data": [[round(v, 6) for v in row] for row in data.tolist()],
    "annotations": [[float(o), float(d), str(t)] for o, d, t in
                    zip(annotations.onset, annotations.duration, annotations.description)],
}))
