"""binggan: a round biscuit with a face. "start0" waits, "start1" is the
right pick (a bite is taken and it beams), "start2" the wrong one (it shakes
its head)."""
import art
import rig
from designs import palette

DOUGH = (236, 180, 100)


def build(stem):
    eye = art.part(16, 20, art.ellipse(), palette.INK, line_w=0, sheen=0)
    pictures = {
        "biscuit": art.part(200, 200, art.ellipse(), (248, 205, 130), DOUGH, line=(170, 110, 50), line_w=6),
        "bitten": art.part(200, 200, art.polygon([(0, 100), (30, 30), (100, 0), (150, 10), (160, 50), (200, 60),
                                                  (200, 100), (170, 170), (100, 200), (30, 170)]),
                           (248, 205, 130), DOUGH, line=(170, 110, 50), line_w=6, soften=2),
        "chips": art.combine((150, 150), [(art.part(18, 14, art.ellipse(), (120, 70, 40), line_w=0, sheen=0), p)
                                          for p in ((30, 40), (110, 30), (50, 120), (120, 110), (80, 70))]),
        "face_calm": art.combine((90, 30), [(eye, (25, 15)), (eye, (65, 15))]),
        "face_happy": art.combine((90, 30), [(art.part(22, 10, art.rounded(5), palette.INK, line_w=0, sheen=0),
                                              (x, 15)) for x in (25, 65)]),
    }
    a = rig.Armature("binggan")
    a.bone("body")
    a.slot("body", "body", ["biscuit", "bitten"])
    a.slot("chips", "body", ["chips"])
    a.slot("face", "body", ["face_calm", "face_happy"], offset=(0, -10))
    wait = a.animation("start0", 12)
    wait.show("body", [(0, 0)])
    right = a.animation("start1", 30)
    right.show("body", [(0, 0), (8, 1)])
    right.show("face", [(0, 0), (8, 1)])
    right.scale("body", [(0, 1, 1, "out"), (6, 0.9, 1.1, "inout"), (10, 1.1, 0.92, "inout"), (18, 1, 1)])
    right.move("body", [(0, 0, 0, "out"), (14, 0, -40, "in"), (24, 0, 0)])
    wrong = a.animation("start2", 18)
    wrong.turn("body", [(0, 0, "inout"), (4, -12, "inout"), (9, 12, "inout"), (14, -6, "inout"), (18, 0)])
    return [a], pictures
