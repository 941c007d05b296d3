"""The result popup's light ("jiesu_faguang": turning rays and a breathing
glow, looping) and its star ("jiesu_xing": a gold star lands with a
sparkle ring and stays)."""
import math

import art
import rig
from designs import palette

SPARKS = 8


def _light():
    pictures = {"rays": art.rays(560, (255, 226, 120), count=14),
                "glow": art.glow(380, (255, 240, 170))}
    a = rig.Armature("jiesu_faguang")
    a.bone("rays")
    a.bone("glow")
    a.slot("rays", "rays", ["rays"])
    a.slot("glow", "glow", ["glow"])
    anim = a.animation("start0", 240, play_times=0)
    anim.turn("rays", [(0, 0), (240, 360)])
    anim.scale("glow", [(0, 1, 1, "inout"), (60, 1.12, 1.12, "inout"), (120, 1, 1, "inout"),
                        (180, 1.12, 1.12, "inout"), (240, 1, 1)])
    anim.fade("glow", [(0, 0.8, "inout"), (60, 1, "inout"), (120, 0.8, "inout"), (180, 1, "inout"), (240, 0.8)])
    return [a], pictures


def _star():
    pictures = {"star": art.part(124, 124, art.star(ratio=0.52), (255, 222, 70), (255, 160, 20),
                                 line=(205, 110, 20), line_w=6, soften=3),
                "sparkle": art.part(26, 26, art.star(points=4, ratio=0.35), (255, 255, 210), palette.SUN,
                                    line_w=2, sheen=0)}
    a = rig.Armature("jiesu_xing")
    a.bone("star")
    a.slot("star", "star", ["star"])
    for i in range(SPARKS):
        a.bone(f"spark{i}")
        a.slot(f"spark{i}", f"spark{i}", ["sparkle"], alpha=0)
    anim = a.animation("start0", 26)
    anim.scale("star", [(0, 2.6, 2.6, "in"), (8, 0.85, 0.85, "out"), (12, 1.12, 1.12, "inout"), (16, 1, 1)])
    anim.turn("star", [(0, -40, "out"), (8, 0)])
    anim.fade("star", [(0, 0), (4, 1)])
    for i in range(SPARKS):
        angle = math.radians(i * 360 / SPARKS)
        anim.move(f"spark{i}", [(0, 0, 0, "step"), (8, 0, 0, "out"),
                                (22, 110 * math.cos(angle), 110 * math.sin(angle))])
        anim.scale(f"spark{i}", [(0, 0.4, 0.4, "step"), (8, 0.4, 0.4, "out"), (16, 1.2, 1.2, "in"), (22, 0.6, 0.6)])
        anim.fade(f"spark{i}", [(0, 0, "step"), (8, 1, "step"), (14, 1), (24, 0)])
    return [a], pictures


def build(stem):
    return {"jiesu_faguang3": _light, "jiesu_xing": _star}[stem]()
