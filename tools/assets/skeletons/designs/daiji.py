"""daiji: a round sky-blue drop that bobs and squashes while it waits, with
three dots below that swell one after another, looping."""
import art
import rig
from designs import palette

LOOP = 60
DOTS = 3


def _bob():
    return [(0, 0, 0), (15, 0, -18), (30, 0, 0), (45, 0, -18), (60, 0, 0)]


def _squash():
    return [(0, 1.08, 0.92), (15, 0.97, 1.04), (30, 1.08, 0.92), (45, 0.97, 1.04), (60, 1.08, 0.92)]


def _swell(peak):
    keys = {0: 1.0, LOOP: 1.0, peak: 1.5, max(0, peak - 10): 1.0, min(LOOP, peak + 10): 1.0}
    return [(t, s, s) for t, s in sorted(keys.items())]


def build(stem):
    pictures = {
        "body": art.part(120, 110, art.ellipse(), palette.SKY),
        "eye": art.part(26, 30, art.ellipse(), palette.WHITE, line=palette.INK, line_w=3, sheen=0),
        "pupil": art.part(12, 14, art.ellipse(), palette.INK, line_w=0, sheen=0),
        "cheek": art.part(20, 12, art.ellipse(), palette.PINK, line_w=0, sheen=0),
    }
    for i in range(DOTS):
        pictures[f"dot{i}"] = art.part(18, 18, art.ellipse(), palette.RAINBOW[i * 2 + 1], line_w=3)
    a = rig.Armature("daiji")
    a.bone("body", y=-10)
    a.slot("body", "body", ["body"])
    for side, x in (("l", -24), ("r", 24)):
        a.bone(f"eye_{side}", "body", x=x, y=-8)
        a.slot(f"eye_{side}", f"eye_{side}", ["eye"])
        a.bone(f"pupil_{side}", f"eye_{side}", x=2, y=3)
        a.slot(f"pupil_{side}", f"pupil_{side}", ["pupil"])
        a.bone(f"cheek_{side}", "body", x=x * 1.6, y=18)
        a.slot(f"cheek_{side}", f"cheek_{side}", ["cheek"])
    for i in range(DOTS):
        a.bone(f"dot{i}", x=(i - 1) * 34, y=78)
        a.slot(f"dot{i}", f"dot{i}", [f"dot{i}"])
    wait = a.animation("start0", LOOP, play_times=0)
    wait.move("body", _bob())
    wait.scale("body", _squash())
    for i in range(DOTS):
        wait.scale(f"dot{i}", _swell(10 + i * 15))
    return [a], pictures
