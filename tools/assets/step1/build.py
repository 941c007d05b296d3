#!/usr/bin/python3
"""The step-1 games' layouts, pictures, spoken prompts and effects."""
import json
import sys

from PIL import Image, ImageDraw
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "skeletons"))

from common import audio, paths  # noqa: E402
import art  # noqa: E402
from designs import fruit  # noqa: E402
import layouts  # noqa: E402
import scenery  # noqa: E402
import sounds  # noqa: E402

B = layouts.BASE

# Outline i of the house: its shape (picture pixels, y down), size and colour.
PIECES = {
    1: ("jm5_0.png", (330, 160), "rect", (250, 120, 90)),
    2: ("jm7_0.png", (160, 160), "rect", (90, 170, 240)),
    3: ("jm4_0.png", (160, 160), "rect", (110, 200, 110)),
    4: ("jm1_0.png", (360, 170), "roof", (250, 190, 60)),
}


def _shape(kind, w, h):
    if kind == "roof":
        return [(6, h - 6), (w / 2, 6), (w - 6, h - 6)]
    return None


def block(i, dash=False, fill=True):
    _, (w, h), kind, colour = PIECES[i]
    line = art.shade(colour, 0.4) if not dash else (120, 110, 100, 255)
    body = colour + (255,) if fill else None
    if kind == "roof":
        return scenery.polygon_picture(w, h, _shape(kind, w, h), body, line, line_w=6, dash=dash)
    return scenery.rounded_picture(w, h, body, line, radius=16, line_w=6, dash=dash)


def finished(i):
    """A placed piece of the house: the block's colour with its windows, door or tiles."""
    image = block(i)
    _, (w, h), kind, colour = PIECES[i]
    d = ImageDraw.Draw(image)
    light, line = (255, 250, 220), art.shade(colour, 0.4)
    if kind == "roof":
        for k in range(1, 4):
            y = h * k / 4
            half = (w / 2 - 6) * y / (h - 6)
            d.line((w / 2 - half + 10, y, w / 2 + half - 10, y), fill=line, width=4)
    elif i == 1:
        d.rounded_rectangle((w / 2 - 30, h * 0.3, w / 2 + 30, h - 8), radius=10, fill=(150, 95, 50), outline=line, width=4)
        d.ellipse((w / 2 + 14, h * 0.62, w / 2 + 22, h * 0.62 + 8), fill=light)
    else:
        d.rounded_rectangle((w * 0.22, h * 0.22, w * 0.78, h * 0.78), radius=8, fill=light, outline=line, width=5)
        d.line((w / 2, h * 0.22, w / 2, h * 0.78), fill=line, width=4)
        d.line((w * 0.22, h / 2, w * 0.78, h / 2), fill=line, width=4)
    return image


def mask_picture():
    """The finale's backdrop: a warm veil with a burst of light in the middle."""
    image = Image.new("RGBA", (1280, 800), (255, 236, 190, 215))
    rays = art.rays(900, (255, 250, 220), count=16)
    image.alpha_composite(rays, (190, -50))
    image.alpha_composite(art.glow(700, (255, 255, 235)), (290, 50))
    return image


def pictures():
    apple, pear = fruit.apple(150), fruit.pear(124)
    out = {
        f"{B}/pickapple/base/bg.png": scenery.orchard((240, 70, 60)),
        f"{B}/pickapple/base/apple.png": apple,
        f"{B}/pickpear/base/bg.png": scenery.orchard((236, 214, 80)),
        f"{B}/pickpear/base/pear.png": pear,
        f"{B}/catchFish/bg.png": scenery.sea(),
        f"{B}/catchFish/kuang.png": scenery.rounded_picture(108, 112, (255, 255, 255, 170), (255, 255, 255, 255),
                                                             radius=26, line_w=5),
        f"{B}/dajimu/bg.png": scenery.meadow(),
        f"{B}/migong/bg.png": scenery.maze(layouts.PUMPKINS, layouts.RUNNER),
        f"{B}/migong/maskbg.png": mask_picture(),
        f"{B}/washa/bg.png": scenery.beach(),
        f"{B}/washa/ban.png": art.part(220, 70, art.ellipse(), (225, 190, 120), (200, 160, 95), line_w=5, sheen=0),
        f"{B}/washa/shatan.png": art.part(90, 100, art.rounded(20), (80, 170, 240), (50, 120, 200), line_w=5),
    }
    for i in PIECES:
        out[f"{B}/dajimu/jimu{i}.png"] = block(i)
        out[f"{B}/dajimu/xu{i}.png"] = block(i, dash=True, fill=False)
        out[f"{B}/dajimu/changePic/{PIECES[i][0]}"] = finished(i)
    return out


def main():
    for name, image in pictures().items():
        image.save(paths.res_file(name), optimize=True)
        print(f"  {name} {image.size[0]}x{image.size[1]}")
    for name, make in layouts.LAYOUTS.items():
        text = json.dumps({"layout": 1, "root": make()}, indent=1, ensure_ascii=False) + "\n"
        paths.res_file(name + ".layout.json").write_text(text, encoding="utf-8")
        print(f"  {name}.layout.json")
    sounds.build()


if __name__ == "__main__":
    main()
