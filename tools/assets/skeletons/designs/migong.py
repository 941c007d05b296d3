"""migong: the pumpkin maze. "migong02" is a pumpkin ("start0" pops up,
"start1" its lid flies off and it sparkles open). "migong01" the runner, a
round little fox: "start0" drops in, "start2" waves, "start3" walks right,
"start8" walks left, "start5" climbs up (seen from behind), "start7" walks
down; "start3a" and "start8a" hop on arrival facing right and left;
"right1" leaps in big for the finale and "right2" dances (looping)."""
import math

from PIL import Image, ImageDraw

import art
import rig
from designs import palette

SS = art.SS
FUR = (255, 160, 70)
FUR_LOW = (235, 110, 40)
LINE = (160, 80, 30)
WALK = 72  # frames of one walking pass (3 s): long enough for every leg
STEP = 6


def _drawn(w, h, paint):
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def _face():
    def paint(d, s):
        for x in (18, 58):
            d.ellipse((x * s, 14 * s, (x + 16) * s, 34 * s), fill=(50, 35, 40))
            d.ellipse(((x + 4) * s, 17 * s, (x + 9) * s, 22 * s), fill=palette.WHITE)
        d.ellipse((40 * s, 34 * s, 52 * s, 43 * s), fill=(60, 40, 40))
        d.arc((30 * s, 30 * s, 62 * s, 54 * s), 30, 150, fill=palette.INK, width=3 * s)
    return _drawn(92, 60, paint)


def _pumpkin(pictures):
    pictures["pumpkin"] = art.part(130, 104, art.ellipse(), (255, 150, 40), (230, 100, 20), line=(170, 70, 20),
                                   line_w=6)
    pictures["rib"] = art.part(46, 96, art.ellipse(), (255, 170, 70), (235, 120, 30), line=(190, 90, 30),
                               line_w=4, sheen=0.2)
    pictures["lid"] = art.part(40, 34, art.rounded(10), (110, 180, 70), (70, 140, 50), line_w=4)
    pictures["sparkle"] = art.part(30, 30, art.star(points=4, ratio=0.35), (255, 255, 210), palette.SUN,
                                   line_w=2, sheen=0)
    a = rig.Armature("migong02")
    a.bone("pumpkin")
    a.bone("lid", "pumpkin", y=-58)
    a.slot("pumpkin", "pumpkin", ["pumpkin"])
    a.slot("rib", "pumpkin", ["rib"])
    a.slot("lid", "lid", ["lid"])
    for k in range(6):
        a.bone(f"spark{k}", "pumpkin")
        a.slot(f"spark{k}", f"spark{k}", ["sparkle"], alpha=0)
    pop = a.animation("start0", 14)
    pop.scale("pumpkin", [(0, 0.2, 0.2, "out"), (8, 1.12, 0.9, "inout"), (14, 1, 1)])
    opened = a.animation("start1", 24)
    opened.move("lid", [(0, 0, 0, "out"), (10, 40, -90, "in"), (24, 70, -40)])
    opened.turn("lid", [(0, 0), (24, 200)])
    opened.fade("lid", [(0, 1, "step"), (14, 1), (24, 0)])
    opened.scale("pumpkin", [(0, 1, 1, "out"), (4, 1.15, 0.85, "inout"), (10, 1, 1)])
    for k in range(6):

        ang = math.radians(k * 60 - 90)
        opened.move(f"spark{k}", [(0, 0, -20, "out"), (18, 80 * math.cos(ang), -20 + 70 * math.sin(ang))])
        opened.fade(f"spark{k}", [(0, 0, "step"), (3, 1, "step"), (14, 1), (24, 0)])
    return a


def _runner(pictures):
    pictures["body"] = art.part(84, 80, art.ellipse(), FUR, FUR_LOW, line=LINE, line_w=5)
    pictures["belly"] = art.part(50, 44, art.ellipse(), palette.CREAM, (255, 225, 180), line_w=0, sheen=0)
    pictures["head"] = art.part(110, 96, art.ellipse(), FUR, FUR_LOW, line=LINE, line_w=5)
    pictures["back"] = art.part(110, 96, art.ellipse(), FUR_LOW, art.shade(FUR_LOW, 0.15), line=LINE, line_w=5)
    pictures["ear"] = art.part(34, 50, art.polygon([(17, 0), (34, 50), (0, 50)]), FUR, FUR_LOW, line=LINE,
                               line_w=4, soften=2)
    pictures["face"] = _face()
    pictures["arm"] = art.part(22, 40, art.rounded(10), FUR, FUR_LOW, line=LINE, line_w=4, sheen=0)
    pictures["foot"] = art.part(36, 22, art.ellipse(), (120, 70, 40), (90, 50, 30), line_w=4, sheen=0)
    pictures["tail"] = art.part(60, 30, art.ellipse(), FUR, palette.CREAM, line=LINE, line_w=4)
    a = rig.Armature("migong01")
    a.bone("runner", sx=0.75, sy=0.75)
    a.bone("body", "runner", y=-50)
    a.bone("tail", "body", x=-40, y=10)
    a.bone("head", "body", y=-70)
    a.bone("ear_l", "head", x=-30, y=-44)
    a.bone("ear_r", "head", x=30, y=-44)
    a.bone("arm_l", "body", x=-40, y=-8)
    a.bone("arm_r", "body", x=40, y=-8)
    a.bone("foot_l", "runner", x=-20, y=-8)
    a.bone("foot_r", "runner", x=20, y=-8)
    a.slot("tail", "tail", ["tail"], offset=(-16, 0))
    a.slot("foot_l", "foot_l", ["foot"])
    a.slot("foot_r", "foot_r", ["foot"])
    a.slot("arm_l", "arm_l", ["arm"], offset=(0, 14))
    a.slot("arm_r", "arm_r", ["arm"], offset=(0, 14))
    a.slot("body", "body", ["body"])
    a.slot("belly", "body", ["belly"], offset=(0, 8))
    a.slot("ear_l", "ear_l", ["ear"])
    a.slot("ear_r", "ear_r", ["ear"])
    a.slot("head", "head", ["head", "back"])
    a.slot("face", "head", ["face"], offset=(0, 6))

    def walk(name, facing=1, behind=False, lean=0):
        anim = a.animation(name, WALK)
        anim.scale("runner", [(0, facing, 1)])
        anim.move("body", [(f, 0, -6 if (f // STEP) % 2 else 0, "inout") for f in range(0, WALK + 1, STEP)])
        anim.move("foot_l", [(f, 0, -10 if (f // STEP) % 2 == 0 else 0, "inout") for f in range(0, WALK + 1, STEP)])
        anim.move("foot_r", [(f, 0, 0 if (f // STEP) % 2 == 0 else -10, "inout") for f in range(0, WALK + 1, STEP)])
        anim.turn("arm_l", [(f, 30 if (f // STEP) % 2 == 0 else -30, "inout") for f in range(0, WALK + 1, STEP)])
        anim.turn("arm_r", [(f, -30 if (f // STEP) % 2 == 0 else 30, "inout") for f in range(0, WALK + 1, STEP)])
        anim.turn("body", [(0, lean)])
        if behind:
            anim.show("head", [(0, 1)])
            anim.show("face", [(0, -1)])
        return anim

    def hop(name, facing):
        anim = a.animation(name, 18)
        anim.scale("runner", [(0, facing, 1)])
        anim.move("runner", [(0, 0, 0, "out"), (6, 0, -40, "in"), (12, 0, 0, "out"), (18, 0, 0)])
        anim.turn("arm_l", [(0, 0, "out"), (6, 150, "inout"), (18, 150)])
        anim.turn("arm_r", [(0, 0, "out"), (6, -150, "inout"), (18, -150)])
        return anim

    drop = a.animation("start0", 20)
    drop.move("runner", [(0, 0, -420, "in"), (12, 0, 0, "out"), (16, 0, -14, "in"), (20, 0, 0)])
    drop.scale("body", [(0, 1, 1, "step"), (12, 1.15, 0.85, "out"), (20, 1, 1)])
    wave = a.animation("start2", 24)
    wave.turn("arm_r", [(0, -120, "inout"), (6, -160, "inout"), (12, -120, "inout"), (18, -160, "inout"), (24, -120)])
    wave.turn("head", [(0, 0, "inout"), (12, 8, "inout"), (24, 0)])
    walk("start3", 1, lean=6)
    walk("start8", -1, lean=6)
    walk("start5", 1, behind=True)
    walk("start7", 1)
    hop("start3a", 1)
    hop("start8a", -1)
    leap = a.animation("right1", 24)
    leap.move("runner", [(0, 0, 200, "out"), (10, 0, -120, "in"), (20, 0, 0, "out"), (24, 0, 0)])
    leap.turn("runner", [(0, 0, "inout"), (20, 360)])
    leap.scale("runner", [(0, 0.3, 0.3, "out"), (20, 1, 1)])
    dance = a.animation("right2", 24, play_times=0)
    dance.move("runner", [(0, 0, 0, "out"), (6, 0, -30, "in"), (12, 0, 0, "out"), (18, 0, -30, "in"), (24, 0, 0)])
    dance.turn("body", [(0, -10, "inout"), (12, 10, "inout"), (24, -10)])
    dance.turn("arm_l", [(0, 140, "inout"), (6, 170, "inout"), (12, 140, "inout"), (18, 170, "inout"), (24, 140)])
    dance.turn("arm_r", [(0, -140, "inout"), (6, -170, "inout"), (12, -140, "inout"), (18, -170, "inout"), (24, -140)])
    return a


def build(stem):
    pictures = {}
    return [_pumpkin(pictures), _runner(pictures)], pictures
