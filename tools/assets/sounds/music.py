"""Short loopable step music, composed from a seed and rendered with sox.

A piece is eight bars of 4/4 over a chord progression: a music-box melody,
a plucked bass, a soft chord pad and, for the lively pieces, a light shaker.
Every note ends inside its own slot and the piece is a whole number of bars
long, so it loops without a seam.
"""
import random

from common import audio

MAJOR = (0, 2, 4, 5, 7, 9, 11)
PENTATONIC = (0, 2, 4, 7, 9)
RHYTHMS = [(4, 4, 4, 4), (2, 2, 4, 4, 4), (4, 2, 2, 4, 4), (6, 2, 4, 4),
           (4, 4, 2, 2, 4), (2, 2, 2, 2, 4, 4), (4, 4, 8)]
ENDING = (4, 4, 8)
# sox plucks only at 44.1 kHz or more: parts are made at this rate, the mix
# is written at the app's rate.
PART_RATE = 44100
PART_IN = ["-r", str(PART_RATE), "-c", "1", "-n"]


class Piece:
    def __init__(self, name, seed, key, bpm, chords, lead="pluck", shaker=True):
        self.name = name
        self.seed = seed
        self.key = key          # MIDI note of the tonic
        self.bpm = bpm
        self.chords = chords    # scale degree (0-6) of each bar's chord
        self.lead = lead
        self.shaker = shaker


PIECES = [
    Piece("qiBgm", 11, 72, 120, [0, 5, 3, 4, 0, 5, 3, 4]),
    Piece("renBgm", 12, 65, 100, [0, 3, 4, 0, 5, 3, 4, 0], lead="sine"),
    Piece("xie", 13, 67, 88, [0, 3, 0, 4, 5, 3, 4, 0], lead="sine", shaker=False),
    Piece("diao", 14, 74, 108, [0, 4, 5, 3, 0, 4, 3, 4]),
    Piece("du", 15, 69, 112, [0, 3, 4, 4, 5, 3, 1, 4], lead="sine"),
    Piece("lianBgm1", 21, 72, 128, [0, 3, 4, 0, 0, 3, 4, 4]),
    Piece("lianBgm2", 22, 65, 124, [0, 5, 1, 4, 0, 5, 1, 4]),
    Piece("lianBgm3", 23, 70, 132, [0, 4, 5, 3, 0, 4, 3, 4]),
    Piece("lianBgm4", 24, 67, 120, [0, 3, 0, 4, 5, 3, 4, 0], lead="sine"),
]


def _freq(midi):
    return round(440.0 * 2 ** ((midi - 69) / 12), 3)


def _degree(key, degree):
    octave, step = divmod(degree, 7)
    return key + 12 * octave + MAJOR[step]


def _chord_tones(key, root):
    return [_degree(key, root + k) for k in (0, 2, 4)]


def _bar(piece, rng, root, rhythm, current, pent, final):
    """Notes of one bar: chord tones on the strong beats, steps between."""
    tones = _chord_tones(piece.key, root)
    middle = (pent[0] + pent[-1]) / 2
    notes, pos = [], 0
    for i, length in enumerate(rhythm):
        if final and i == len(rhythm) - 1:
            choice = min((piece.key, piece.key + 12), key=lambda n: abs(n - current))
        elif pos % 8 == 0:
            near = sorted((t + 12 * o for t in tones for o in (-1, 0, 1)
                           if pent[0] <= t + 12 * o <= pent[-1]),
                          key=lambda n: (abs(n - current), n))
            choice = near[0] if rng.random() < 0.6 else rng.choice(near[:3])
        else:
            idx = min(range(len(pent)), key=lambda k: abs(pent[k] - current))
            up = 0.5 + (middle - current) / (pent[-1] - pent[0])
            step = rng.choice((1, 1, 2)) * (1 if rng.random() < up else -1)
            choice = pent[max(0, min(len(pent) - 1, idx + step))]
        rest = pos % 8 != 0 and not final and rng.random() < 0.06
        notes.append((None if rest else choice, length))
        current = choice
        pos += length
    return notes, current


def _melody(piece, rng):
    """(midi or None, sixteenths) per note; bars 5-6 repeat bars 1-2 when
    their chords do."""
    pent = sorted(piece.key + o + 12 * k for o in PENTATONIC for k in (-1, 0, 1)
                  if -5 <= o + 12 * k <= 12)
    bars, current = [], piece.key + 4
    rhythms = [rng.choice(RHYTHMS[:-1]) for _ in range(4)]
    rhythms += rhythms[:2] + [rng.choice(RHYTHMS[:-1]), ENDING]
    for k, (root, rhythm) in enumerate(zip(piece.chords, rhythms)):
        if k in (4, 5) and piece.chords[k] == piece.chords[k - 4]:
            bars.append(bars[k - 4])
            current = [m for m, _ in bars[k - 4] if m][-1]
            continue
        notes, current = _bar(piece, rng, root, rhythm, current, pent, k == 7)
        bars.append(notes)
    return [note for bar in bars for note in bar]


def _note_chain(kind, midi_list, samples, volume, release):
    if not midi_list:
        return ["synth", f"{samples}s", "sine", "0", "vol", "0"]
    chain = ["synth", f"{samples}s"]
    for k, midi in enumerate(midi_list):
        chain += [kind] + (["mix"] if k else []) + [str(_freq(midi))]
    seconds = samples / PART_RATE
    fade_out = min(release, seconds * 0.6)
    return chain + ["fade", "q", "0.004", f"{samples}s", f"{fade_out:.4f}", "vol", str(volume)]


def _render(path, notes, unit, kind, volume, release):
    """notes: list of (midi list, sixteenths)."""
    cmd = [*PART_IN, "-b", "16", path]
    for k, (midis, length) in enumerate(notes):
        if k:
            cmd.append(":")
        cmd += _note_chain(kind, midis, length * unit, volume, release)
    audio.sox(*cmd)


def render(piece, tmp, wav):
    rng = random.Random(piece.seed)
    unit = round(PART_RATE * 60 / piece.bpm / 4)
    melody = [([m] if m else [], n) for m, n in _melody(piece, rng)]
    bass, pad, shaker = [], [], []
    for root in piece.chords:
        low = _degree(piece.key - 24, root)
        bass += [([low], 6), ([low + 7], 2), ([low], 4), ([low + 7], 4)]
        pad.append((_chord_tones(piece.key - 12, root), 16))
        shaker += [([], 2), ([1], 2)] * 4
    parts = [(tmp / f"{piece.name}_lead.wav", melody, piece.lead, 0.9, 0.25 if piece.lead == "sine" else 0.15),
             (tmp / f"{piece.name}_bass.wav", bass, "pluck", 0.8, 0.1),
             (tmp / f"{piece.name}_pad.wav", pad, "triangle", 0.25, 0.4)]
    for path, notes, kind, volume, release in parts:
        _render(path, notes, unit, kind, volume, release)
    mix = ["-m"]
    for path, *_ in parts:
        mix += ["-v", "1", path]
    if piece.shaker:
        hat = tmp / f"{piece.name}_shaker.wav"
        cmd = [*PART_IN, "-b", "16", hat]
        for k, (hit, length) in enumerate(shaker):
            if k:
                cmd.append(":")
            n = length * unit
            if hit:
                cmd += ["synth", f"{n}s", "whitenoise", "highpass", "6000",
                        "fade", "q", "0.002", f"{n}s", f"{min(0.06, n / PART_RATE * 0.8):.4f}",
                        "vol", "0.12"]
            else:
                cmd += ["synth", f"{n}s", "sine", "0", "vol", "0"]
        audio.sox(*cmd)
        mix += ["-v", "1", hat]
    mixed = tmp / f"{piece.name}_mix.wav"
    audio.sox(*mix, "-r", audio.RATE, "-b", "16", mixed, "lowpass", "4500", "gain", "-n", "-2")
    # Background level, well below the voices.
    audio.level(mixed, wav, rms_db=-21.0, peak_db=-3.0, fade_s=0.005)
