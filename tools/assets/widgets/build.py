#!/usr/bin/python3
"""The spare widgets' back button: sheet ui/common/common0 with the frames
ty_fanhui.png (normal) and ty_fanhui002.png (pressed)."""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import atlas, paths  # noqa: E402

SHEET = "ui/common/common0"
SS = 4
SIZE = 96
WHITE = (255, 255, 255, 255)
RIM = (122, 64, 38, 255)


def back_button(face, shade):
    """A round button with a left arrow; `shade` is its lower edge."""
    img = Image.new("RGBA", (SIZE * SS, SIZE * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def circle(inset, dy, fill):
        d.ellipse(((inset) * SS, (inset + dy) * SS, (SIZE - inset) * SS, (SIZE - inset + dy) * SS), fill=fill)

    circle(2, 0, RIM)
    circle(6, 2, shade)
    circle(6, -2, face)
    c = SIZE / 2
    arrow = [(c - 24, c - 2), (c + 2, c - 26), (c + 2, c - 13), (c + 24, c - 13),
             (c + 24, c + 9), (c + 2, c + 9), (c + 2, c + 22)]
    d.polygon([(x * SS, y * SS) for x, y in arrow], fill=WHITE)
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def main():
    frames = {
        "ty_fanhui.png": back_button((255, 166, 48, 255), (226, 120, 24, 255)),
        "ty_fanhui002.png": back_button((226, 132, 30, 255), (190, 96, 16, 255)),
    }
    atlas.write_sheet(frames, paths.res_file(SHEET + ".png"), paths.res_file(SHEET + ".json"))
    print(f"  {SHEET}")


if __name__ == "__main__":
    main()
