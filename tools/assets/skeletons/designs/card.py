"""ka: the pinyin card of the rewards. "ka1" (home screen) rises from the
middle with a halo, spinning in ("start0"), then floats ("start1", looping);
its slot "pinyin" takes the item's letter picture. "ka2" (card collection)
flips in over its cell ("start0") and shines ("start1"); its slots
"pinyin1" (letter), "pinyin2" (card icon) and "pinyin3" (letter again, on
the shine) take the item's pictures."""
import art
import rig
from designs import palette

CARD_W, CARD_H = 200, 260


def _card():
    face = art.part(CARD_W, CARD_H, art.rounded(26), palette.CREAM, (255, 222, 160), line=palette.ORANGE, line_w=8)
    return face


def build(stem):
    pictures = {
        "card": _card(),
        "halo": art.rays(420, palette.SUN),
        "glow": art.glow(300, (255, 236, 150)),
        "spark": art.part(28, 28, art.star(), palette.SUN, soften=1.5),
        "letter": art.part(80, 80, art.rounded(20), palette.SKY, line_w=0, sheen=0),
    }

    one = rig.Armature("ka1")
    one.bone("halo")
    one.slot("halo", "halo", ["halo"], alpha=0)
    one.bone("card")
    one.slot("card", "card", ["card"])
    one.bone("pinyin", "card", y=-20)
    one.slot("pinyin", "pinyin", ["letter"])
    rise = one.animation("start0", 24)
    rise.scale("card", [(0, 0.1, 0.1, "out"), (14, 1.15, 1.15, "inout"), (24, 1, 1)])
    rise.turn("card", [(0, -200, "out"), (14, 10, "inout"), (24, 0)])
    rise.fade("halo", [(0, 0), (14, 1)])
    rise.scale("halo", [(0, 0.3, 0.3, "out"), (24, 1, 1)])
    float_ = one.animation("start1", 48, play_times=0)
    float_.move("card", [(0, 0, 0, "inout"), (24, 0, -14, "inout"), (48, 0, 0)])
    float_.turn("halo", [(0, 0), (48, 30)])
    float_.fade("halo", [(0, 1)])

    two = rig.Armature("ka2")
    two.bone("glow")
    two.slot("glow", "glow", ["glow"], alpha=0)
    two.bone("card")
    two.slot("card", "card", ["card"])
    two.bone("pinyin2", "card", y=-40)
    two.slot("pinyin2", "pinyin2", ["letter"])
    two.bone("pinyin1", "card", y=70)
    two.slot("pinyin1", "pinyin1", ["letter"])
    two.bone("pinyin3", y=-150)
    two.slot("pinyin3", "pinyin3", ["letter"], alpha=0)
    for n in range(4):
        two.bone(f"spark{n}", x=(-1) ** n * (90 + 10 * n), y=-120 + 70 * n)
        two.slot(f"spark{n}", f"spark{n}", ["spark"], alpha=0)
    flip = two.animation("start0", 24)
    flip.scale("card", [(0, 0.05, 1.1, "out"), (12, 1.15, 1.15, "inout"), (24, 1, 1)])
    flip.fade("glow", [(0, 0), (12, 1)])
    shine = two.animation("start1", 36)
    shine.fade("glow", [(0, 1), (30, 0)])
    shine.scale("glow", [(0, 1, 1, "out"), (30, 1.4, 1.4)])
    shine.fade("pinyin3", [(0, 0), (8, 1), (28, 0)])
    shine.move("pinyin3", [(0, 0, 0, "out"), (28, 0, -60)])
    for n in range(4):
        start = 3 * n
        shine.fade(f"spark{n}", [(0, 0, "step"), (start, 0), (start + 6, 1), (start + 20, 0)])
        shine.scale(f"spark{n}", [(0, 0.4, 0.4, "step"), (start, 0.4, 0.4, "out"), (start + 12, 1.3, 1.3)])
    return [one, two], pictures
