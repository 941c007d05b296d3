"""Fruits of the picking games, shared by the basket pairs and the trees of
their layouts: a round red apple and a golden pear, each with a leaf."""
from PIL import Image, ImageDraw

import art
from designs import palette

SS = art.SS
LEAF = (90, 190, 80)
STEM = (120, 80, 40)


def _leaf_and_stem(w, top):
    big = Image.new("RGBA", (w * SS, (top + 6) * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    cx = w / 2
    d.line(((cx) * SS, (top + 4) * SS, (cx + 4) * SS, 4 * SS), fill=STEM, width=5 * SS)
    d.ellipse(((cx + 4) * SS, 2 * SS, (cx + 30) * SS, 16 * SS), fill=LEAF, outline=(50, 130, 45), width=2 * SS)
    return big.resize((w, top + 6), Image.LANCZOS)


def apple(size=90):
    body = art.part(size, round(size * 0.9), art.ellipse(), (240, 70, 60), (200, 30, 40),
                    line=(150, 30, 30), line_w=4)
    top = round(size * 0.22)
    image = Image.new("RGBA", (body.width, body.height + top), (0, 0, 0, 0))
    image.alpha_composite(body, (0, top))
    image.alpha_composite(_leaf_and_stem(body.width, top + 6), (0, 0))
    return image


def pear(size=90):
    w, h = size, round(size * 1.2)
    shape = art.polygon([(w * 0.5, 0), (w * 0.68, h * 0.12), (w * 0.72, h * 0.38), (w, h * 0.7),
                         (w * 0.86, h * 0.95), (w * 0.5, h), (w * 0.14, h * 0.95), (0, h * 0.7),
                         (w * 0.28, h * 0.38), (w * 0.32, h * 0.12)])
    body = art.part(w, h, shape, (236, 214, 80), (196, 180, 40), line=(140, 120, 30), line_w=4, soften=6)
    top = round(size * 0.18)
    image = Image.new("RGBA", (body.width, body.height + top), (0, 0, 0, 0))
    image.alpha_composite(body, (0, top))
    image.alpha_composite(_leaf_and_stem(body.width, top + 6), (0, 0))
    return image


def blank():
    """An empty picture for a slot that only holds an outside node."""
    return Image.new("RGBA", (4, 4), (0, 0, 0, 0))


COLOURS = {"apple": palette.RED, "pear": palette.SUN}
