"""qidongye: the app's title "珀珀拼音" arriving under a rainbow ("start0",
1.75 s, once), then hopping gently letter by letter ("start1", looping)."""
from PIL import Image, ImageDraw

import art
import rig
from designs import palette

TITLE = "珀珀拼音"
CHAR_X = [-285, -95, 95, 285]
COLOURS = [(palette.RED, palette.ORANGE), (palette.ORANGE, palette.SUN),
           (palette.GRASS, palette.TEAL), (palette.SKY, palette.VIOLET)]
STARS = [(-420, -170), (430, -150), (-330, 150), (350, 170), (0, -250)]


def _rainbow():
    w, h, band = 820, 410, 34
    big = Image.new("RGBA", (w * art.SS, h * art.SS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    colours = [palette.RED, palette.ORANGE, palette.SUN, palette.GRASS, palette.SKY, palette.VIOLET]
    for i, c in enumerate(colours):
        inset = i * band * art.SS
        soft = art.shade(c, -0.35)
        draw.ellipse((inset, inset, w * art.SS - inset, (2 * h) * art.SS - inset), fill=soft + (255,))
    inset = len(colours) * band * art.SS
    draw.ellipse((inset, inset, w * art.SS - inset, 2 * h * art.SS - inset), fill=(0, 0, 0, 0))
    image = big.resize((w, h), Image.LANCZOS)
    alpha = image.getchannel("A").point(lambda v: round(v * 0.85))
    image.putalpha(alpha)
    return image


def build(stem):
    pictures = {"rainbow": _rainbow(),
                "cloud": art.part(170, 80, art.rounded(40), palette.WHITE, (225, 238, 255), line=(150, 185, 230)),
                "star": art.part(46, 46, art.star(), palette.SUN, palette.GOLD, soften=1.5)}
    for i, ch in enumerate(TITLE):
        top, bottom = COLOURS[i]
        pictures[f"char{i}"] = art.title_char(ch, 150, top, bottom, edge=art.shade(bottom, 0.55))

    a = rig.Armature("qidongye")
    a.bone("rainbow", y=-30)
    a.slot("rainbow", "rainbow", ["rainbow"])
    for side, x in (("l", -430), ("r", 430)):
        a.bone(f"cloud_{side}", x=x, y=95)
        a.slot(f"cloud_{side}", f"cloud_{side}", ["cloud"])
    for i, (x, y) in enumerate(STARS):
        a.bone(f"star{i}", x=x, y=y)
        a.slot(f"star{i}", f"star{i}", ["star"])
    for i, x in enumerate(CHAR_X):
        a.bone(f"char{i}", x=x, y=10)
        a.slot(f"char{i}", f"char{i}", [f"char{i}"])

    intro = a.animation("start0", 42)
    intro.scale("rainbow", [(0, 0.3, 0.3, "out"), (14, 1, 1)])
    intro.fade("rainbow", [(0, 0), (10, 1)])
    for side, sign in (("l", -1), ("r", 1)):
        intro.move(f"cloud_{side}", [(0, 320 * sign, 0, "out"), (16, 0, 0)])
        intro.fade(f"cloud_{side}", [(0, 0), (10, 1)])
    for i in range(len(STARS)):
        f0 = 28 + 2 * i
        intro.scale(f"star{i}", [(0, 0, 0, "step"), (f0, 0, 0, "out"), (f0 + 6, 1.3, 1.3, "inout"), (f0 + 10, 1, 1)])
    for i in range(len(TITLE)):
        f0 = 6 + 6 * i
        intro.move(f"char{i}", [(0, 0, -140, "step"), (f0, 0, -140, "out"), (f0 + 8, 0, 0)])
        intro.scale(f"char{i}", [(0, 0, 0, "step"), (f0, 0.2, 0.2, "out"), (f0 + 8, 1.2, 1.2, "inout"), (f0 + 12, 1, 1)])
        intro.fade(f"char{i}", [(0, 0, "step"), (f0, 0), (f0 + 5, 1)])

    idle = a.animation("start1", 48, play_times=0)
    for i in range(len(TITLE)):
        f0 = 12 * i
        idle.move(f"char{i}", [(0, 0, 0, "step"), (f0, 0, 0, "out"), (f0 + 6, 0, -18, "in"), (f0 + 12, 0, 0, "step"),
                              (48, 0, 0)])
        idle.scale(f"char{i}", [(0, 1, 1, "step"), (f0, 1.06, 0.94, "out"), (f0 + 6, 0.97, 1.04, "in"),
                               (f0 + 12, 1, 1, "step"), (48, 1, 1)])
    for i in range(len(STARS)):
        f0 = (i * 10) % 40
        idle.scale(f"star{i}", [(0, 1, 1, "step"), (f0, 1, 1, "inout"), (f0 + 4, 0.6, 0.6, "inout"), (f0 + 8, 1, 1, "step"),
                               (48, 1, 1)])
    idle.move("cloud_l", [(0, 0, 0, "inout"), (24, 14, 0, "inout"), (48, 0, 0)])
    idle.move("cloud_r", [(0, 0, 0, "inout"), (24, -14, 0, "inout"), (48, 0, 0)])
    return [a], pictures
