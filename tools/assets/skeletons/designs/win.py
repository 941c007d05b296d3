"""win: a burst of stars from the middle of the screen and confetti falling
from the top ("start0", 2 s, once). The display sits at the top centre of
the screen, so the burst is 400 px below its origin."""
import math
import random

import art
import rig
from designs import palette

STARS = 12
CONFETTI = 16
COLOURS = [palette.SUN, palette.PINK, palette.SKY, palette.GRASS, palette.ORANGE, palette.VIOLET]


def build(stem):
    rnd = random.Random(20240601)
    pictures = {"flash": art.glow(360, (255, 236, 150))}
    for i, c in enumerate(COLOURS):
        pictures[f"star{i}"] = art.part(64, 64, art.star(), c, soften=2)
        pictures[f"confetti{i}"] = art.part(16, 26, art.rounded(6), c, line_w=3, sheen=0)

    a = rig.Armature("win")
    a.bone("burst", y=400)
    a.bone("flash", "burst")
    a.slot("flash", "flash", ["flash"], alpha=0)
    for j in range(CONFETTI):
        a.bone(f"confetti{j}", x=-600 + 1200 * (j + 0.5) / CONFETTI + rnd.uniform(-30, 30), y=-30)
        a.slot(f"confetti{j}", f"confetti{j}", [f"confetti{j % len(COLOURS)}"], alpha=0)
    for i in range(STARS):
        a.bone(f"star{i}", "burst")
        a.slot(f"star{i}", f"star{i}", [f"star{i % len(COLOURS)}"], alpha=0)

    anim = a.animation("start0", 48)
    anim.scale("flash", [(0, 0.2, 0.2, "out"), (10, 1.7, 1.7)])
    anim.fade("flash", [(0, 0), (4, 1), (22, 0)])
    for i in range(STARS):
        angle = math.radians(i * 360 / STARS + rnd.uniform(-10, 10))
        d = rnd.uniform(260, 380)
        spin = rnd.choice([-1, 1]) * rnd.uniform(120, 240)
        end = 20 + rnd.randint(0, 4)
        anim.move(f"star{i}", [(0, 0, 0, "out"), (end, d * math.cos(angle), d * math.sin(angle), "in"),
                               (46, d * 1.1 * math.cos(angle), d * 1.1 * math.sin(angle) + 40)])
        anim.turn(f"star{i}", [(0, 0, "out"), (46, spin)])
        anim.scale(f"star{i}", [(0, 0.3, 0.3, "out"), (10, 1.25, 1.25, "inout"), (end, 1, 1)])
        anim.fade(f"star{i}", [(0, 1, "step"), (30, 1), (44, 0)])
    for j in range(CONFETTI):
        start = rnd.randint(0, 10)
        fall = rnd.uniform(700, 860)
        drift = rnd.uniform(-60, 60)
        anim.move(f"confetti{j}", [(0, 0, 0, "step"), (start, 0, 0), (46, drift, fall)])
        anim.turn(f"confetti{j}", [(0, 0, "step"), (start, 0), (46, rnd.choice([-1, 1]) * rnd.uniform(300, 600))])
        anim.fade(f"confetti{j}", [(0, 0, "step"), (start, 1, "step"), (38, 1), (46, 0)])
    return [a], pictures
