#!/usr/bin/python3
"""Pictures of the message dialog and the parental gate: the panel, the
buttons, the close and wrong marks, and the digit atlas of the gate."""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import paths  # noqa: E402

SS = 4
DIGIT_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
DIGIT_CELL = (44, 64)

CREAM = (255, 248, 230)
ORANGE = (246, 150, 60)
BROWN = (122, 64, 38)
GREEN = (92, 190, 90)
GREEN_DARK = (52, 140, 60)
CORAL = (244, 128, 96)
CORAL_DARK = (200, 86, 64)
SKY = (120, 190, 250)
SKY_DARK = (66, 136, 214)
RED = (232, 72, 72)
WHITE = (255, 255, 255)


def _canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def _box(box):
    return tuple(round(v * SS) for v in box)


def _done(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def panel():
    """The dialog and gate background; stretched as a nine-slice (40 px corners)."""
    w, h = 240, 240
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(_box((4, 8, w - 4, h - 2)), 36 * SS, fill=(0, 0, 0, 60))       # shadow
    d.rounded_rectangle(_box((2, 2, w - 6, h - 8)), 36 * SS, fill=ORANGE)
    d.rounded_rectangle(_box((12, 12, w - 16, h - 18)), 28 * SS, fill=CREAM)
    return _done(img, w, h)


def pill(fill, shade, w=220, h=90):
    """A rounded push button with a darker lower rim and a shine."""
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    r = (h - 6) / 2
    d.rounded_rectangle(_box((2, 8, w - 2, h - 2)), round(r * SS), fill=shade)
    d.rounded_rectangle(_box((2, 2, w - 2, h - 10)), round(r * SS), fill=fill)
    shine = _canvas(w, h)
    ImageDraw.Draw(shine).rounded_rectangle(_box((r, 10, w - r, 22)), 6 * SS, fill=(255, 255, 255, 90))
    return _done(Image.alpha_composite(img, shine), w, h)


def cross(size, fill, ring):
    """A round mark with a white cross."""
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(_box((2, 2, size - 2, size - 2)), fill=ring)
    d.ellipse(_box((8, 8, size - 8, size - 8)), fill=fill)
    a, b = size * 0.32, size * 0.68
    width = round(size * 0.11 * SS)
    d.line(_box((a, a, b, b)), fill=WHITE, width=width)
    d.line(_box((a, b, b, a)), fill=WHITE, width=width)
    return _done(img, size, size)


def digits():
    """'0' to '9' in equal cells, one row, for the gate's digit labels."""
    if not DIGIT_FONT.exists():
        sys.exit(f"missing font {DIGIT_FONT} (Debian package fonts-dejavu-core)")
    cw, ch = DIGIT_CELL
    font = ImageFont.truetype(str(DIGIT_FONT), 54 * SS)
    img = Image.new("RGBA", (cw * 10 * SS, ch * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(10):
        centre = ((i + 0.5) * cw * SS, ch * SS / 2)
        d.text(centre, str(i), font=font, fill=BROWN, anchor="mm",
               stroke_width=2 * SS, stroke_fill=WHITE)
    return img.resize((cw * 10, ch), Image.LANCZOS)


def main():
    outputs = {
        "view/common/panel.png": panel(),
        "view/common/btn_green.png": pill(GREEN, GREEN_DARK),
        "view/common/btn_coral.png": pill(CORAL, CORAL_DARK),
        "view/common/btn_close.png": cross(80, RED, WHITE),
        "view/verification/answer.png": pill(SKY, SKY_DARK, 170, 96),
        "view/verification/wrong.png": cross(96, RED, WHITE),
        "view/verification/digits.png": digits(),
    }
    for name, img in outputs.items():
        img.save(paths.res_file(name), optimize=True)
        print(f"  {name} {img.size[0]}x{img.size[1]}")


if __name__ == "__main__":
    main()
