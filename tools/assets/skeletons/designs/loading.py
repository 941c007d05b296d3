"""jz_donghua: a ring of candy-coloured dots that turns while a wave of
them swells, looping."""
import math

import art
import rig
from designs import palette

RADIUS = 56
DOTS = 8
LOOP = 48


def _pulse(peak):
    """Keys of a triangular swell peaking at frame `peak` of the loop."""
    def at(t):
        d = min(abs(t - peak), LOOP - abs(t - peak))
        s = 1 + 0.45 * max(0.0, 1 - d / 6)
        return (t, s, s)
    frames = sorted({0, LOOP, peak, (peak - 6) % LOOP, (peak + 6) % LOOP})
    return [at(t) for t in frames]


def build(stem):
    pictures = {f"dot{i}": art.part(30, 30, art.ellipse(), palette.RAINBOW[i], line_w=4) for i in range(DOTS)}
    a = rig.Armature("jz_donghua")
    a.bone("ring")
    for i in range(DOTS):
        angle = math.radians(i * 360 / DOTS - 90)
        a.bone(f"dot{i}", "ring", x=RADIUS * math.cos(angle), y=RADIUS * math.sin(angle))
        a.slot(f"dot{i}", f"dot{i}", [f"dot{i}"])
    spin = a.animation("start0", LOOP, play_times=0)
    spin.turn("ring", [(0, 0), (LOOP, 360)])
    for i in range(DOTS):
        spin.scale(f"dot{i}", _pulse(i * LOOP // DOTS))
    return [a], pictures
