"""Card icons: a rounded badge in the type colour with the item in white."""
from PIL import Image, ImageDraw, ImageFilter

from common import pinyin_art

SIZE = 168
SUPERSAMPLE = 3


def _badge(colour):
    s = SIZE * SUPERSAMPLE
    light = pinyin_art.mix(colour, (255, 255, 255), 0.45)
    dark = pinyin_art.mix(colour, (0, 0, 0), 0.45)
    inset = round(0.05 * s)
    radius = round(0.24 * s)

    shape = Image.new("L", (s, s), 0)
    ImageDraw.Draw(shape).rounded_rectangle(
        (inset, inset, s - inset, s - inset - round(0.03 * s)), radius, fill=255)
    shadow = Image.new("L", (s, s), 0)
    shadow.paste(shape, (0, round(0.03 * s)))
    shadow = shadow.filter(ImageFilter.GaussianBlur(0.015 * s)).point(lambda v: v * 100 // 255)

    badge = Image.new("RGBA", (s, s), dark + (0,))
    badge.paste(Image.new("RGBA", (s, s), dark + (255,)), (0, 0), shadow)
    body = pinyin_art.gradient((s, s), light, colour, inset, s - inset).convert("RGBA")
    badge.paste(body, (0, 0), shape)

    draw = ImageDraw.Draw(badge)
    ring = round(0.11 * s)
    draw.rounded_rectangle((ring, ring, s - ring, s - ring - round(0.03 * s)),
                           radius - ring + inset, outline=(255, 255, 255, 200),
                           width=round(0.022 * s))
    gloss = Image.new("L", (s, s), 0)
    ImageDraw.Draw(gloss).ellipse((round(0.18 * s), round(0.09 * s),
                                   round(0.62 * s), round(0.22 * s)), fill=110)
    badge.paste(Image.new("RGBA", (s, s), (255, 255, 255, 255)), (0, 0),
                gloss.filter(ImageFilter.GaussianBlur(0.02 * s)))
    for cx, cy, r in ((0.80, 0.20, 0.035), (0.86, 0.30, 0.018), (0.17, 0.80, 0.022)):
        draw.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s),
                     fill=(255, 255, 255, 230))
    return badge.resize((SIZE, SIZE), Image.LANCZOS)


def render(item, kind):
    colour = pinyin_art.TYPE_COLOURS[kind]
    badge = _badge(colour)
    palette = pinyin_art.Palette((255, 255, 255), pinyin_art.mix(colour, (255, 255, 255), 0.8),
                                 pinyin_art.mix(colour, (0, 0, 0), 0.35), (255, 255, 255), 60)
    letters = pinyin_art.render(item, 96, palette)
    room = SIZE - 50
    scale = min(1.0, room / letters.width, room / letters.height)
    if scale < 1.0:
        letters = letters.resize((round(letters.width * scale), round(letters.height * scale)),
                                 Image.LANCZOS)
    badge.alpha_composite(letters, ((SIZE - letters.width) // 2,
                                    (SIZE - letters.height) // 2 - 2))
    return badge
