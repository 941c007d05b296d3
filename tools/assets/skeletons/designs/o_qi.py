"""o_qi: the shells game. "o_qi0" is a scallop shell lying in the sand
("start0" settles with a wiggle, "start1" its upper half swings open and
stays open); "o_qi1" a letter rising out of the sand in a puff ("start0"),
its slot "o" holding the letter picture at 0.6."""
import math

import art
import rig

SHELL = (255, 190, 200)
SHELL_LOW = (240, 130, 150)
LINE = (190, 90, 110)
LETTER_SCALE = 0.6


def _scallop(w, h):
    pts = [(w * 0.5, h)]
    for k in range(13):
        a = math.radians(180 + k * 15)
        r = 1.0 if k % 2 == 0 else 0.93
        pts.append((w * 0.5 + w * 0.5 * r * math.cos(a), h + h * r * math.sin(a)))
    return art.polygon(pts)


def _shell(pictures):
    pictures["lower"] = art.part(160, 60, art.ellipse(), SHELL_LOW, art.shade(SHELL_LOW, 0.15), line=LINE, line_w=5)
    pictures["inside"] = art.part(136, 44, art.ellipse(), (255, 235, 240), (250, 200, 215), line_w=0, sheen=0.4)
    pictures["upper"] = art.part(160, 96, _scallop(160, 96), SHELL, SHELL_LOW, line=LINE, line_w=5, soften=2)
    pictures["pearl"] = art.glow(60, (255, 255, 240))
    a = rig.Armature("o_qi0")
    a.bone("shell")
    a.bone("lower", "shell", y=-10)
    a.bone("hinge", "shell", y=-20)
    a.bone("upper", "hinge", y=-30)
    a.bone("pearl", "shell", y=-30)
    a.slot("lower", "lower", ["lower"])
    a.slot("inside", "lower", ["inside"], offset=(0, -8))
    a.slot("pearl", "pearl", ["pearl"], alpha=0)
    a.slot("upper", "upper", ["upper"])
    settle = a.animation("start0", 24)
    settle.turn("shell", [(0, -6, "inout"), (8, 5, "inout"), (16, -3, "inout"), (24, 0)])
    settle.move("shell", [(0, 0, -12, "out"), (10, 0, 0)])
    opened = a.animation("start1", 16)
    opened.move("upper", [(0, 0, 0, "out"), (10, 14, -52, "inout"), (16, 10, -46)])
    opened.turn("upper", [(0, 0, "out"), (10, -24, "inout"), (16, -20)])
    opened.scale("upper", [(0, 1, 1, "out"), (10, 0.92, 0.8, "inout"), (16, 0.94, 0.84)])
    opened.fade("pearl", [(0, 0), (8, 1)])
    return a


def _letter(pictures):
    pictures["letter"] = art.glow(8, (255, 255, 255), 0.0)
    pictures["sand"] = art.part(26, 18, art.ellipse(), (240, 210, 150), (220, 180, 120), line_w=3, sheen=0)
    pictures["shine"] = art.glow(220, (255, 250, 200))
    a = rig.Armature("o_qi1")
    a.bone("rise")
    a.bone("shine", "rise")
    a.bone("o", "rise", sx=LETTER_SCALE, sy=LETTER_SCALE)
    a.slot("shine", "shine", ["shine"], alpha=0)
    a.slot("o", "o", ["letter"])
    for k in range(6):
        a.bone(f"sand{k}", y=40)
        a.slot(f"sand{k}", f"sand{k}", ["sand"], alpha=0)
    up = a.animation("start0", 24)
    up.move("rise", [(0, 0, 70, "out"), (16, 0, -6, "inout"), (24, 0, 0)])
    up.scale("rise", [(0, 0.4, 0.4, "out"), (16, 1.08, 1.08, "inout"), (24, 1, 1)])
    up.fade("o", [(0, 0), (6, 1)])
    up.fade("shine", [(0, 0), (8, 0.9, "inout"), (24, 0.5)])
    for k in range(6):
        ang = math.radians(200 + k * 28)
        up.move(f"sand{k}", [(0, 0, 0, "out"), (14, 90 * math.cos(ang), 60 * math.sin(ang) - 20, "in"),
                             (22, 100 * math.cos(ang), 30)])
        up.fade(f"sand{k}", [(0, 1, "step"), (16, 1), (22, 0)])
    return a


def build(stem):
    pictures = {}
    return [_shell(pictures), _letter(pictures)], pictures


