"""The pitch check of the pinyin voices: tone shapes, range, clicks and edges."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import names
from voices import pitch


def measure(res):
    """(name, tone or None, Voice or the error reading it) of every voice in res/."""
    def one(voice):
        name, _, tone = voice
        try:
            return name, tone, pitch.analyse(res / name, name)
        except ValueError as error:
            return name, tone, error
    with ThreadPoolExecutor(8) as pool:
        return list(pool.map(one, names.voice_sounds()))


def set_reference(measured):
    """Median F0 of the toned voices and their (5th, 50th, 95th) percentiles in semitones."""
    hz = np.concatenate([v.f0[v.start:v.end + 1] for _, t, v in measured if t])
    hz = hz[~np.isnan(hz)]
    ref = float(np.median(hz))
    st = 12 * np.log2(hz / ref)
    return ref, tuple(float(np.percentile(st, q)) for q in (5, 50, 95))


def _points(points):
    return " ".join(f"{p:+.1f}" for p in points)


def faults(res):
    if not all((res / name).is_file() for name, _, _ in names.voice_sounds()):
        return []  # the name check reports the missing ones
    found, measured = [], []
    for name, tone, voice in measure(res):
        if isinstance(voice, ValueError):
            found.append(f"res/{name}: pitch not readable: {voice}")
        else:
            measured.append((name, tone, voice))
    ref, register = set_reference(measured)
    lo, _, hi = register
    if hi - lo < pitch.MIN_RANGE:
        found.append(f"voices: pitch range {hi - lo:.1f} semitones (5th-95th percentile), "
                     f"under {pitch.MIN_RANGE:.0f}")
    for name, tone, voice in measured:
        where = f"res/{name}"
        lead, trail, start_click, end_click = pitch.edges(voice.samples)
        for side, seconds in (("before", lead), ("after", trail)):
            if seconds >= pitch.EDGE_SILENCE:
                found.append(f"{where}: silence {side} the sound ({seconds * 1000:.0f} ms)")
        if start_click or end_click:
            ends = " and ".join(e for e, c in (("start", start_click), ("end", end_click)) if c)
            found.append(f"{where}: onset step (click) at the {ends}")
        if tone:
            points = voice.contour(ref)
            why = pitch.shape_fault(tone, points, register)
            if why:
                found.append(f"{where}: tone {tone} {why}; contour {_points(points)} semitones "
                             f"at 10/30/50/70/90 %")
    return found
