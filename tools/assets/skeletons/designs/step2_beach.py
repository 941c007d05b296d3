"""The beach pieces of washaShip. o_beike: a shell that rises from the sand
("start0") and opens to show the letter ("py1", "start1"). o_ren: a boat
whose sail carries the letter ("pinyin_1", a pennant copy "pinyin_2"):
"start0" sails in, "start1" rocks, "start2" bobs (loops). r_o: a second
boat carrying the mnemonic picture ("tu"): "start0" bobs (loops), "start1"
sails in."""
import art
import rig
from designs import kit, palette


def _shell(lid):
    def paint(d, s):
        w, h = 200, 110
        box = (4 * s, 4 * s, (w - 4) * s, (h * 2 - 10) * s) if lid else (4 * s, (-h + 14) * s, (w - 4) * s, (h - 4) * s)
        start, end = (180, 360) if lid else (0, 180)
        d.pieslice(box, start, end, fill=(255, 185, 190), outline=(210, 110, 130), width=5 * s)
        cx, cy = w / 2, (h - 6) if lid else 14
        for k in range(-3, 4):
            d.line((cx * s, cy * s, (cx + k * 26) * s, (cy + (-80 if lid else 80)) * s), fill=(230, 140, 160),
                   width=4 * s)
    return kit.drawn(200, 110, paint)


def _hull(colour):
    def paint(d, s):
        d.polygon([(4 * s, 8 * s), (236 * s, 8 * s), (200 * s, 70 * s), (40 * s, 70 * s)], fill=colour,
                  outline=art.shade(colour, 0.45))
        d.line((20 * s, 28 * s, 220 * s, 28 * s), fill=palette.WHITE, width=6 * s)
    return kit.drawn(240, 76, paint)


def _sail():
    def paint(d, s):
        d.polygon([(6 * s, 214 * s), (170 * s, 214 * s), (170 * s, 6 * s)], fill=palette.WHITE,
                  outline=(150, 170, 200))
    return kit.drawn(176, 220, paint)


def _boat(name, colour, cargo):
    a = rig.Armature(name)
    a.bone("boat")
    a.bone("mast", "boat", y=-40)
    a.slot("sail", "mast", ["sail"], offset=(-40, -110))
    a.slot("hull", "boat", [f"hull_{name}"])
    for slot, dx, dy, scale in cargo:
        a.bone(slot, "mast", x=dx, y=dy, sx=scale, sy=scale)
        a.slot(slot, slot, [kit.HOLE])
    return a


def _bob(anim, length):
    anim.move("boat", [(0, 0, 0, "inout"), (length // 2, 0, -10, "inout"), (length, 0, 0)])
    anim.turn("boat", [(0, -3, "inout"), (length // 2, 3, "inout"), (length, -3)])


def build(stem):
    pictures = {"lid": _shell(True), "cup": _shell(False), "sand": art.part(240, 40, art.ellipse(),
                                                                              (240, 210, 140), line_w=0, sheen=0),
                "sail": _sail(), kit.HOLE: kit.hole()}
    if stem == "o_beike":
        a = rig.Armature("o_beike")
        a.bone("shell")
        a.bone("lid", "shell", x=0, y=-10)
        a.bone("pearl", "shell", y=-40)
        a.slot("sand", "shell", ["sand"], offset=(0, 46))
        a.slot("cup", "shell", ["cup"], offset=(0, 46))
        a.bone("tag", "pearl", sx=0.45, sy=0.45)
        a.slot("py1", "tag", [kit.HOLE])
        a.slot("lid", "lid", ["lid"], offset=(0, -50))
        rise = a.animation("start0", 18)
        rise.move("shell", [(0, 0, 80, "out"), (14, 0, -10, "inout"), (18, 0, 0)])
        rise.fade("py1", [(0, 0)])
        rise.scale("pearl", [(0, 0.01, 0.01)])
        open_ = a.animation("start1", 24)
        open_.turn("lid", [(0, 0, "out"), (10, -70)])
        open_.move("lid", [(0, 0, 0, "out"), (10, -60, -30)])
        open_.move("pearl", [(0, 0, 30, "out"), (18, 0, -70)])
        open_.scale("pearl", [(0, 0.2, 0.2, "out"), (18, 1.1, 1.1, "inout"), (24, 1, 1)])
        open_.fade("py1", [(0, 0), (6, 1)])
        return [a], pictures
    if stem == "o_ren":
        pictures["hull_o_ren"] = _hull(palette.SKY)
        a = _boat("o_ren", palette.SKY, [("pinyin_1", 18, -100, 0.45), ("pinyin_2", 60, -250, 0.25)])
        in_ = a.animation("start0", 24)
        in_.move("boat", [(0, -500, 0, "out"), (20, 10, 0, "inout"), (24, 0, 0)])
        rock = a.animation("start1", 24)
        rock.turn("boat", [(0, 0, "inout"), (6, -6, "inout"), (12, 6, "inout"), (18, -3, "inout"), (24, 0)])
        rock.scale("pinyin_1", [(0, 1, 1, "inout"), (12, 1.15, 1.15, "inout"), (24, 1, 1)])
        bob = a.animation("start2", 36, play_times=0)
        _bob(bob, 36)
        return [a], pictures
    pictures["hull_r_o"] = _hull(palette.ORANGE)
    a = _boat("r_o", palette.ORANGE, [("tu", 30, -100, 0.6)])
    bob = a.animation("start0", 36, play_times=0)
    _bob(bob, 36)
    in_ = a.animation("start1", 24)
    in_.move("boat", [(0, 500, 0, "out"), (20, -10, 0, "inout"), (24, 0, 0)])
    return [a], pictures
