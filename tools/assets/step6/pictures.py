"""Backgrounds and props of the listening games, and the juice glasses of
the juicer (frames of the quiz sheet py_2)."""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "skeletons"))

import art  # noqa: E402
from designs import palette  # noqa: E402

W, H = 1280, 800
SHEET = "pinyinCourse/step6/step6_ui"
BACKGROUNDS = ["bridge", "balloon", "fruit", "yanhua", "giftbox", "biscuit", "slingshot", "fishing"]
WOOD = (196, 132, 70)

# Juice of the fruit at each place: lychee, apple, mangosteen, kiwi.
JUICES = {"lizhi_1.png": (250, 236, 240), "pg_1.png": (240, 80, 70),
          "sanzu_1.png": (150, 70, 150), "mihout_1.png": (130, 200, 70)}
FRUITS = {"fruit1": ((236, 110, 120), "lychee"), "fruit2": ((235, 60, 55), "apple"),
          "fruit3": ((120, 50, 120), "mangosteen"), "fruit4": ((150, 110, 60), "kiwi")}


def _sky(top, bottom):
    return art.gradient((W, H), top, bottom).convert("RGBA")


def _hills(image, y, colour, bumps=5, height=80):
    d = ImageDraw.Draw(image)
    step = W / bumps
    for k in range(bumps + 1):
        cx = k * step + (step / 3 if k % 2 else 0)
        d.ellipse((cx - step * 0.9, y - height, cx + step * 0.9, y + height), fill=colour)
    d.rectangle((0, y, W, H), fill=colour)


def _clouds(image, spots):
    d = ImageDraw.Draw(image)
    for x, y, s in spots:
        for dx, dy, r in ((0, 0, 1), (-0.8, 0.2, 0.7), (0.8, 0.25, 0.75)):
            d.ellipse((x + dx * s * 50 - r * s * 50, y + dy * s * 40 - r * s * 40,
                       x + dx * s * 50 + r * s * 50, y + dy * s * 40 + r * s * 40), fill=(255, 255, 255, 235))


def background(name):
    if name == "bridge":
        img = _sky((130, 200, 250), (210, 240, 255))
        _clouds(img, [(260, 150, 1), (900, 110, 1.2)])
        d = ImageDraw.Draw(img)
        d.rectangle((0, 520, W, H), fill=(80, 170, 230))
        for y in range(540, H, 40):
            d.arc((100, y, 400, y + 30), 200, 340, fill=(170, 220, 250), width=4)
            d.arc((800, y + 15, 1100, y + 45), 200, 340, fill=(170, 220, 250), width=4)
        d.polygon([(0, 430), (330, 430), (300, 800), (0, 800)], fill=(120, 190, 80))
        d.polygon([(930, 430), (W, 430), (W, 800), (960, 800)], fill=(120, 190, 80))
        return img
    if name == "balloon":
        img = _sky((120, 190, 250), (230, 245, 255))
        _clouds(img, [(200, 300, 1.3), (1080, 220, 1), (640, 120, 0.8)])
        _hills(img, 730, (130, 200, 90), 6, 50)
        return img
    if name == "fruit":
        img = _sky((255, 236, 200), (255, 214, 160))
        d = ImageDraw.Draw(img)
        d.rectangle((0, 560, W, H), fill=(200, 140, 90))
        d.rectangle((0, 550, W, 575), fill=(170, 110, 70))
        for x in range(0, W, 160):
            d.rectangle((x + 20, 60, x + 140, 220), outline=(240, 200, 150), width=6)
        return img
    if name == "yanhua":
        img = _sky((20, 30, 80), (70, 60, 140))
        d = ImageDraw.Draw(img)
        for k in range(60):
            x, y = (k * 397) % W, (k * 131) % 500
            d.ellipse((x, y, x + 4, y + 4), fill=(255, 255, 220))
        _hills(img, 700, (40, 80, 60), 5, 60)
        return img
    if name in ("giftbox", "biscuit"):
        top, bottom = ((255, 220, 235), (250, 190, 215)) if name == "giftbox" else ((255, 240, 210), (245, 215, 170))
        img = _sky(top, bottom)
        d = ImageDraw.Draw(img)
        for x in range(-200, W + 200, 120):
            d.line((x, H, x + 400, 0), fill=tuple(min(255, c + 12) for c in top), width=30)
        d.rectangle((0, 620, W, H), fill=art.shade(bottom, 0.12))
        return img
    if name == "slingshot":
        img = _sky((150, 210, 255), (230, 248, 255))
        _clouds(img, [(300, 160, 1), (980, 200, 1.1)])
        _hills(img, 650, (120, 190, 80), 4, 70)
        return img
    img = _sky((150, 215, 255), (220, 245, 255))
    d = ImageDraw.Draw(img)
    _clouds(img, [(250, 120, 1), (640, 90, 0.8)])
    d.rectangle((0, 300, W, H), fill=(60, 150, 215))
    for y in range(330, H, 50):
        for x in range(-60, W, 220):
            d.arc((x + (y % 100), y, x + 120 + (y % 100), y + 24), 200, 340, fill=(150, 210, 245), width=4)
    return img


def _fruit(colour, kind):
    body = art.part(150, 150, art.ellipse(), art.shade(colour, -0.25), colour, line=art.shade(colour, 0.45))
    leaf = art.part(44, 24, art.ellipse(), palette.GRASS, line=art.shade(palette.GRASS, 0.45), line_w=3, sheen=0)
    layers = [(body, (90, 100)), (leaf, (120, 22))]
    if kind == "kiwi":
        layers.insert(1, (art.part(90, 90, art.ellipse(), (160, 210, 80), line=(230, 240, 200), line_w=6,
                                   sheen=0), (90, 100)))
    return art.combine((180, 190), layers)


def _glass(colour):
    glass = art.part(130, 170, art.rounded(20), (225, 245, 255), (200, 230, 250), line=(110, 160, 200))
    juice = art.part(108, 120, art.rounded(16), colour, art.shade(colour, 0.15), line_w=0, sheen=0.45)
    straw = art.part(14, 120, art.rounded(6), palette.RED, line_w=3, sheen=0)
    return art.combine((170, 240), [(straw, (110, 60)), (glass, (85, 150)), (juice, (85, 170))])


def _plank(w, h):
    plank = art.part(w, h, art.rounded(10), (222, 160, 95), WOOD, line=(130, 80, 40), line_w=5, sheen=0.2)
    d = ImageDraw.Draw(plank)
    for x in (0.3, 0.7):
        d.line((plank.width * x, 14, plank.width * x + 10, plank.height - 14), fill=(170, 110, 60), width=3)
    return plank


def props():
    pictures = {
        "plank.png": _plank(130, 50),
        "board.png": _plank(240, 150),
        "bank_left.png": art.part(260, 70, art.rounded(14), (180, 120, 70), line=(130, 80, 40), sheen=0.1),
        "bank_right.png": art.part(260, 70, art.rounded(14), (180, 120, 70), line=(130, 80, 40), sheen=0.1),
        "plate.png": art.part(110, 110, art.ellipse(), palette.WHITE, (235, 240, 250), line=(150, 170, 200)),
        "sign.png": art.part(420, 250, art.rounded(28), palette.CREAM, line=(200, 150, 90), line_w=8),
        "tray.png": art.part(1000, 40, art.rounded(18), (230, 170, 110), line=(160, 100, 60)),
        "hook.png": art.combine((60, 90), [(art.part(40, 40, art.ellipse(), palette.SUN, line=palette.INK, line_w=4),
                                            (30, 24)),
                                           (art.part(12, 50, art.polygon([(0, 0), (12, 0), (12, 40), (0, 50)]),
                                                     (160, 160, 170), line=palette.INK, line_w=3, sheen=0),
                                            (30, 66))]),
        "rod.png": art.part(330, 16, art.rounded(7), (120, 80, 50), line=palette.INK, line_w=3, sheen=0),
        "tip.png": art.part(14, 14, art.ellipse(), palette.RED, line=palette.INK, line_w=3, sheen=0),
        "grass.png": art.part(420, 80, art.rounded(36), palette.GRASS, line=art.shade(palette.GRASS, 0.45)),
    }
    for name, (colour, kind) in FRUITS.items():
        pictures[f"{name}.png"] = _fruit(colour, kind)
    return pictures


def juices():
    return {name: _glass(colour) for name, colour in JUICES.items()}
