"""Pictures of the tracing step, drawn from the letter forms: trace letters
(their alpha is the ink mask), grid letters, brushes, guide-dot fruits and
the demonstration hand."""
import math
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import derive  # noqa: E402
import forms  # noqa: E402

SS = 3
FILL = (255, 255, 255)
RIM = (206, 204, 218)
RIM_WIDTH = 6


def _dense(piece, step=2.0):
    """Pixel polyline with points at most `step` apart."""
    out = [piece[0]]
    for a, b in zip(piece, piece[1:]):
        n = max(1, math.ceil(math.dist(a, b) / step))
        out += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
    return out


def _pen_line(draw, points, width, colour, height):
    """A wide round pen along the points (y up, so flipped for the picture)."""
    r = width / 2
    for x, y in points:
        cx, cy = x * SS, (height - y) * SS
        draw.ellipse((cx - r * SS, cy - r * SS, cx + r * SS, cy + r * SS), fill=colour)


def _letter(place, fill, rim, rim_width):
    w, h = place.width, place.height
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    layers = [(place.ink, rim)] if rim else []
    layers.append((place.ink - 2 * rim_width if rim else place.ink, fill))
    for width, colour in layers:
        for stroke in place.strokes:
            px = place.stroke_px(stroke)
            if forms.is_dot(px):
                _pen_line(d, px[0], width + (derive.DOT_SIZE - 1) * place.ink, colour + (255,), h)
                continue
            for piece in px:
                _pen_line(d, _dense(piece), width, colour + (255,), h)
    return img.resize((w, h), Image.LANCZOS)


def trace_letter(item):
    """The big letter traced in the step: white with a soft grey rim, so a
    tint shows it in the ink colour."""
    return _letter(derive.Placement(item), FILL, RIM, RIM_WIDTH)


def grid_letter(item):
    place = derive.Placement(item, band=derive.GRID_BAND, ink=derive.GRID_INK, pad=4)
    return _letter(place, FILL, None, 0)


def brush(size):
    """A white disc with a soft edge: opaque over its inner 90 %."""
    s = size * SS
    img = Image.new("L", (s, s), 0)
    ImageDraw.Draw(img).ellipse((0.05 * s, 0.05 * s, 0.95 * s, 0.95 * s), fill=255)
    alpha = img.filter(ImageFilter.GaussianBlur(0.025 * s)).resize((size, size), Image.LANCZOS)
    disc = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    disc.putalpha(alpha)
    return disc


FRUITS = [  # body colour, leaf or not, shape
    ((235, 64, 52), True, "round"),      # apple
    ((255, 160, 30), True, "round"),     # orange
    ((250, 215, 40), False, "long"),     # lemon
    ((150, 70, 200), False, "berry"),    # grape
    ((120, 200, 70), True, "round"),     # green apple
    ((240, 90, 140), True, "heart"),     # strawberry
    ((200, 30, 60), False, "cherry"),    # cherry
    ((255, 130, 100), True, "round"),    # peach
    ((90, 160, 240), False, "berry"),    # blueberry
]


def fruit(index):
    colour, leaf, shape = FRUITS[index]
    size = derive.FRUIT_SIZE
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    dark = tuple(max(0, c - 70) for c in colour)
    light = tuple(min(255, c + 90) for c in colour)

    def blob(box, c, outline=True):
        if outline:
            d.ellipse((box[0] - 2 * SS, box[1] - 2 * SS, box[2] + 2 * SS, box[3] + 2 * SS), fill=dark + (255,))
        d.ellipse(box, fill=c + (255,))

    if shape == "berry":
        for cx, cy in ((0.35, 0.45), (0.65, 0.45), (0.5, 0.7), (0.5, 0.35)):
            blob((s * (cx - 0.2), s * (cy - 0.2), s * (cx + 0.2), s * (cy + 0.2)), colour)
    elif shape == "cherry":
        d.line((s * 0.5, s * 0.1, s * 0.3, s * 0.55), fill=(90, 140, 40, 255), width=2 * SS)
        d.line((s * 0.5, s * 0.1, s * 0.7, s * 0.6), fill=(90, 140, 40, 255), width=2 * SS)
        blob((s * 0.1, s * 0.45, s * 0.5, s * 0.85), colour)
        blob((s * 0.5, s * 0.5, s * 0.9, s * 0.9), colour)
    elif shape == "long":
        blob((s * 0.1, s * 0.25, s * 0.9, s * 0.85), colour)
    elif shape == "heart":
        d.polygon([(s * 0.5, s * 0.95), (s * 0.1, s * 0.4), (s * 0.9, s * 0.4)], fill=dark + (255,))
        blob((s * 0.12, s * 0.22, s * 0.88, s * 0.72), colour)
        d.polygon([(s * 0.5, s * 0.9), (s * 0.16, s * 0.45), (s * 0.84, s * 0.45)], fill=colour + (255,))
    else:
        blob((s * 0.12, s * 0.2, s * 0.88, s * 0.92), colour)
    d.ellipse((s * 0.3, s * 0.32, s * 0.45, s * 0.45), fill=light + (220,))
    if leaf:
        d.ellipse((s * 0.5, s * 0.02, s * 0.82, s * 0.22), fill=(80, 170, 60, 255))
    return img.resize((size, size), Image.LANCZOS)


def finger_on_tip(hand, tip):
    """The hand on a canvas whose point (0.33, 0.9) (y up) is the fingertip."""
    tx, ty = tip
    w = math.ceil(max(tx / 0.33, (hand.width - tx) / 0.67))
    h = math.ceil(max(ty / 0.1, (hand.height - ty) / 0.9))
    canvas = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    canvas.paste(hand, (round(0.33 * w - tx), round(0.1 * h - ty)))
    return canvas


def save_unfiltered_png(image, path):
    """RGBA PNG with no row filters, so the check reads its alpha quickly."""
    image = image.convert("RGBA")
    raw = b"".join(b"\0" + image.crop((0, y, image.width, y + 1)).tobytes() for y in range(image.height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
