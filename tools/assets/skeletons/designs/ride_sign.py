"""diao (step 5, initials and whole syllables): a station sign on a post
whose board holds the station's syllable ("py"). "start1".."start8" pop the
sign up, each with its own little swing."""
import art
import rig
from designs import kit, palette


def build(stem):
    pictures = {"board": art.part(360, 200, art.rounded(36), palette.CREAM, (255, 230, 180),
                                  line=palette.ORANGE, line_w=10),
                "post": art.part(28, 170, art.rounded(12), (170, 120, 80), line=(110, 70, 40), line_w=5),
                "star": art.part(60, 60, art.star(), palette.SUN, soften=2), kit.HOLE: kit.hole()}
    a = rig.Armature("diao")
    a.bone("sign")
    a.bone("board", "sign", y=-170)
    a.slot("post", "sign", ["post"], offset=(0, -80))
    a.slot("board", "board", ["board"])
    a.slot("py", "board", [kit.HOLE])
    for side in (-1, 1):
        a.bone(f"star{side}", "board", x=side * 170, y=-90)
        a.slot(f"star{side}", f"star{side}", ["star"])
    for n in range(1, 9):
        anim = a.animation(f"start{n}", 24)
        kit.pop(anim, "sign", 0, 14)
        swing = 6 + n % 4 * 2
        anim.turn("board", [(0, 0, "inout"), (10, -swing, "inout"), (16, swing / 2, "inout"), (24, 0)])
        for side in (-1, 1):
            anim.turn(f"star{side}", [(0, 0), (24, side * 180)])
    return [a], pictures
