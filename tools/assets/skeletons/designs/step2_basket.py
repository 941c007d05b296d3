"""a_lanzi and zhai_lanzi: a basket of five fruits, each carrying the item's
letter ("pinyin_1".."pinyin_5"). "start0" drops the basket in, "start1" tips
the fruits out: they hop up and fade away."""
import art
import rig
from designs import kit, palette

FRUIT = {"a_lanzi": ((245, 80, 70), (200, 40, 40)), "zhai_lanzi": ((225, 215, 90), (170, 175, 40))}
SPOTS = [(-84, -70), (-42, -92), (0, -100), (42, -92), (84, -70)]


def _basket():
    def paint(d, s):
        d.polygon([(10 * s, 30 * s), (250 * s, 30 * s), (222 * s, 150 * s), (38 * s, 150 * s)],
                  fill=(200, 135, 70), outline=(130, 80, 40))
        for y in range(48, 150, 22):
            d.line((20 * s, y * s, 240 * s, y * s), fill=(160, 100, 50), width=4 * s)
        for x in range(40, 230, 30):
            d.line((x * s, 34 * s, (x + (130 - x) * 0.12) * s, 148 * s), fill=(170, 110, 55), width=3 * s)
        d.rounded_rectangle((2 * s, 18 * s, 258 * s, 42 * s), 12 * s, fill=(215, 150, 80), outline=(130, 80, 40),
                            width=4 * s)
    return kit.drawn(260, 156, paint)


def build(stem):
    top, bottom = FRUIT[stem]
    pictures = {"basket": _basket(), "fruit": art.part(84, 80, art.ellipse(), top, bottom),
                "leaf": art.part(26, 16, art.ellipse(), palette.GRASS), kit.HOLE: kit.hole()}
    a = rig.Armature(stem)
    a.bone("body")
    for n, (x, y) in enumerate(SPOTS, start=1):
        a.bone(f"fruit{n}", "body", x=x, y=y)
        a.slot(f"fruit{n}", f"fruit{n}", ["fruit"])
        a.slot(f"leaf{n}", f"fruit{n}", ["leaf"], offset=(10, -44))
        a.bone(f"tag{n}", f"fruit{n}", sx=0.3, sy=0.3)
        a.slot(f"pinyin_{n}", f"tag{n}", [kit.HOLE])
    a.slot("basket", "body", ["basket"], offset=(0, 0))

    drop = a.animation("start0", 18)
    drop.move("body", [(0, 0, -600, "in"), (10, 0, 0, "out"), (13, 0, -24, "in"), (18, 0, 0)])
    drop.scale("body", [(0, 1, 1, "step"), (10, 1.12, 0.86, "out"), (14, 0.96, 1.04, "inout"), (18, 1, 1)])

    tip = a.animation("start1", 30)
    tip.turn("body", [(0, 0, "inout"), (6, -8, "inout"), (12, 8, "inout"), (18, 0)])
    for n, (x, _) in enumerate(SPOTS, start=1):
        start = 8 + 2 * n
        tip.move(f"fruit{n}", [(0, 0, 0, "step"), (start, 0, 0, "out"), (start + 10, x * 0.8, -230, "in"),
                               (30, x * 1.4, -160)])
        tip.turn(f"fruit{n}", [(0, 0, "step"), (start, 0), (30, (n - 3) * 40)])
        for slot in (f"fruit{n}", f"leaf{n}", f"pinyin_{n}"):
            tip.fade(slot, [(0, 1, "step"), (start + 10, 1), (30, 0)])
    return [a], pictures
