"""a_ren: the item's letter on a glowing card ("pinyin_1", with its echo
"pinyin_2" behind): "start0" pops it in, "start1" a happy wiggle, "start2"
a breath. a_ren1: the mnemonic picture in its frame ("tu"), "start0" pops
it in with a turn. SoundRecord and pearBasket load the same file."""
import art
import rig
from designs import kit, palette


def build(stem):
    pictures = {"card": art.part(420, 280, art.rounded(44), palette.CREAM, (255, 226, 170),
                                 line=(255, 170, 70), line_w=8),
                "glow": art.glow(460, (255, 236, 150)), "frame": art.part(250, 250, art.rounded(36), palette.WHITE,
                                                                           (235, 245, 255), line=palette.SKY, line_w=8),
                kit.HOLE: kit.hole()}
    letter = rig.Armature("a_ren")
    letter.bone("card")
    letter.bone("echo", "card")
    letter.slot("glow", "card", ["glow"], alpha=0.8)
    letter.slot("card", "card", ["card"])
    letter.slot("pinyin_2", "echo", [kit.HOLE], alpha=0.35)
    letter.slot("pinyin_1", "card", [kit.HOLE])
    show = letter.animation("start0", 14)
    kit.pop(show, "card", 0, 14)
    show.scale("echo", [(0, 1, 1, "step"), (8, 1, 1, "out"), (14, 1.25, 1.25)])
    show.fade("pinyin_2", [(0, 0.35, "step"), (8, 0.35), (14, 0)])
    wiggle = letter.animation("start1", 24)
    wiggle.turn("card", [(0, 0, "inout"), (6, -8, "inout"), (12, 8, "inout"), (18, -4, "inout"), (24, 0)])
    wiggle.scale("card", [(0, 1, 1, "inout"), (12, 1.08, 1.08, "inout"), (24, 1, 1)])
    breath = letter.animation("start2", 36)
    breath.scale("card", [(0, 1, 1, "inout"), (18, 1.05, 1.05, "inout"), (36, 1, 1)])
    breath.scale("echo", [(0, 1, 1, "out"), (36, 1.3, 1.3)])
    breath.fade("pinyin_2", [(0, 0.4, "out"), (36, 0)])

    picture = rig.Armature("a_ren1")
    picture.bone("frame")
    picture.slot("frame", "frame", ["frame"])
    picture.slot("tu", "frame", [kit.HOLE])
    arrive = picture.animation("start0", 16)
    kit.pop(arrive, "frame", 0, 16)
    arrive.turn("frame", [(0, -30, "out"), (16, 0)])
    return [letter, picture], pictures
