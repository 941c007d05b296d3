"""balloon: a balloon of the shooting board ("balloon_a") and the toy gun
("qiang"). A balloon's look "start" + (tone - 1) shows the colour of that
tone and sways once; "start" + (tone - 1) + "a" bursts it into shreds. The
gun pops up ("start1"), recoils with a puff ("start0") and shakes its head
after a miss ("start2")."""
import math

import art
import rig
from designs import palette

COLOURS = [palette.RED, palette.SKY, palette.GRASS, palette.VIOLET]


def _balloon(colour):
    body = art.part(150, 172, art.ellipse(), art.shade(colour, -0.25), colour, line=art.shade(colour, 0.45))
    knot = art.part(26, 18, art.polygon([(0, 18), (13, 0), (26, 18)]), colour, line=art.shade(colour, 0.45),
                    line_w=3, sheen=0)
    return art.combine((170, 210), [(body, (85, 93)), (knot, (85, 194))])


def _balloon_armature():
    a = rig.Armature("balloon_a")
    a.bone("string", y=100)
    a.bone("body")
    a.slot("string", "string", ["string"], offset=(0, 40))
    a.slot("body", "body", [f"balloon{i}" for i in range(4)])
    for k in range(6):
        a.bone(f"shred{k}")
        a.slot(f"shred{k}", f"shred{k}", [f"shred{i}" for i in range(4)], index=-1)
    for t in range(4):
        look = a.animation(f"start{t}", 24)
        look.show("body", [(0, t)])
        look.turn("body", [(0, 0, "inout"), (8, 4, "inout"), (16, -4, "inout"), (24, 0)])
        look.move("body", [(0, 0, 0, "inout"), (12, 0, -6, "inout"), (24, 0, 0)])
        burst = a.animation(f"start{t}a", 12)
        burst.show("body", [(0, t), (3, -1)])
        burst.show("string", [(0, 0), (3, -1)])
        burst.scale("body", [(0, 1, 1, "out"), (3, 1.2, 1.2)])
        for k in range(6):
            angle = math.radians(k * 60 + 20)
            burst.show(f"shred{k}", [(0, -1), (2, t)])
            burst.move(f"shred{k}", [(0, 0, 0, "out"), (12, 120 * math.cos(angle), 120 * math.sin(angle))])
            burst.turn(f"shred{k}", [(0, 0), (12, 200 if k % 2 else -200)])
            burst.fade(f"shred{k}", [(0, 1, "step"), (6, 1), (12, 0)])
    return a


def _gun_armature():
    a = rig.Armature("qiang")
    a.bone("gun")
    a.bone("puff", "gun", y=-110)
    a.slot("gun", "gun", ["gun"])
    a.slot("puff", "puff", ["puff"], alpha=0)
    a.slot("face", "gun", ["eyes"], offset=(0, 36))
    pop = a.animation("start1", 12)
    pop.scale("gun", [(0, 0.2, 0.2, "out"), (8, 1.15, 1.15, "inout"), (12, 1, 1)])
    shot = a.animation("start0", 8)
    shot.move("gun", [(0, 0, 0, "out"), (2, 0, 18, "inout"), (8, 0, 0)])
    shot.scale("puff", [(0, 0.4, 0.4, "out"), (8, 1.4, 1.4)])
    shot.fade("puff", [(0, 1), (8, 0)])
    miss = a.animation("start2", 14)
    miss.turn("gun", [(0, 0, "inout"), (3, -10, "inout"), (7, 10, "inout"), (11, -6, "inout"), (14, 0)])
    return a


def build(stem):
    pictures = {f"balloon{i}": _balloon(c) for i, c in enumerate(COLOURS)}
    pictures.update({f"shred{i}": art.part(28, 20, art.rounded(6), c, line_w=3, sheen=0)
                     for i, c in enumerate(COLOURS)})
    pictures["string"] = art.part(4, 80, art.rounded(2), palette.INK, line_w=0, sheen=0)
    barrel = art.part(44, 90, art.rounded(14), palette.ORANGE, line=art.shade(palette.ORANGE, 0.45))
    base = art.part(120, 70, art.rounded(30), palette.SUN, line=art.shade(palette.SUN, 0.45))
    pictures["gun"] = art.combine((140, 190), [(barrel, (70, 60)), (base, (70, 145))])
    pictures["eyes"] = art.combine((70, 24), [(art.part(14, 14, art.ellipse(), palette.INK, line_w=0, sheen=0),
                                                (x, 12)) for x in (22, 48)])
    pictures["puff"] = art.glow(120, palette.WHITE, 0.9)
    return [_balloon_armature(), _gun_armature()], pictures
