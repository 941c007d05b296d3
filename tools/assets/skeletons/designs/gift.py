"""gift: a gift box ("gift") and the end of the gift game ("gift_1"). The
box waits closed ("start0"), springs its lid open with a star inside
("start1") or shakes shut ("start1b"); the end animation ("start0") is a
shower of stars and ribbons from the open box."""
import math

import art
import rig
from designs import palette


def _box_armature():
    a = rig.Armature("gift")
    a.bone("box", y=30)
    a.bone("lid", "box", y=-80)
    a.bone("prize", "box", y=-60)
    a.slot("prize", "prize", ["prize"], alpha=0)
    a.slot("box", "box", ["box"])
    a.slot("lid", "lid", ["lid"])
    closed = a.animation("start0", 12)
    closed.scale("box", [(0, 1, 1)])
    opening = a.animation("start1", 24)
    opening.move("lid", [(0, 0, 0, "out"), (8, 40, -110)])
    opening.turn("lid", [(0, 0, "out"), (8, 40)])
    opening.fade("prize", [(0, 0), (6, 1)])
    opening.move("prize", [(0, 0, 0, "out"), (14, 0, -90)])
    opening.scale("prize", [(0, 0.3, 0.3, "out"), (14, 1.2, 1.2, "inout"), (24, 1, 1)])
    wrong = a.animation("start1b", 18)
    wrong.move("lid", [(0, 0, 0, "out"), (3, 0, -16, "in"), (6, 0, 0)])
    wrong.turn("box", [(0, 0, "inout"), (4, -8, "inout"), (8, 8, "inout"), (12, -5, "inout"), (18, 0)])
    return a


def _end_armature():
    a = rig.Armature("gift_1")
    a.bone("flash")
    a.slot("flash", "flash", ["flash"], alpha=0)
    for k in range(10):
        a.bone(f"bit{k}")
        a.slot(f"bit{k}", f"bit{k}", [f"bit{k % 5}"], alpha=0)
    end = a.animation("start0", 48)
    end.fade("flash", [(0, 0), (4, 1), (24, 0)])
    end.scale("flash", [(0, 0.3, 0.3, "out"), (16, 1.6, 1.6)])
    for k in range(10):
        ang = math.radians(-90 + (k - 4.5) * 16)
        d = 260 + 30 * (k % 3)
        end.move(f"bit{k}", [(0, 0, 0, "out"), (22, d * math.cos(ang), d * math.sin(ang), "in"),
                             (48, d * math.cos(ang) * 1.2, d * math.sin(ang) + 260)])
        end.turn(f"bit{k}", [(0, 0), (48, 360 if k % 2 else -360)])
        end.fade(f"bit{k}", [(0, 0), (2, 1, "step"), (36, 1), (48, 0)])
    return a


def build(stem):
    box = art.part(170, 130, art.rounded(16), palette.PINK, line=art.shade(palette.PINK, 0.45))
    ribbon = art.part(30, 130, art.rounded(4), palette.SUN, line=art.shade(palette.SUN, 0.4), line_w=3, sheen=0)
    lid = art.part(196, 44, art.rounded(14), palette.VIOLET, line=art.shade(palette.VIOLET, 0.45))
    bow = art.part(70, 36, art.polygon([(0, 0), (35, 18), (70, 0), (70, 36), (35, 18), (0, 36)]), palette.SUN,
                   line=art.shade(palette.SUN, 0.4), line_w=3)
    pictures = {
        "box": art.combine((190, 150), [(box, (95, 75)), (ribbon, (95, 75))]),
        "lid": art.combine((216, 110), [(lid, (108, 80)), (bow, (108, 36))]),
        "prize": art.part(90, 90, art.star(), palette.GOLD, soften=2),
        "flash": art.glow(300, (255, 240, 170)),
    }
    for i, c in enumerate([palette.SUN, palette.PINK, palette.SKY, palette.GRASS, palette.VIOLET]):
        pictures[f"bit{i}"] = art.part(40, 40, art.star(), c, line_w=3, sheen=0) if i % 2 else \
            art.part(16, 34, art.rounded(5), c, line_w=3, sheen=0)
    return [_box_armature(), _end_armature()], pictures
