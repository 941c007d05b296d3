"""The step-5 vehicles: a_du (a roller-coaster car), o_du (a small car) and
du_huaxue (a skier). Every station is at the display's origin: a ride
"start" + n leaves to the right and comes back from the left ("start1" from
off screen), "start" + n + "a" settles at the station, "start" + n + "b"
winds up to leave."""
from PIL import ImageDraw  # noqa: F401  (pictures are painted through kit.drawn)

import art
import rig
from designs import kit, palette

RIDE = 40
FAR = 900


def _face():
    def paint(d, s):
        d.ellipse((2 * s, 2 * s, 70 * s, 70 * s), fill=(255, 214, 170), outline=(170, 110, 70), width=4 * s)
        for x in (22, 46):
            d.ellipse(((x - 5) * s, 28 * s, (x + 5) * s, 40 * s), fill=palette.INK)
        d.arc((22 * s, 34 * s, 50 * s, 56 * s), 20, 160, fill=palette.INK, width=4 * s)
    return kit.drawn(72, 72, paint)


def _wheel():
    def paint(d, s):
        d.ellipse((2 * s, 2 * s, 50 * s, 50 * s), fill=(60, 60, 70), outline=(30, 30, 35), width=4 * s)
        d.ellipse((16 * s, 16 * s, 36 * s, 36 * s), fill=(200, 200, 210))
        d.line((26 * s, 6 * s, 26 * s, 46 * s), fill=(120, 120, 130), width=3 * s)
    return kit.drawn(52, 52, paint)


def _parts(stem):
    face = _face()
    if stem == "a_du":
        return {"body": art.part(240, 110, art.rounded(30), palette.RED), "face": face, "wheel": _wheel(),
                "bar": art.part(200, 16, art.rounded(8), palette.SUN, line_w=3)}
    if stem == "o_du":
        return {"body": art.part(250, 100, art.rounded(36), palette.SUN), "face": face, "wheel": _wheel(),
                "bar": art.part(150, 70, art.rounded(24), (200, 235, 255), line=palette.SKY)}
    return {"body": art.part(90, 130, art.rounded(40), palette.SKY), "face": face,
            "wheel": art.part(260, 18, art.rounded(9), palette.ORANGE, line_w=4),
            "bar": art.part(150, 26, art.rounded(13), palette.PINK, line_w=4)}


def _rig(stem):
    a = rig.Armature(stem)
    a.bone("ride")
    a.bone("body", "ride", y=-80)
    if stem == "du_huaxue":
        a.bones[-1]["transform"] = {"y": -60}
        a.slot("skis", "ride", ["wheel"], offset=(0, -10))
        a.slot("body", "body", ["body"])
        a.bone("head", "body", y=-80)
        a.slot("head", "head", ["face"])
        a.slot("scarf", "head", ["bar"], offset=(20, 40))
        return a, []
    wheels = []
    for k, x in enumerate((-80, 80)):
        a.bone(f"wheel{k}", "ride", x=x, y=-26)
        a.slot(f"wheel{k}", f"wheel{k}", ["wheel"])
        wheels.append(f"wheel{k}")
    a.bone("head", "body", x=10, y=-70)
    if stem == "o_du":
        a.slot("window", "body", ["bar"], offset=(10, -56))
        a.slot("head", "head", ["face"])
        a.slot("body", "body", ["body"])
    else:
        a.slot("head", "head", ["face"])
        a.slot("body", "body", ["body"])
        a.slot("bar", "body", ["bar"], offset=(0, -52))
    return a, wheels


def _spin(anim, wheels, frames, turns):
    for w in wheels:
        anim.turn(w, [(0, 0), (frames, 360 * turns)])


def build(stem):
    a, wheels = _rig(stem)
    for n in range(1, 5):
        ride = a.animation(f"start{n}", RIDE)
        if n == 1:
            ride.move("ride", [(0, -FAR, 0, "out"), (RIDE, 0, 0)])
        else:
            half = RIDE // 2
            ride.move("ride", [(0, 0, 0, "in"), (half, FAR, -40, "step"), (half + 1, -FAR, -40, "out"),
                               (RIDE, 0, 0)])
        ride.turn("body", [(0, 0, "inout"), (RIDE // 2, -6, "inout"), (RIDE, 0)])
        _spin(ride, wheels, RIDE, 4)
        arrive = a.animation(f"start{n}a", 18)
        arrive.scale("body", [(0, 1, 1, "out"), (6, 1.08, 0.9, "inout"), (12, 0.96, 1.05, "inout"), (18, 1, 1)])
        arrive.move("head", [(0, 0, 0, "out"), (6, 0, 8, "inout"), (12, 0, -10, "inout"), (18, 0, 0)])
        if n < 4:
            leave = a.animation(f"start{n}b", 16)
            leave.move("ride", [(0, 0, 0, "inout"), (8, -24, 0, "inout"), (16, 0, 0)])
            leave.turn("body", [(0, 0, "inout"), (8, -5, "inout"), (16, 0)])
            _spin(leave, wheels, 16, -0.5)
    return [a], _parts(stem) | {}
