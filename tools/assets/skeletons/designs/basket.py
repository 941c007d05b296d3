"""a_qi and zhai_qi: the picking games' basket. "empty" shows it empty;
"num1a" ... "num5a" let fruit n drop in on top of the n - 1 already there.
Slots "pinyin_1" ... "pinyin_5" hold the letter on each fruit."""
import art
import rig
from designs import fruit

RIMS = {"a_qi": ((196, 134, 70), (150, 92, 44)), "zhai_qi": ((120, 170, 220), (70, 120, 180))}
# Fruit places (file space, y down) above the basket's origin at its foot.
PLACES = [(-62, -142), (0, -148), (62, -142), (-32, -192), (32, -192)]
LETTER_SCALE = 0.28
DROP = 14


def build(stem):
    top, bottom = RIMS[stem]
    kind = "apple" if stem == "a_qi" else "pear"
    pictures = {
        "fruit": fruit.apple(76) if kind == "apple" else fruit.pear(66),
        "blank": fruit.blank(),
        "back": art.part(250, 70, art.ellipse(), art.shade(bottom, 0.35), art.shade(bottom, 0.5), line_w=4, sheen=0),
        "front": art.part(270, 120, art.rounded(40), top, bottom, line_w=6, sheen=0.25),
        "band": art.part(280, 26, art.rounded(12), art.shade(top, -0.25), top, line_w=4, sheen=0.2),
    }
    a = rig.Armature(stem)
    a.bone("basket")
    a.bone("back", "basket", y=-112)
    a.bone("front", "basket", y=-62)
    a.bone("band", "basket", y=-112)
    for n, (x, y) in enumerate(PLACES, start=1):
        a.bone(f"fruit_{n}", "basket", x=x, y=y)
        a.bone(f"pinyin_{n}", f"fruit_{n}", y=2, sx=LETTER_SCALE, sy=LETTER_SCALE)
    a.slot("back", "back", ["back"])
    for n in (4, 5, 1, 2, 3):
        a.slot(f"fruit_{n}", f"fruit_{n}", ["fruit"], index=-1)
        a.slot(f"pinyin_{n}", f"pinyin_{n}", ["blank"], index=-1)
    a.slot("front", "front", ["front"])
    a.slot("band", "band", ["band"])

    empty = a.animation("empty", 12)
    empty.scale("basket", [(0, 1, 1)])
    for n in range(1, 6):
        anim = a.animation(f"num{n}a", DROP + 10)
        for k in range(1, n + 1):
            anim.show(f"fruit_{k}", [(0, 0)])
            anim.show(f"pinyin_{k}", [(0, 0)])
        anim.move(f"fruit_{n}", [(0, 0, -150, "in"), (DROP - 4, 0, 0, "out"), (DROP, 0, -10, "in"), (DROP + 4, 0, 0)])
        anim.scale(f"fruit_{n}", [(0, 1, 1, "step"), (DROP - 4, 1.15, 0.85, "out"), (DROP, 1, 1)])
        anim.scale("basket", [(0, 1, 1, "step"), (DROP - 4, 1, 1, "out"), (DROP, 1.06, 0.94, "inout"),
                              (DROP + 6, 0.98, 1.02, "inout"), (DROP + 10, 1, 1)])
    return [a], pictures
