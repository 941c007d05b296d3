"""Pinyin lettering in the school style, as sticker-like RGBA pictures.

Letters come from DejaVu Sans Bold with the single-storey forms (U+0251,
U+0261) in place of a and g, ü for v, and tone marks drawn as rounded strokes
over the vowel that carries the tone.
"""
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SUPERSAMPLE = 3

# One colour per lesson type, so a type looks the same on every sheet.
TYPE_COLOURS = {
    "dym": (250, 82, 70),     # simple finals: red
    "sm": (40, 140, 245),     # initials: blue
    "fym": (255, 140, 20),    # compound finals: orange
    "qbym": (150, 85, 230),   # front nasal finals: violet
    "hbym": (230, 70, 160),   # back nasal finals: magenta
    "zt": (40, 175, 85),      # whole syllables: green
}

# Extents around the baseline, in font sizes.
TOP_PLAIN = 0.80
TOP_TONED = 1.24
BOTTOM = 0.26

SCHOOL_FORMS = {"a": "\u0251", "g": "\u0261", "v": "\u00fc"}


def mix(colour, other, amount):
    return tuple(round(c + (o - c) * amount) for c, o in zip(colour, other))


def tone_vowel(syllable):
    """Index of the letter that carries the tone mark."""
    for vowel in "ae":
        if vowel in syllable:
            return syllable.index(vowel)
    if "ou" in syllable:
        return syllable.index("o")
    vowels = [i for i, ch in enumerate(syllable) if ch in "oiuv"]
    return vowels[-1]


def school_text(syllable, tone=None):
    chars = [SCHOOL_FORMS.get(ch, ch) for ch in syllable]
    if tone is not None and syllable[tone_vowel(syllable)] == "i":
        chars[tone_vowel(syllable)] = "\u0131"  # the mark replaces the dot
    return "".join(chars)


def _tone_strokes(tone, cx, top, size):
    """Polyline of a tone mark whose lowest point sits just above `top`."""
    half = 0.21 * size
    rise = 0.21 * size
    low = top - 0.14 * size
    if tone == 1:
        return [(cx - half, low), (cx + half, low)]
    if tone == 2:
        return [(cx - 0.6 * half, low), (cx + 0.6 * half, low - rise)]
    if tone == 3:
        return [(cx - half, low - rise), (cx, low), (cx + half, low - rise)]
    return [(cx - 0.6 * half, low - rise), (cx + 0.6 * half, low)]


def _stroke(draw, points, width):
    draw.line(points, fill=255, width=round(width), joint="curve")
    r = width / 2
    for x, y in points:
        draw.ellipse((x - r, y - r, x + r, y + r), fill=255)


class Palette:
    def __init__(self, fill_top, fill_bottom, inner, outer, shadow_alpha=90):
        self.fill_top = fill_top
        self.fill_bottom = fill_bottom
        self.inner = inner
        self.outer = outer
        self.shadow_alpha = shadow_alpha


def type_palette(kind):
    colour = TYPE_COLOURS[kind]
    return Palette(mix(colour, (255, 255, 255), 0.35), colour,
                   (255, 255, 255), mix(colour, (0, 0, 0), 0.5))


def gradient(size, top, bottom, y0, y1):
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
        column.putpixel((0, y), mix(top, bottom, t))
    return column.resize((w, h))


def render(syllable, size, palette, tone=None, toned_box=False):
    """Picture of `syllable` (with the mark of `tone`) at font size `size`.

    The height depends only on the size and on `toned_box`, so frames of one
    sheet share their baseline; the width is trimmed to the letters.
    """
    ss = SUPERSAMPLE
    s = size * ss
    font = ImageFont.truetype(FONT_FILE, s)
    text = school_text(syllable, tone)
    inner_w = round(0.055 * s)
    outer_w = round(0.026 * s)
    edge = inner_w + outer_w
    shadow_dy = round(0.035 * s)
    pad = edge + shadow_dy + round(0.04 * s)
    top = TOP_TONED if toned_box or tone else TOP_PLAIN
    height = round((top + BOTTOM) * s) + 2 * pad
    width = round(font.getlength(text)) + 2 * pad
    base = pad + round(top * s)

    strokes = []
    if tone:
        k = tone_vowel(syllable)
        x0 = pad + font.getlength(text[:k])
        left, glyph_top, right, _ = font.getbbox(text[k], anchor="ls")
        gap = 0.05 * s if text[k] == "\u00fc" else 0.0
        strokes = _tone_strokes(tone, x0 + (left + right) / 2, base + glyph_top - gap, s)
    mark_w = 0.095 * s

    def mask(grow, letters=True, marks=True):
        m = Image.new("L", (width, height), 0)
        d = ImageDraw.Draw(m)
        if letters:
            d.text((pad, base), text, font=font, fill=255, anchor="ls",
                   stroke_width=grow, stroke_fill=255)
        if strokes and marks:
            _stroke(d, strokes, mark_w + 2 * grow)
        return m

    fill = mask(0, marks=False)
    mark_fill = mask(0, letters=False)
    inner = mask(inner_w)
    outer = mask(edge)
    shadow = Image.new("L", (width, height), 0)
    shadow.paste(outer, (0, shadow_dy))
    shadow = shadow.filter(ImageFilter.GaussianBlur(0.02 * s))
    shadow = shadow.point(lambda v: v * palette.shadow_alpha // 255)

    picture = Image.new("RGBA", (width, height), palette.outer + (0,))
    picture.paste(Image.new("RGBA", (width, height), palette.outer + (255,)), (0, 0), shadow)
    picture.paste(Image.new("RGBA", (width, height), palette.outer + (255,)), (0, 0), outer)
    picture.paste(Image.new("RGBA", (width, height), palette.inner + (255,)), (0, 0), inner)
    grad = gradient((width, height), palette.fill_top, palette.fill_bottom,
                     base - 0.8 * s, base + 0.15 * s).convert("RGBA")
    picture.paste(grad, (0, 0), fill)
    picture.paste(Image.new("RGBA", (width, height), palette.fill_bottom + (255,)), (0, 0),
                  mark_fill)

    picture = picture.resize((width // ss, height // ss), Image.LANCZOS)
    left, ink_top, right, ink_bottom = picture.getchannel("A").getbbox()
    if ink_top == 0 or ink_bottom == picture.height:
        raise ValueError(f"lettering of {syllable!r} tone {tone} is clipped")
    margin = 2
    return picture.crop((max(0, left - margin), 0,
                         min(picture.width, right + margin), picture.height))
