"""laba: the speaker button's icon; "start0" at rest, "start1" speaking
(the cone throbs and three waves light up in turn)."""
import art
import rig
from designs import palette

BLUE = (70, 150, 245)


def _speaker():
    box = art.part(30, 40, art.rounded(8), BLUE, (40, 110, 220), line=(30, 75, 160), line_w=4)
    cone = art.part(44, 70, art.polygon([(0, 22), (44, 0), (44, 70), (0, 48)]), BLUE, (40, 110, 220),
                    line=(30, 75, 160), line_w=4, soften=1.5)
    return art.combine((84, 84), [(cone, (50, 42)), (box, (22, 42))])


def build(stem):
    pictures = {"speaker": _speaker(), "wave": art.arc(18, 46, palette.SKY, line_w=6)}
    a = rig.Armature("laba")
    a.bone("speaker", x=-18)
    a.slot("speaker", "speaker", ["speaker"])
    for n in (1, 2, 3):
        a.bone(f"wave{n}", x=14 + 13 * n, sx=0.6 + 0.25 * n, sy=0.6 + 0.25 * n)
        a.slot(f"wave{n}", f"wave{n}", ["wave"], alpha=0.35)
    rest = a.animation("start0", 12)
    rest.scale("speaker", [(0, 1, 1)])
    talk = a.animation("start1", 30)
    talk.scale("speaker", [(0, 1, 1, "out"), (5, 1.12, 1.12, "inout"), (10, 1, 1, "out"),
                           (15, 1.12, 1.12, "inout"), (20, 1, 1)])
    for n in (1, 2, 3):
        f0 = 3 * (n - 1)
        talk.fade(f"wave{n}", [(0, 0.35, "step"), (f0, 0.35), (f0 + 5, 1, "inout"), (f0 + 14, 1),
                               (f0 + 22, 0.35, "step"), (30, 0.35)])
    return [a], pictures
