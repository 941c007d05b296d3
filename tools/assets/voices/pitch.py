"""Pitch and edges of the pinyin voices, and the rules their tones must keep.

F0 comes from aubio's spectral YIN tracker every 10 ms. A frame is voiced when
plain YIN is confident and the frame is within 30 dB of the file's loudest frame; the
voiced part runs from the first to the last voiced frame. Contours are in
semitones against the median F0 of the whole set, read at 10/30/50/70/90 % of
the voiced part (each point the median of the frames within 5 % of it).
"""
import subprocess
from dataclasses import dataclass

import aubio
import numpy as np

RATE = 22050
HOP = 220                  # 10 ms
WINDOW = 1024
MIN_HZ, MAX_HZ = 90.0, 700.0
CONFIDENCE = 0.8
VOICED_DB = -30.0          # frame RMS against the loudest frame
POINTS = (0.1, 0.3, 0.5, 0.7, 0.9)

MIN_RANGE = 6.0            # semitones between the 5th and 95th percentile of the set
EDGE_SILENCE = 0.030       # seconds of silence allowed before and after the sound
SILENCE_DB = -40.0         # a sample below this, against the file's peak, is silence
STEP_DB = 20.0             # a jump this large within 1 ms at either end is a click,
STEP_TO_DB = -26.0         # when it reaches this level against the peak
END_LEVEL = 0.01           # first and last sample, against full scale (a DC step)


@dataclass
class Voice:
    name: str
    samples: np.ndarray
    f0: np.ndarray          # Hz per frame, NaN where unvoiced
    start: int              # first and last voiced frame
    end: int

    def semitones(self, ref_hz):
        return 12 * np.log2(self.f0[self.start:self.end + 1] / ref_hz)

    def contour(self, ref_hz):
        """Semitones at POINTS of the voiced part."""
        st = self.semitones(ref_hz)
        n = len(st)
        out = []
        for p in POINTS:
            lo, hi = int(round((p - 0.05) * n)), int(round((p + 0.05) * n)) + 1
            part = st[max(0, lo):min(n, hi)]
            part = part[~np.isnan(part)]
            out.append(float(np.median(part)) if len(part) else float("nan"))
        return out


def load(path):
    """Mono float samples at RATE, decoded by sox."""
    done = subprocess.run(["sox", str(path), "-t", "f32", "-c", "1", "-r", str(RATE), "-"],
                          capture_output=True)
    if done.returncode:
        raise ValueError(f"sox cannot read it ({done.stderr.decode(errors='replace').strip()})")
    raw = done.stdout
    return np.frombuffer(raw, dtype=np.float32).astype(np.float64)


def track(samples):
    """F0 in Hz per 10 ms frame (centred on the frame), NaN where unvoiced.

    The F0 is aubio's spectral YIN (steady on ü, where the plain one slips by
    a semitone now and then); whether a frame is voiced is the plain YIN's
    confidence.
    """
    value = aubio.pitch("yinfft", WINDOW, HOP, RATE)
    voicing = aubio.pitch("yin", WINDOW, HOP, RATE)
    value.set_unit("Hz")
    voicing.set_tolerance(0.15)
    # Each call reads the last WINDOW samples; shift so a frame's F0 is its centre's.
    delay = round(WINDOW / (2 * HOP) - 0.5)
    padded = np.concatenate([samples, np.zeros(WINDOW)]).astype(np.float32)
    frames = (len(samples) + HOP - 1) // HOP
    f0 = np.full(frames, np.nan)
    energy = np.zeros(frames)
    for k in range(frames + delay):
        hop = padded[k * HOP:(k + 1) * HOP]
        hz = value(hop.copy())[0]   # a tracker may change the buffer it reads
        voicing(hop.copy())
        i = k - delay
        if i >= 0 and voicing.get_confidence() >= CONFIDENCE and MIN_HZ <= hz <= MAX_HZ:
            f0[i] = hz
    for i in range(frames):
        chunk = samples[max(0, i * HOP - HOP):i * HOP + 2 * HOP]
        energy[i] = np.sqrt(np.mean(chunk ** 2)) if len(chunk) else 0.0
    loud = energy >= energy.max() * 10 ** (VOICED_DB / 20)
    f0[~loud] = np.nan
    return f0


def analyse(path, name):
    samples = load(path)
    if len(samples) < WINDOW:
        raise ValueError("too short to read")
    f0 = track(samples)
    voiced = np.where(~np.isnan(f0))[0]
    if len(voiced) < 3:
        raise ValueError("no voiced part found")
    return Voice(name, samples, f0, int(voiced[0]), int(voiced[-1]))


def edges(samples):
    """(leading silence s, trailing silence s, click at the start, click at the end)."""
    peak = np.abs(samples).max()
    if peak == 0:
        return len(samples) / RATE, len(samples) / RATE, False, False
    sound = np.where(np.abs(samples) >= peak * 10 ** (SILENCE_DB / 20))[0]
    lead, trail = sound[0] / RATE, (len(samples) - 1 - sound[-1]) / RATE
    ms = RATE // 1000
    blocks = np.abs(samples[:len(samples) // ms * ms]).reshape(-1, ms).max(axis=1)
    blocks = np.maximum(blocks, peak * 1e-4)
    loud = blocks >= peak * 10 ** (STEP_TO_DB / 20)
    rise = (20 * np.log10(blocks[1:] / blocks[:-1]) >= STEP_DB) & loud[1:]
    fall = (20 * np.log10(blocks[:-1] / blocks[1:]) >= STEP_DB) & loud[:-1]
    # The sound's first and last 5 ms, and the silence beyond them.
    first, last = sound[0] // ms + 5, sound[-1] // ms - 5
    start_click = bool(abs(samples[0]) > END_LEVEL or loud[0] or rise[:first].any())
    end_click = bool(abs(samples[-1]) > END_LEVEL or loud[-1] or fall[max(0, last):].any())
    return lead, trail, start_click, end_click


def shape_fault(tone, points, register):
    """Why `points` (semitones at POINTS) are not the shape of `tone`, or None.

    `register` is the set's (5th, 50th, 95th) percentile: "high" is above the
    middle of the range, "low" within its lowest third.
    """
    lo, mid, hi = register
    p10, p30, p50, p70, p90 = points
    if any(np.isnan(points)):
        return "voiced part too short to read"
    if tone == 1:
        if max(points) - min(points) > 1.0:
            return "not level (more than 1 semitone between its points)"
        if min(points) < mid:
            return "not high (below the set's median)"
    elif tone == 2:
        if p90 - p50 < 1.5:
            return "does not rise through its second half (less than 1.5 semitones)"
        if p50 < p10 - 0.5:
            return "falls before it rises"
    elif tone == 3:
        low = min(p30, p50, p70)
        if low > p10 - 0.75 or low > p90 - 1.5:
            return "does not dip (its middle is not below both its ends)"
        if low > lo + (hi - lo) / 3:
            return "does not dip low (its middle is above the lowest third of the range)"
    elif tone == 4:
        if p10 < mid:
            return "does not fall from the top (starts below the set's median)"
        if p10 - p90 < 3.0:
            return "does not fall (less than 3 semitones)"
        if max(p30 - p10, p50 - p30) > 0.5:
            return "rises before it falls"
    return None
