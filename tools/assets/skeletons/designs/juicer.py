"""zhazhiji: the juicer ("zhazhiji") and the sparkle over a glass of juice
("zhazhiji_tx"). The juicer rests ("start0"), opens its lid as a fruit is
tapped ("start1"), whirrs and fills ("start3", 1.5 s) or shakes the fruit
back out ("start4", 1.25 s: the wrong sound comes 0.7 s after the landing,
while it still plays)."""
import art
import rig
from designs import palette

GLASS = (200, 235, 255)


def _juicer():
    a = rig.Armature("zhazhiji")
    # The origin is the juicer's top left corner: the jar's mouth lies half
    # its width to the right and 50 below, where the fruit is dropped.
    a.bone("base", x=112, y=290)
    a.bone("jar", "base", y=-140)
    a.bone("lid", "jar", y=-110)
    a.bone("juice", "jar", y=40)
    a.bone("button", "base", y=10)
    a.slot("jar", "jar", ["jar"])
    a.slot("juice", "juice", ["juice"], alpha=0)
    a.slot("base", "base", ["base"])
    a.slot("button", "button", ["button_off", "button_on"])
    a.slot("lid", "lid", ["lid"])
    a.slot("face", "base", ["face_calm", "face_cross"], offset=(0, -8))
    rest = a.animation("start0", 12)
    rest.turn("lid", [(0, 0)])
    rest.fade("juice", [(0, 0)])
    rest.show("face", [(0, 0)])
    rest.show("button", [(0, 0)])
    opening = a.animation("start1", 12)
    opening.move("lid", [(0, 0, 0, "out"), (8, -30, -50)])
    opening.turn("lid", [(0, 0, "out"), (8, -35)])
    juicing = a.animation("start3", 36)
    juicing.move("lid", [(0, -30, -50, "inout"), (6, 0, 0)])
    juicing.turn("lid", [(0, -35, "inout"), (6, 0)])
    juicing.show("button", [(0, 1), (34, 0)])
    juicing.move("base", [(f, 3 if f % 4 else -3, 0, "linear") for f in range(6, 34, 2)] + [(0, 0, 0), (34, 0, 0)])
    juicing.fade("juice", [(0, 0, "step"), (8, 0), (30, 1)])
    juicing.scale("juice", [(0, 1, 0.2, "step"), (8, 1, 0.2, "out"), (30, 1, 1)])
    reject = a.animation("start4", 30)
    reject.move("lid", [(0, 0, 0, "out"), (6, -30, -50, "step"), (24, -30, -50, "inout"), (30, 0, 0)])
    reject.turn("lid", [(0, 0, "out"), (6, -35, "step"), (24, -35, "inout"), (30, 0)])
    reject.turn("jar", [(0, 0, "inout"), (6, -8, "inout"), (12, 8, "inout"), (18, -8, "inout"), (24, 0)])
    reject.show("face", [(0, 1), (28, 0)])
    sparkle = rig.Armature("zhazhiji_tx")
    for k, (x, y) in enumerate([(-90, -60), (80, -90), (-60, 80), (100, 50), (0, -120)]):
        sparkle.bone(f"star{k}", x=x, y=y)
        sparkle.slot(f"star{k}", f"star{k}", ["twinkle"])
    loop = sparkle.animation("start0", 24, play_times=0)
    for k in range(5):
        off = (k * 5) % 24
        keys = sorted({(0, 0.4 if off else 1.0), (off, 1.0), ((off + 12) % 24, 0.3)} | {(24, 0.4 if off else 1.0)})
        loop.scale(f"star{k}", [(f, s, s, "inout") for f, s in keys])
        loop.turn(f"star{k}", [(0, 0), (24, 90)])
    return [a, sparkle]


def build(stem):
    jar = art.part(150, 190, art.rounded(26), GLASS, (170, 215, 245), line=(90, 150, 200), sheen=0.5)
    jar.putalpha(jar.getchannel("A").point(lambda v: round(v * 0.8)))
    pictures = {
        "jar": jar,
        "juice": art.part(124, 110, art.rounded(20), palette.ORANGE, line_w=0),
        "lid": art.part(170, 36, art.rounded(16), palette.RED, line=art.shade(palette.RED, 0.45)),
        "base": art.part(220, 110, art.rounded(30), palette.TEAL, line=art.shade(palette.TEAL, 0.45)),
        "button_off": art.part(34, 34, art.ellipse(), palette.CREAM, line=palette.INK, line_w=3),
        "button_on": art.part(34, 34, art.ellipse(), palette.SUN, line=palette.INK, line_w=3),
        "twinkle": art.part(40, 40, art.star(4, 0.35), palette.SUN, line_w=3, sheen=0),
    }
    eye = art.part(14, 18, art.ellipse(), palette.INK, line_w=0, sheen=0)
    angry = art.part(20, 8, art.rounded(3), palette.INK, line_w=0, sheen=0)
    pictures["face_calm"] = art.combine((100, 30), [(eye, (30, 15)), (eye, (70, 15))])
    pictures["face_cross"] = art.combine((100, 30), [(angry, (30, 15)), (angry, (70, 15))])
    return _juicer(), pictures
