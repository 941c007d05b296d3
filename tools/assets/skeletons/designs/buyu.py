"""buyu: the fish game. "buyu_pao" is the cannon at the foot of the sea
("start0" rises into place, "start0a" fires a net with a flash);
"buyu_yu" a fish facing left: "start1" ... "start6" swim in six looks
(one long pass of tail beats), "start1a" ... "start6a" the same fish caught
in a net, which stays over it."""
from PIL import Image, ImageDraw

import art
import rig
from designs import palette

SS = art.SS
LOOKS = [((255, 150, 60), (240, 100, 40)), ((90, 180, 255), (50, 120, 230)), ((255, 120, 175), (220, 70, 140)),
         ((110, 210, 110), (60, 160, 80)), ((200, 140, 250), (150, 90, 220)), ((255, 210, 70), (240, 160, 30))]
SWIM = 480  # frames of one swimming pass (20 s)
BEAT = 8


def _net():
    big = Image.new("RGBA", (310 * SS, 210 * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.ellipse((6 * SS, 6 * SS, 304 * SS, 204 * SS), fill=(255, 255, 255, 50), outline=(250, 250, 250, 255),
              width=7 * SS)
    for k in range(1, 9):
        x = 6 + k * 298 / 9
        d.line((x * SS, 10 * SS, x * SS, 200 * SS), fill=(255, 255, 255, 170), width=2 * SS)
    for k in range(1, 6):
        y = 6 + k * 198 / 6
        d.line((10 * SS, y * SS, 300 * SS, y * SS), fill=(255, 255, 255, 170), width=2 * SS)
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).ellipse((6 * SS, 6 * SS, 304 * SS, 204 * SS), fill=255)
    big.putalpha(Image.composite(big.getchannel("A"), Image.new("L", big.size, 0), mask))
    return big.resize((310, 210), Image.LANCZOS)


def _eye():
    big = Image.new("RGBA", (30 * SS, 30 * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.ellipse((1 * SS, 1 * SS, 29 * SS, 29 * SS), fill=palette.WHITE, outline=palette.INK, width=2 * SS)
    d.ellipse((6 * SS, 7 * SS, 22 * SS, 23 * SS), fill=(40, 30, 40))
    d.ellipse((9 * SS, 9 * SS, 14 * SS, 14 * SS), fill=palette.WHITE)
    return big.resize((30, 30), Image.LANCZOS)


def _fish(pictures):
    for i, (top, bottom) in enumerate(LOOKS, start=1):
        pictures[f"body{i}"] = art.part(230, 128, art.ellipse(), top, bottom, line_w=6)
        pictures[f"tail{i}"] = art.part(90, 116, art.polygon([(0, 58), (90, 0), (72, 58), (90, 116)]),
                                        bottom, art.shade(bottom, 0.15), line_w=5, soften=2)
        pictures[f"fin{i}"] = art.part(76, 46, art.polygon([(0, 46), (30, 0), (76, 10), (60, 46)]),
                                       art.shade(top, -0.2), bottom, line_w=4, soften=2, sheen=0)
    pictures["eye"] = _eye()
    pictures["net"] = _net()
    a = rig.Armature("buyu_yu")
    a.bone("fish")
    a.bone("tail", "fish", x=106)
    a.bone("fin", "fish", x=12, y=-60)
    a.bone("eye", "fish", x=-76, y=-14)
    a.bone("net", "fish", x=12)
    a.slot("tail", "tail", [f"tail{i}" for i in range(1, 7)], offset=(38, 0))
    a.slot("fin", "fin", [f"fin{i}" for i in range(1, 7)])
    a.slot("body", "fish", [f"body{i}" for i in range(1, 7)])
    a.slot("eye", "eye", ["eye"])
    a.slot("net", "net", ["net"], index=-1)
    for i in range(1, 7):
        swim = a.animation(f"start{i}", SWIM)
        for slot in ("tail", "fin", "body"):
            swim.show(slot, [(0, i - 1)])
        swim.turn("tail", [(f, 18 if (f // BEAT) % 2 == 0 else -18, "inout") for f in range(0, SWIM + 1, BEAT)])
        swim.move("fish", [(f, 0, 5 if (f // 24) % 2 == 0 else -5, "inout") for f in range(0, SWIM + 1, 24)])
        caught = a.animation(f"start{i}a", 30)
        for slot in ("tail", "fin", "body"):
            caught.show(slot, [(0, i - 1)])
        caught.show("net", [(0, 0)])
        caught.fade("net", [(0, 0, "out"), (8, 1)])
        caught.scale("net", [(0, 1.6, 1.6, "out"), (8, 0.95, 0.95, "inout"), (12, 1, 1)])
        caught.turn("fish", [(0, 0, "inout"), (10, -12, "inout"), (16, 10, "inout"), (22, -6, "inout"), (30, 0)])
        caught.turn("tail", [(f, 25 if (f // 4) % 2 == 0 else -25, "inout") for f in range(0, 31, 4)])
    return a


def _cannon(pictures):
    pictures["base"] = art.part(190, 90, art.rounded(40), (120, 130, 150), (80, 90, 110), line_w=6)
    pictures["wheel"] = art.part(70, 70, art.ellipse(), (90, 90, 100), (60, 60, 70), line_w=5)
    pictures["barrel"] = art.part(74, 150, art.rounded(24), (80, 170, 230), (40, 110, 190), line_w=6)
    pictures["muzzle"] = art.part(96, 34, art.rounded(14), palette.SUN, palette.ORANGE, line_w=5)
    pictures["flash"] = art.glow(200, (255, 240, 160))
    a = rig.Armature("buyu_pao")
    a.bone("cannon")
    a.bone("barrel", "cannon", y=-70)
    a.bone("muzzle", "barrel", y=-78)
    a.bone("flash", "barrel", y=-120)
    a.bone("wheel_l", "cannon", x=-62, y=-20)
    a.bone("wheel_r", "cannon", x=62, y=-20)
    a.slot("barrel", "barrel", ["barrel"], offset=(0, -30))
    a.slot("muzzle", "muzzle", ["muzzle"])
    a.slot("base", "cannon", ["base"], offset=(0, -40))
    a.slot("wheel_l", "wheel_l", ["wheel"])
    a.slot("wheel_r", "wheel_r", ["wheel"])
    a.slot("flash", "flash", ["flash"], alpha=0)
    rise = a.animation("start0", 18)
    rise.move("cannon", [(0, 0, 120, "out"), (12, 0, -10, "inout"), (18, 0, 0)])
    rise.turn("wheel_l", [(0, -180, "out"), (18, 0)])
    rise.turn("wheel_r", [(0, -180, "out"), (18, 0)])
    fire = a.animation("start0a", 14)
    fire.move("barrel", [(0, 0, 0, "out"), (2, 0, 22, "inout"), (14, 0, 0)])
    fire.scale("muzzle", [(0, 1, 1, "out"), (2, 1.3, 0.8, "inout"), (8, 1, 1)])
    fire.fade("flash", [(0, 0), (2, 1), (10, 0)])
    fire.scale("flash", [(0, 0.4, 0.4, "out"), (6, 1.4, 1.4)])
    return a


def build(stem):
    pictures = {}
    return [_cannon(pictures), _fish(pictures)], pictures
