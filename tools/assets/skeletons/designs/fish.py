"""fish: the fisher ("fish", a bear on the bank holding up a sign in its
slot "py") and a fish of the pond ("fish1"). The fisher idles ("start0",
looping), pulls the line in ("right0"), shows the catch ("right1") and
stumbles after a wrong catch ("wrong0"). A fish swims in one of four looks
("start1" to "start4"), facing left."""
import art
import rig
from designs import palette

FUR = (190, 130, 80)
FISH = [palette.ORANGE, palette.SKY, palette.PINK, palette.TEAL]


def _fisher():
    a = rig.Armature("fish")
    a.bone("body", y=-90)
    a.bone("head", "body", y=-120)
    a.bone("arm", "body", x=60, y=-30)
    a.bone("sign", "body", x=-10, y=-175)
    a.slot("body", "body", ["body"])
    a.slot("arm", "arm", ["arm"], offset=(30, 0))
    a.slot("head", "head", ["head_calm", "head_happy", "head_oops"])
    a.slot("board", "sign", ["board"])
    a.slot("py", "sign", ["board_blank"])
    idle = a.animation("start0", 48, play_times=0)
    idle.scale("body", [(0, 1, 1, "inout"), (24, 1.03, 0.97, "inout"), (48, 1, 1)])
    idle.turn("sign", [(0, -3, "inout"), (24, 3, "inout"), (48, -3)])
    idle.show("head", [(0, 0)])
    pull = a.animation("right0", 24)
    pull.turn("arm", [(0, 0, "inout"), (8, -50, "inout"), (16, -20, "inout"), (24, -50)])
    pull.turn("body", [(0, 0, "inout"), (12, -6, "inout"), (24, 0)])
    show = a.animation("right1", 36)
    show.show("head", [(0, 1)])
    show.move("body", [(0, 0, 0, "out"), (9, 0, -40, "in"), (18, 0, 0, "out"), (27, 0, -30, "in"), (36, 0, 0)])
    oops = a.animation("wrong0", 30)
    oops.show("head", [(0, 2), (28, 0)])
    oops.turn("body", [(0, 0, "out"), (8, 16, "inout"), (16, -10, "inout"), (24, 4, "inout"), (30, 0)])
    oops.move("body", [(0, 0, 0, "out"), (8, 30, 10, "inout"), (30, 0, 0)])
    return a


def _fish():
    a = rig.Armature("fish1")
    a.bone("body")
    a.bone("tail", "body", x=70)
    a.slot("tail", "tail", [f"tail{i}" for i in range(4)], offset=(20, 0))
    a.slot("body", "body", [f"fish{i}" for i in range(4)])
    for i in range(4):
        swim = a.animation(f"start{i + 1}", 24)
        swim.show("body", [(0, i)])
        swim.show("tail", [(0, i)])
        swim.turn("tail", [(0, -15, "inout"), (6, 15, "inout"), (12, -15, "inout"), (18, 15, "inout"), (24, -15)])
    return a


def build(stem):
    eye = art.part(14, 16, art.ellipse(), palette.INK, line_w=0, sheen=0)
    smile = art.part(30, 8, art.rounded(4), palette.INK, line_w=0, sheen=0)
    head = art.part(150, 130, art.ellipse(), FUR, line=art.shade(FUR, 0.45))
    ear = art.part(44, 44, art.ellipse(), FUR, line=art.shade(FUR, 0.45))
    base_head = art.combine((170, 160), [(ear, (30, 30)), (ear, (140, 30)), (head, (85, 90))])
    pictures = {
        "body": art.part(170, 170, art.rounded(70), FUR, line=art.shade(FUR, 0.45)),
        "arm": art.part(70, 34, art.rounded(16), FUR, line=art.shade(FUR, 0.45)),
        "head_calm": art.combine((170, 160), [(base_head, (85, 80)), (eye, (60, 80)), (eye, (110, 80)),
                                               (smile, (85, 115))]),
        "head_happy": art.combine((170, 160), [(base_head, (85, 80)), (smile, (60, 80)), (smile, (110, 80)),
                                                (art.part(40, 20, art.ellipse(), palette.RED, line_w=0), (85, 115))]),
        "head_oops": art.combine((170, 160), [(base_head, (85, 80)), (eye, (60, 76)), (eye, (110, 76)),
                                               (art.part(22, 22, art.ellipse(), palette.INK, line_w=0), (85, 118))]),
        "board": art.part(270, 160, art.rounded(20), palette.CREAM, line=(150, 100, 60), line_w=8),
        "board_blank": art.part(10, 10, art.ellipse(), palette.CREAM, line_w=0, sheen=0),
    }
    for i, c in enumerate(FISH):
        body = art.part(150, 90, art.ellipse(), art.shade(c, -0.2), c, line=art.shade(c, 0.45))
        pictures[f"fish{i}"] = art.combine((160, 100), [(body, (80, 50)), (eye, (40, 40))])
        pictures[f"tail{i}"] = art.part(50, 60, art.polygon([(0, 30), (50, 0), (50, 60)]), c,
                                        line=art.shade(c, 0.45), soften=1)
    return [_fisher(), _fish()], pictures
