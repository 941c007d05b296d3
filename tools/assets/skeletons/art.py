"""Drawing of the animation parts: one sticker-like style for all of them.

Shapes are drawn four times larger and scaled down (smooth edges), filled
with a soft top-to-bottom gradient, outlined in a darker shade of their
colour and lit by a faint sheen in the upper left.
"""
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4
TITLE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def shade(colour, amount):
    """Towards black (amount > 0) or white (amount < 0)."""
    target = 0 if amount > 0 else 255
    a = abs(amount)
    return tuple(round(c + (target - c) * a) for c in colour[:3])


def gradient(size, top, bottom, box=None):
    """Vertical gradient filling `box` (rows outside take the end colours)."""
    w, h = size
    y0, y1 = (box[1], box[3]) if box else (0, h)
    column = Image.new("RGBA", (1, h))
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return column.resize((w, h))


def _ellipse(draw, box, inset):
    x0, y0, x1, y1 = box
    draw.ellipse((x0 + inset, y0 + inset, x1 - inset, y1 - inset), fill=255)


def ellipse():
    return _ellipse


def rounded(radius):
    def draw_shape(draw, box, inset):
        x0, y0, x1, y1 = box
        r = max(1, radius * SS - inset)
        draw.rounded_rectangle((x0 + inset, y0 + inset, x1 - inset, y1 - inset), radius=r, fill=255)
    return draw_shape


def star_points(cx, cy, outer, inner, points=5, turn=0.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn - 90 + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(points=5, ratio=0.5):
    def draw_shape(draw, box, inset):
        x0, y0, x1, y1 = box
        outer = (x1 - x0) / 2
        cx, cy = (x0 + x1) / 2, y0 + outer * 1.05
        draw.polygon(star_points(cx, cy, outer - inset * 1.7, outer * ratio - inset * 1.1, points), fill=255)
    return draw_shape


def polygon(points):
    """A polygon given in the part's own pixels (before the padding)."""
    def draw_shape(draw, box, inset):
        x0, y0 = box[0], box[1]
        cx = sum(p[0] for p in points) / len(points)
        cy = sum(p[1] for p in points) / len(points)
        pts = []
        for x, y in points:
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy) or 1
            k = max(0.0, 1 - inset / (d * SS))
            pts.append((x0 + (cx + dx * k) * SS, y0 + (cy + dy * k) * SS))
        draw.polygon(pts, fill=255)
    return draw_shape


def _soften(mask, radius):
    """Rounds the corners of a hard-edged mask."""
    if radius <= 0:
        return mask
    return mask.filter(ImageFilter.GaussianBlur(radius * SS)).point(lambda v: 255 if v >= 128 else 0)


def part(w, h, shape, top, bottom=None, line=None, line_w=5, sheen=0.35, soften=0):
    """An outlined, gradient-filled shape of w x h pixels plus its outline margin."""
    bottom = bottom or shade(top, 0.18)
    line = line or shade(top, 0.45)
    pad = line_w + 3
    W, H = (w + 2 * pad) * SS, (h + 2 * pad) * SS
    box = (pad * SS, pad * SS, (pad + w) * SS, (pad + h) * SS)
    outer = Image.new("L", (W, H), 0)
    shape(ImageDraw.Draw(outer), box, 0)
    inner = Image.new("L", (W, H), 0)
    shape(ImageDraw.Draw(inner), box, line_w * SS)
    outer, inner = _soften(outer, soften), _soften(inner, soften)
    image = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if line_w:
        image.paste(Image.new("RGBA", (W, H), tuple(line) + (255,)), mask=outer)
    image.paste(gradient((W, H), top, bottom, box), mask=inner)
    if sheen:
        glint = Image.new("L", (W, H), 0)
        bw, bh = box[2] - box[0], box[3] - box[1]
        ImageDraw.Draw(glint).ellipse((box[0] + bw * 0.14, box[1] + bh * 0.08,
                                       box[0] + bw * 0.52, box[1] + bh * 0.36), fill=round(255 * sheen))
        glint = glint.filter(ImageFilter.GaussianBlur(2 * SS))
        glint = Image.composite(glint, Image.new("L", (W, H), 0), inner)
        image.paste(Image.new("RGBA", (W, H), (255, 255, 255, 255)), mask=glint)
    return image.resize((w + 2 * pad, h + 2 * pad), Image.LANCZOS)


def glow(size, colour, strength=1.0):
    """A soft round light fading to nothing at its edge."""
    image = Image.new("RGBA", (size, size), tuple(colour) + (0,))
    alpha = Image.new("L", (size, size), 0)
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c) / c
            if d < 1:
                alpha.putpixel((x, y), round(255 * strength * (1 - d) ** 1.6))
    image.putalpha(alpha)
    return image


def rays(size, colour, count=12, width_deg=14):
    """A sunburst of soft rays around the centre."""
    big = size * SS
    mask = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mask)
    c = big / 2
    for i in range(count):
        a = math.radians(i * 360 / count)
        h = math.radians(width_deg / 2)
        draw.polygon([(c, c), (c + c * math.cos(a - h), c + c * math.sin(a - h)),
                      (c + c * math.cos(a + h), c + c * math.sin(a + h))], fill=255)
    mask = mask.resize((size, size), Image.LANCZOS)
    fade = glow(size, (255, 255, 255), 1.0).getchannel("A").point(lambda v: min(255, v * 2))
    alpha = Image.composite(mask, Image.new("L", (size, size), 0), fade)
    image = Image.new("RGBA", (size, size), tuple(colour) + (0,))
    image.putalpha(alpha.point(lambda v: round(v * 0.8)))
    return image


def arc(w, h, colour, line_w=8):
    """A rounded bracket of a sound wave, opening to the left."""
    big = Image.new("L", ((w + 4) * SS, (h + 4) * SS), 0)
    draw = ImageDraw.Draw(big)
    box = (-(w * 2 - 2) * SS, 2 * SS, (w + 2) * SS - line_w * SS / 2, (h + 2) * SS)
    draw.arc(box, -55, 55, fill=255, width=line_w * SS)
    for ang in (-55, 55):
        rx, ry = (box[2] - box[0]) / 2 - line_w * SS / 2, (box[3] - box[1]) / 2 - line_w * SS / 2
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        px, py = cx + rx * math.cos(math.radians(ang)), cy + ry * math.sin(math.radians(ang))
        r = line_w * SS / 2
        draw.ellipse((px - r, py - r, px + r, py + r), fill=255)
    image = Image.new("RGBA", big.size, tuple(colour) + (0,))
    image.putalpha(big)
    return image.resize((w + 4, h + 4), Image.LANCZOS)


def title_char(char, size, top, bottom, line=(255, 255, 255), line_w=10, edge=(90, 50, 30)):
    """A character of the title: gradient fill, white rim, thin dark edge."""
    font = ImageFont.truetype(TITLE_FONT, size * SS)
    pad = (line_w + 6) * SS
    left, upper, right, lower = font.getbbox(char, stroke_width=line_w * SS)
    W, H = right - left + 2 * pad, lower - upper + 2 * pad
    at = (pad - left, pad - upper)

    def mask(stroke):
        m = Image.new("L", (W, H), 0)
        ImageDraw.Draw(m).text(at, char, font=font, fill=255, stroke_width=stroke, stroke_fill=255)
        return m

    edge_mask = mask(line_w * SS + 3 * SS)
    rim = mask(line_w * SS)
    fill = mask(max(1, SS))
    image = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    image.paste(Image.new("RGBA", (W, H), tuple(edge) + (255,)), mask=edge_mask)
    image.paste(Image.new("RGBA", (W, H), tuple(line) + (255,)), mask=rim)
    image.paste(gradient((W, H), top, bottom, fill.getbbox()), mask=fill)
    return image.resize((W // SS, H // SS), Image.LANCZOS)


def combine(size, layers):
    """Pastes (image, (x, y) of its centre) layers onto one transparent picture."""
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    for layer, (cx, cy) in layers:
        image.alpha_composite(layer, (round(cx - layer.width / 2), round(cy - layer.height / 2)))
    return image
