"""paopao000: soap bubbles rising slowly across the whole home screen and
swaying as they go ("start0", 10 s, looping). The display sits at the
middle of the 1280 x 800 screen; bubbles start below it and leave above."""
import random

from PIL import Image, ImageDraw, ImageFilter

import rig

LOOP = 240
BUBBLES = 14
BOTTOM, TOP = 470, -470
SIZES = (36, 52, 70, 90)
SS = 4


def bubble(size, tint):
    """A clear bubble: faint tinted film, bright rim, two glints."""
    s = size * SS
    img = Image.new("RGBA", (s, s), tint + (0,))
    d = ImageDraw.Draw(img)
    d.ellipse((2, 2, s - 2, s - 2), fill=tint + (48,), outline=(255, 255, 255, 200), width=max(2, s // 22))
    film = Image.new("RGBA", (s, s), (255, 255, 255, 0))
    ImageDraw.Draw(film).ellipse((s * 0.18, s * 0.14, s * 0.5, s * 0.4), fill=(255, 255, 255, 190))
    img.alpha_composite(film.filter(ImageFilter.GaussianBlur(s / 30)))
    d.ellipse((s * 0.62, s * 0.64, s * 0.74, s * 0.76), fill=(255, 255, 255, 150))
    return img.resize((size, size), Image.LANCZOS)


def build(stem):
    rnd = random.Random(606)
    tints = [(170, 225, 255), (255, 205, 235), (210, 250, 210), (255, 240, 190)]
    pictures = {f"bubble{n}": bubble(size, tints[n % len(tints)]) for n, size in enumerate(SIZES)}
    a = rig.Armature("paopao000")
    anim = a.animation("start0", LOOP, play_times=0)
    for i in range(BUBBLES):
        x = -600 + 1200 * (i + 0.5) / BUBBLES + rnd.uniform(-30, 30)
        a.bone(f"rise{i}", x=x)
        a.bone(f"sway{i}", f"rise{i}")
        a.slot(f"bubble{i}", f"sway{i}", [f"bubble{rnd.randrange(len(SIZES))}"], alpha=rnd.uniform(0.75, 1))
        # Bottom to top once a loop, starting at its own point of the climb;
        # the jump back to the bottom happens off screen.
        phase = rnd.randrange(LOOP)
        start = BOTTOM + (TOP - BOTTOM) * phase / LOOP
        top_at = LOOP - phase
        keys = [(0, 0, start)]
        if 0 < top_at < LOOP:
            keys += [(top_at, 0, TOP, "step"), (top_at + 1, 0, BOTTOM + (TOP - BOTTOM) / LOOP)]
        keys.append((LOOP, 0, start if top_at < LOOP else TOP))
        anim.move(f"rise{i}", keys)
        swing = rnd.uniform(14, 30)
        quarter = LOOP // 4
        anim.move(f"sway{i}", [(0, 0, 0, "inout"), (quarter, swing, 0, "inout"), (2 * quarter, 0, 0, "inout"),
                               (3 * quarter, -swing, 0, "inout"), (LOOP, 0, 0)])
        anim.scale(f"sway{i}", [(0, 1, 1, "inout"), (2 * quarter, 1.08, 0.94, "inout"), (LOOP, 1, 1)])
    return [a], pictures
