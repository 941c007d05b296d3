"""yuan00: the seasonal home screen's background: fireworks bursting one
after another over the sky ("start0", 4 s, looping). The display sits at
the middle of the screen."""
import math

import art
import rig
from designs import palette

BURSTS = [(-430, -230, palette.RED), (380, -260, palette.SUN), (-80, -300, palette.PINK),
          (520, -120, palette.SKY), (-560, -80, palette.GRASS)]
SPARKS = 10


def build(stem):
    pictures = {"spark": art.part(18, 18, art.ellipse(), palette.WHITE, line_w=0, sheen=0, soften=1),
                "flash": art.glow(200, (255, 240, 200))}
    for i, (_, _, colour) in enumerate(BURSTS):
        pictures[f"spark{i}"] = art.part(18, 18, art.star(), colour, line_w=2, sheen=0, soften=1)

    a = rig.Armature("yuan00")
    for i, (x, y, _) in enumerate(BURSTS):
        a.bone(f"burst{i}", x=x, y=y)
        a.bone(f"flash{i}", f"burst{i}")
        a.slot(f"flash{i}", f"flash{i}", ["flash"], alpha=0)
        for s in range(SPARKS):
            a.bone(f"b{i}s{s}", f"burst{i}")
            a.slot(f"b{i}s{s}", f"b{i}s{s}", [f"spark{i}"], alpha=0)
    anim = a.animation("start0", 96, play_times=0)
    for i in range(len(BURSTS)):
        start = 18 * i
        anim.fade(f"flash{i}", [(0, 0, "step"), (start, 0), (start + 4, 0.9), (start + 20, 0)])
        anim.scale(f"flash{i}", [(0, 0.2, 0.2, "step"), (start, 0.2, 0.2, "out"), (start + 20, 1.2, 1.2)])
        for s in range(SPARKS):
            angle = math.radians(s * 360 / SPARKS + 9 * i)
            d = 110 + 12 * (s % 3)
            name = f"b{i}s{s}"
            anim.move(name, [(0, 0, 0, "step"), (start, 0, 0, "out"),
                             (start + 24, d * math.cos(angle), d * math.sin(angle) + 30)])
            anim.fade(name, [(0, 0, "step"), (start, 1), (start + 16, 1), (start + 30, 0)])
    return [a], pictures
