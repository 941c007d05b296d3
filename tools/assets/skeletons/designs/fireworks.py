"""yanhua (files fireworks_*): a firework rocket ("fireworks") and a burst in
the sky ("fireworks_1"). The rocket stands and wobbles ("start1"), shoots up
with a flame ("start1a") or sputters and droops in smoke ("start1b"); a
burst ("start0") blooms from a spark and fades."""
import math

import art
import rig
from designs import palette


def _rocket():
    body = art.part(70, 150, art.rounded(18), palette.RED, line=art.shade(palette.RED, 0.45))
    band = art.part(70, 22, art.rounded(4), palette.SUN, line=art.shade(palette.SUN, 0.45), line_w=3, sheen=0)
    cone = art.part(84, 60, art.polygon([(0, 60), (42, 0), (84, 60)]), palette.SUN, line=art.shade(palette.SUN, 0.45),
                    soften=1)
    fins = art.part(120, 50, art.polygon([(0, 50), (30, 0), (90, 0), (120, 50)]), palette.SKY,
                    line=art.shade(palette.SKY, 0.45))
    return art.combine((140, 260), [(fins, (70, 220)), (body, (70, 150)), (band, (70, 120)), (cone, (70, 48))])


def _rocket_armature():
    a = rig.Armature("fireworks")
    a.bone("rocket", y=-130)
    a.bone("flame", "rocket", y=150)
    a.bone("smoke", "rocket", y=120)
    a.slot("flame", "flame", ["flame"], alpha=0)
    a.slot("rocket", "rocket", ["rocket"])
    a.slot("smoke", "smoke", ["smoke"], alpha=0)
    stand = a.animation("start1", 24)
    stand.turn("rocket", [(0, 0, "inout"), (8, 3, "inout"), (16, -3, "inout"), (24, 0)])
    off = a.animation("start1a", 24)
    off.fade("flame", [(0, 0), (3, 1)])
    off.scale("flame", [(0, 0.6, 0.6, "inout"), (4, 1.2, 1.3, "inout"), (8, 0.9, 1.0, "inout"), (12, 1.2, 1.4)])
    off.move("rocket", [(0, 0, 0, "in"), (24, 0, -900)])
    off.fade("rocket", [(0, 1, "step"), (18, 1), (24, 0)])
    fizzle = a.animation("start1b", 30)
    fizzle.fade("smoke", [(0, 0), (6, 1, "step"), (20, 1), (30, 0)])
    fizzle.scale("smoke", [(0, 0.4, 0.4, "out"), (30, 1.6, 1.6)])
    fizzle.move("smoke", [(0, 0, 0, "out"), (30, 0, -60)])
    fizzle.turn("rocket", [(0, 0, "inout"), (4, -6, "inout"), (8, 6, "inout"), (12, 0, "inout"), (30, 12)])
    return a


def _burst_armature():
    a = rig.Armature("fireworks_1")
    a.bone("core")
    a.slot("core", "core", ["glow"], alpha=0)
    for k in range(12):
        a.bone(f"spark{k}", rot=k * 30)
        a.slot(f"spark{k}", f"spark{k}", [f"spark{k % 4}"], alpha=0)
    burst = a.animation("start0", 30)
    burst.fade("core", [(0, 0), (3, 1), (14, 0)])
    burst.scale("core", [(0, 0.2, 0.2, "out"), (10, 1.4, 1.4)])
    for k in range(12):
        ang = math.radians(k * 30)
        burst.move(f"spark{k}", [(0, 0, 0, "out"), (18, 130 * math.cos(ang), 130 * math.sin(ang), "in"),
                                 (30, 140 * math.cos(ang), 140 * math.sin(ang) + 30)])
        burst.fade(f"spark{k}", [(0, 0), (2, 1, "step"), (20, 1), (30, 0)])
    return a


def build(stem):
    pictures = {
        "rocket": _rocket(),
        "flame": art.combine((80, 120), [(art.glow(80, palette.SUN), (40, 40)),
                                          (art.part(40, 80, art.ellipse(), palette.ORANGE, line_w=0), (40, 60))]),
        "smoke": art.glow(140, (170, 170, 180), 0.9),
        "glow": art.glow(160, (255, 240, 170)),
    }
    for i, c in enumerate([palette.SUN, palette.PINK, palette.SKY, palette.GRASS]):
        pictures[f"spark{i}"] = art.part(40, 14, art.ellipse(), c, line_w=0, sheen=0.5)
    return [_rocket_armature(), _burst_armature()], pictures
