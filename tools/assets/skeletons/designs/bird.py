"""bird: the slingshot ("bird"), a bird to be flung ("bird1") and the
monster on the far side ("bird2"). The slingshot's origin is its foot on the
left: its pouch rests 60 left of its middle and 120 up, where the birds are
brought. It waits ("start0"), flings a bird at the monster ("start1") or
past it ("start2"). A bird waits ("start0") and flaps ("start1"). The
monster is knocked over ("start0") or jeers ("start1")."""
import art
import rig
from designs import palette

WOOD = (170, 110, 60)


def _slingshot():
    a = rig.Armature("bird")
    a.bone("frame", x=100, y=-60)
    a.bone("pouch", x=40, y=-120)
    a.slot("frame", "frame", ["fork"])
    a.slot("pouch", "pouch", ["pouch"])
    wait = a.animation("start0", 12)
    wait.move("pouch", [(0, 0, 0)])
    for name, end in (("start1", (900, -260)), ("start2", (700, 200))):
        fling = a.animation(name, 24)
        fling.move("pouch", [(0, 0, 0, "inout"), (8, -60, 30, "out"), (12, 40, -30, "inout"), (20, 0, 0)])
        fling.scale("frame", [(0, 1, 1, "inout"), (8, 0.96, 1.04, "out"), (12, 1.04, 0.97, "inout"), (20, 1, 1)])
    return a


def _bird():
    a = rig.Armature("bird1")
    a.bone("body")
    a.bone("wing", "body", x=-10, y=10)
    a.slot("body", "body", ["bird"])
    a.slot("wing", "wing", ["wing"], offset=(-20, 0))
    wait = a.animation("start0", 24)
    wait.move("body", [(0, 0, 0, "inout"), (12, 0, -6, "inout"), (24, 0, 0)])
    flap = a.animation("start1", 24)
    flap.turn("wing", [(0, 0, "inout"), (4, -40, "inout"), (8, 10, "inout"), (12, -40, "inout"),
                       (16, 10, "inout"), (24, 0)])
    return a


def _monster():
    a = rig.Armature("bird2")
    a.bone("body", y=-90)
    a.slot("body", "body", ["monster"])
    a.slot("face", "body", ["face_grin", "face_dizzy"], offset=(0, -10))
    knocked = a.animation("start0", 30)
    knocked.show("face", [(0, 1)])
    knocked.turn("body", [(0, 0, "out"), (10, 30, "inout"), (20, 80, "in"), (30, 90)])
    knocked.move("body", [(0, 0, 0, "out"), (20, 60, 30, "in"), (30, 80, 60)])
    jeer = a.animation("start1", 24)
    jeer.show("face", [(0, 0)])
    jeer.scale("body", [(0, 1, 1, "inout"), (6, 1.06, 0.94, "inout"), (12, 1, 1, "inout"),
                        (18, 1.06, 0.94, "inout"), (24, 1, 1)])
    return a


def build(stem):
    eye = art.part(14, 14, art.ellipse(), palette.INK, line_w=0, sheen=0)
    x_eye = art.part(18, 18, art.polygon([(0, 0), (9, 7), (18, 0), (11, 9), (18, 18), (9, 11), (0, 18), (7, 9)]),
                     palette.INK, line_w=0, sheen=0)
    beak = art.part(30, 22, art.polygon([(0, 0), (30, 11), (0, 22)]), palette.ORANGE, line=palette.INK, line_w=3)
    pictures = {
        "fork": art.part(140, 150, art.polygon([(0, 0), (30, 0), (70, 80), (110, 0), (140, 0), (90, 100),
                                                (90, 150), (50, 150), (50, 100)]), WOOD,
                         line=art.shade(WOOD, 0.45), soften=1),
        "pouch": art.part(60, 30, art.rounded(12), (120, 70, 40), line=palette.INK, line_w=4),
        "bird": art.combine((130, 110), [(art.part(100, 90, art.ellipse(), palette.RED, line=art.shade(palette.RED, 0.45)),
                                          (55, 55)), (beak, (112, 50)), (eye, (80, 38))]),
        "wing": art.part(50, 30, art.ellipse(), art.shade(palette.RED, 0.15), line=art.shade(palette.RED, 0.5),
                         line_w=4, sheen=0),
        "monster": art.part(160, 180, art.rounded(70), palette.GRASS, line=art.shade(palette.GRASS, 0.45)),
        "face_grin": art.combine((100, 40), [(eye, (25, 12)), (eye, (75, 12)),
                                              (art.part(50, 12, art.rounded(6), palette.INK, line_w=0, sheen=0),
                                               (50, 34))]),
        "face_dizzy": art.combine((100, 40), [(x_eye, (25, 12)), (x_eye, (75, 12))]),
    }
    return [_slingshot(), _bird(), _monster()], pictures
