"""popolo: the mascot, a round sunny ball with a sprout. "start0" idle
(breathes, sways, blinks), "start1" a waddling walk, "start2" the cheer
(jumps with raised arms, looping), "start3" a tumble off the bridge."""
from PIL import Image, ImageDraw

import art
import rig
from designs import palette

BODY = (255, 196, 64)
BODY_LOW = (255, 150, 40)
LINE = (176, 92, 30)
SS = art.SS


def _drawn(w, h, paint):
    """A small picture painted at SS scale with ImageDraw."""
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def _eye_open():
    def paint(d, s):
        d.ellipse((2 * s, 2 * s, 36 * s, 46 * s), fill=palette.WHITE, outline=palette.INK, width=3 * s)
        d.ellipse((10 * s, 12 * s, 32 * s, 40 * s), fill=(60, 40, 50))
        d.ellipse((14 * s, 15 * s, 23 * s, 25 * s), fill=palette.WHITE)
        d.ellipse((25 * s, 30 * s, 29 * s, 34 * s), fill=palette.WHITE)
    return _drawn(38, 48, paint)


def _eye_arc(happy):
    def paint(d, s):
        box = (4 * s, (10 if happy else -10) * s, 34 * s, (46 if happy else 30) * s)
        start, end = (200, 340) if happy else (20, 160)
        d.arc(box, start, end, fill=palette.INK, width=5 * s)
    return _drawn(38, 48, paint)


def _mouth(open_):
    def paint(d, s):
        if open_:
            d.chord((6 * s, -10 * s, 46 * s, 30 * s), 0, 180, fill=(190, 50, 60), outline=palette.INK, width=3 * s)
            d.ellipse((17 * s, 14 * s, 35 * s, 28 * s), fill=(255, 130, 140))
        else:
            d.arc((8 * s, -14 * s, 44 * s, 20 * s), 20, 160, fill=palette.INK, width=4 * s)
    return _drawn(52, 32, paint)


def _sprout():
    def paint(d, s):
        d.line((26 * s, 44 * s, 26 * s, 18 * s), fill=(60, 140, 50), width=5 * s)
        for box in ((2 * s, 4 * s, 28 * s, 24 * s), (24 * s, 0, 52 * s, 20 * s)):
            d.ellipse(box, fill=palette.GRASS, outline=(50, 130, 45), width=3 * s)
    return _drawn(54, 46, paint)


def _cheek():
    image = art.glow(40, palette.PINK, 0.9)
    return image.resize((40, 24), Image.LANCZOS)


def build(stem):
    pictures = {
        "body": art.part(184, 170, art.ellipse(), BODY, BODY_LOW, line=LINE, line_w=6),
        "belly": art.part(112, 84, art.ellipse(), palette.CREAM, (255, 225, 160), line_w=0, sheen=0),
        "arm": art.part(56, 32, art.ellipse(), BODY, BODY_LOW, line=LINE, line_w=5, sheen=0.2),
        "foot": art.part(60, 32, art.ellipse(), palette.ORANGE, (235, 120, 30), line=LINE, line_w=5, sheen=0.2),
        "eye_open": _eye_open(), "eye_closed": _eye_arc(False), "eye_happy": _eye_arc(True),
        "mouth_smile": _mouth(False), "mouth_open": _mouth(True),
        "cheek": _cheek(), "sprout": _sprout(),
    }
    a = rig.Armature("popolo")
    a.bone("body", y=-100)
    a.bone("sprout", "body", y=-82)
    a.bone("arm_l", "body", x=-82, y=10)
    a.bone("arm_r", "body", x=82, y=10)
    a.bone("foot_l", x=-42, y=-12)
    a.bone("foot_r", x=42, y=-12)
    a.bone("face", "body", y=-6)
    for side, x in (("l", -1), ("r", 1)):
        a.bone(f"eye_{side}", "face", x=34 * x, y=-16)
        a.bone(f"cheek_{side}", "face", x=60 * x, y=18)
    a.bone("mouth", "face", y=24)

    a.slot("sprout", "sprout", ["sprout"], offset=(0, -18))
    a.slot("foot_l", "foot_l", ["foot"])
    a.slot("foot_r", "foot_r", ["foot"])
    a.slot("body", "body", ["body"])
    a.slot("belly", "face", ["belly"], offset=(0, 40))
    a.slot("arm_l", "arm_l", ["arm"], offset=(-22, 0))
    a.slot("arm_r", "arm_r", ["arm"], offset=(22, 0))
    for side in "lr":
        a.slot(f"cheek_{side}", f"cheek_{side}", ["cheek"])
        a.slot(f"eye_{side}", f"eye_{side}", ["eye_open", "eye_closed", "eye_happy"])
    a.slot("mouth", "mouth", ["mouth_smile", "mouth_open"])

    idle = a.animation("start0", 48, play_times=0)
    idle.scale("body", [(0, 1, 1, "inout"), (24, 1.04, 0.96, "inout"), (48, 1, 1)])
    idle.move("body", [(0, 0, 0, "inout"), (24, 0, 4, "inout"), (48, 0, 0)])
    idle.turn("arm_l", [(0, 0, "inout"), (24, -10, "inout"), (48, 0)])
    idle.turn("arm_r", [(0, 0, "inout"), (24, 10, "inout"), (48, 0)])
    idle.turn("sprout", [(0, -8, "inout"), (24, 8, "inout"), (48, -8)])
    for side in "lr":
        idle.show(f"eye_{side}", [(0, 0), (38, 1), (42, 0)])

    walk = a.animation("start1", 48)
    body_tilt, bob, feet_l, feet_r, arms_l, arms_r = [], [], [], [], [], []
    for step in range(5):
        f = step * 12
        sign = 1 if step % 2 == 0 else -1
        body_tilt.append((f, 6 * sign, "inout"))
        arms_l.append((f, 25 * sign, "inout"))
        arms_r.append((f, 25 * sign, "inout"))
        if step < 4:
            bob += [(f, 0, 0, "out"), (f + 6, 0, -12, "in")]
            lifted, planted = (feet_l, feet_r) if step % 2 == 0 else (feet_r, feet_l)
            lifted += [(f, 0, 0, "out"), (f + 6, 0, -16, "in")]
            planted += [(f, 0, 0, "step")]
    bob.append((48, 0, 0))
    walk.turn("body", [k if k[0] < 48 else (48, 0) for k in body_tilt])
    walk.move("body", bob)
    walk.move("foot_l", sorted(set(feet_l)) + [(48, 0, 0)])
    walk.move("foot_r", sorted(set(feet_r)) + [(48, 0, 0)])
    walk.turn("arm_l", [k if k[0] < 48 else (48, 0) for k in arms_l])
    walk.turn("arm_r", [k if k[0] < 48 else (48, 0) for k in arms_r])

    cheer = a.animation("start2", 24, play_times=0)
    cheer.move("root", [(0, 0, 0, "out"), (9, 0, -80, "in"), (18, 0, 0, "step"), (24, 0, 0)])
    cheer.scale("body", [(0, 1.08, 0.92, "out"), (5, 0.94, 1.07, "inout"), (14, 1, 1, "out"),
                         (18, 1.12, 0.88, "inout"), (24, 1.08, 0.92)])
    cheer.turn("arm_l", [(0, 45, "inout"), (6, 72, "inout"), (12, 45, "inout"), (18, 72, "inout"), (24, 45)])
    cheer.turn("arm_r", [(0, -45, "inout"), (6, -72, "inout"), (12, -45, "inout"), (18, -72, "inout"), (24, -45)])
    cheer.turn("sprout", [(0, 0, "inout"), (9, -14, "inout"), (18, 10, "inout"), (24, 0)])
    cheer.move("foot_l", [(0, 0, 0, "out"), (9, -6, 6, "in"), (18, 0, 0)])
    cheer.move("foot_r", [(0, 0, 0, "out"), (9, 6, 6, "in"), (18, 0, 0)])
    for side in "lr":
        cheer.show(f"eye_{side}", [(0, 2)])
    cheer.show("mouth", [(0, 1)])

    fall = a.animation("start3", 36)
    fall.move("root", [(0, 0, 0, "out"), (8, 10, -30, "in"), (36, 30, 300)])
    fall.turn("root", [(0, 0, "in"), (36, -30)])
    fall.scale("root", [(0, 1, 1, "step"), (14, 1, 1, "in"), (36, 0.6, 0.6)])
    fall.turn("arm_l", [(0, 20, "inout"), (6, 70, "inout"), (12, 20, "inout"), (18, 70, "inout"), (36, 50)])
    fall.turn("arm_r", [(0, -20, "inout"), (6, -70, "inout"), (12, -20, "inout"), (18, -70, "inout"), (36, -50)])
    for side in "lr":
        fall.show(f"eye_{side}", [(0, 1)])
    fall.show("mouth", [(0, 1)])
    return [a], pictures
