#!/usr/bin/python3
"""Shared pictures: the pointing hand of the hand guide and the focus frame."""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import atlas, paths  # noqa: E402

SS = 4
SKIN = (255, 214, 178)
SKIN_SHADE = (251, 200, 163)
LINE = (122, 64, 38)
CUFF = (70, 150, 240)


def _scaled(box):
    return tuple(round(v * SS) for v in box)


def finger():
    """A hand pointing up and a little left; the fingertip is near the top left."""
    w, h = 120, 150
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    shapes = [
        ((30, 6, 56, 84), 13),    # index finger
        ((50, 56, 72, 92), 11),   # middle finger, curled
        ((66, 62, 88, 96), 11),   # ring finger
        ((82, 70, 101, 100), 10),  # little finger
        ((28, 70, 100, 128), 24),  # palm
        ((8, 78, 40, 104), 13),   # thumb
    ]
    cuff = (34, 118, 98, 142)
    line = 3.2 * SS
    for box, r in shapes:
        grown = (box[0] - 3.2, box[1] - 3.2, box[2] + 3.2, box[3] + 3.2)
        d.rounded_rectangle(_scaled(grown), round((r + 3.2) * SS), fill=LINE)
    d.rounded_rectangle(_scaled((cuff[0] - 3.2, cuff[1] - 3.2, cuff[2] + 3.2, cuff[3] + 3.2)),
                        round(9 * SS), fill=LINE)
    for box, r in shapes:
        d.rounded_rectangle(_scaled(box), round(r * SS), fill=SKIN)
    # Creases between the curled fingers and a shade under the knuckles.
    for x in (50, 66, 82):
        d.line(_scaled((x + 1, 74, x + 1, 88)), fill=LINE, width=round(line * 0.7))
    d.rounded_rectangle(_scaled((36, 100, 94, 122)), round(12 * SS), fill=SKIN_SHADE)
    d.ellipse(_scaled((36, 14, 46, 30)), fill=(255, 240, 225))   # nail shine
    d.rounded_rectangle(_scaled(cuff), round(6 * SS), fill=CUFF)
    d.line(_scaled((40, 126, 92, 126)), fill=(150, 200, 255), width=round(3 * SS))
    img = img.rotate(12, resample=Image.BICUBIC, center=(w * SS / 2, h * SS / 2))
    img = img.resize((w, h), Image.LANCZOS)
    return _sticker_edge(img, 3)


def _sticker_edge(img, width):
    """A soft white rim around the picture so it reads on any background."""
    alpha = img.getchannel("A").filter(ImageFilter.MaxFilter(2 * width + 1))
    alpha = alpha.filter(ImageFilter.GaussianBlur(0.8))
    rim = Image.new("RGBA", img.size, (255, 255, 255, 0))
    rim.putalpha(alpha.point(lambda v: v * 230 // 255))
    rim.alpha_composite(img)
    return rim


def focus_frame():
    """100 x 100 nine-slice frame: a glowing rounded ring, clear inside."""
    size = 100
    s = size * SS
    ring = Image.new("L", (s, s), 0)
    ImageDraw.Draw(ring).rounded_rectangle(_scaled((8, 8, 92, 92)), round(22 * SS),
                                           outline=255, width=round(7 * SS))
    glow = ring.filter(ImageFilter.GaussianBlur(4 * SS)).point(lambda v: min(255, v * 2))
    img = Image.new("RGBA", (s, s), (255, 200, 40, 0))
    img.paste(Image.new("RGBA", (s, s), (255, 196, 40, 255)), (0, 0), glow)
    body = Image.new("RGBA", (s, s), (255, 232, 90, 255))
    img.paste(body, (0, 0), ring)
    inner = Image.new("L", (s, s), 0)
    ImageDraw.Draw(inner).rounded_rectangle(_scaled((11, 11, 89, 89)), round(19 * SS),
                                            outline=255, width=round(2 * SS))
    img.paste(Image.new("RGBA", (s, s), (255, 255, 230, 255)), (0, 0), inner)
    return img.resize((size, size), Image.LANCZOS)


def main():
    for name, make in (("common/finger.png", finger), ("common/TVSelected.png", focus_frame)):
        atlas.save_png(make(), paths.res_file(name))
        print(f"  {name}")


if __name__ == "__main__":
    main()
