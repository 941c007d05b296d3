"""maikefeng: a microphone that pulses with sound waves on both sides,
looping ("start0")."""
from PIL import Image, ImageDraw

import art
import rig
from designs import palette


def _microphone():
    head = art.part(72, 96, art.rounded(36), (255, 120, 150), (235, 70, 110), line=(170, 40, 80), line_w=5)
    grille = Image.new("RGBA", head.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(grille)
    for y in (34, 50, 66):
        d.line((22, y, head.width - 22, y), fill=(255, 215, 225, 200), width=4)
    head = Image.alpha_composite(head, grille)
    handle = art.part(22, 50, art.rounded(10), (200, 205, 220), (150, 155, 175), line=(95, 100, 120), line_w=4)
    foot = art.part(64, 14, art.rounded(7), (200, 205, 220), (150, 155, 175), line=(95, 100, 120), line_w=4)
    big = Image.new("RGBA", (140 * art.SS, 210 * art.SS), (0, 0, 0, 0))
    ImageDraw.Draw(big).arc((14 * art.SS, 22 * art.SS, 126 * art.SS, 126 * art.SS), 5, 175,
                            fill=(95, 100, 120), width=8 * art.SS)
    cup = big.resize((140, 210), Image.LANCZOS)
    return art.combine((140, 210), [(cup, (70, 105)), (handle, (70, 152)), (foot, (70, 190)), (head, (70, 64))])


def build(stem):
    pictures = {"mic": _microphone(), "wave": art.arc(30, 80, palette.SKY, line_w=8)}
    a = rig.Armature("maikefeng")
    a.bone("mic")
    a.slot("mic", "mic", ["mic"])
    waves = []
    for side, sign in (("l", -1), ("r", 1)):
        for n in (1, 2):
            name = f"wave_{side}{n}"
            a.bone(name, x=sign * (70 + 22 * n), y=-40, sx=sign)
            a.slot(name, name, ["wave"], alpha=0)
            waves.append((name, sign, n))
    anim = a.animation("start0", 36, play_times=0)
    anim.scale("mic", [(0, 1, 1, "inout"), (9, 1.06, 1.06, "inout"), (18, 1, 1, "inout"),
                       (27, 1.06, 1.06, "inout"), (36, 1, 1)])
    for name, sign, n in waves:
        f0 = 0 if n == 1 else 12
        anim.move(name, [(0, 0, 0, "step"), (f0, 0, 0, "out"), (f0 + 24, 16 * sign, 0, "step"), (36, 0, 0)])
        anim.fade(name, [(0, 0, "step"), (f0, 0), (f0 + 8, 1), (f0 + 24, 0, "step"), (36, 0)])
    return [a], pictures
