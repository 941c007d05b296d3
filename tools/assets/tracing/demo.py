"""Skeletal animations of the tracing step: the writing demonstration
`<c>_xie` of each item ("start0" writes the letter stroke by stroke,
"start1" writes its strokes again, quicker), the four-line grid "4xian3ge"
("start1" draws the lines, "start0" lights the three bands in turn) and the
blinking eyes "yan"."""
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "skeletons"))

import art  # noqa: E402
import derive  # noqa: E402
import forms  # noqa: E402
import render  # noqa: E402
import rig  # noqa: E402

FPS = 24
WRITE_SECONDS = 4.0      # "start0" writes for about this long, whatever the item
WRITE_GAP = 0.25         # between two strokes
MIN_SPEED = 600          # pixels per second
DISC_SPACING = 0.22      # per ink width along a stroke
LETTER_GREY = (228, 226, 236)
GRID_LINE = (120, 170, 230)
GRID_WIDTH = 900
GRID_BAND = 80
BAND_COLOURS = [(255, 214, 120), (140, 220, 150), (150, 200, 255)]


def _disc(size, colour):
    """A hard-edged (smoothed) disc of ink, so a row of them reads as a line."""
    s = size * 4
    img = Image.new("RGBA", (s, s), colour + (0,))
    ImageDraw.Draw(img).ellipse((0, 0, s - 1, s - 1), fill=colour + (255,))
    return img.resize((size, size), Image.LANCZOS)


def _discs(place):
    """Per stroke: the disc centres along its centre-line and its length."""
    out = []
    for stroke in place.strokes:
        px = place.stroke_px(stroke)
        if forms.is_dot(px):
            out.append(([px[0][0]], 0.0))
            continue
        line = [p for piece in px for p in render._dense(piece)]
        step = DISC_SPACING * place.ink
        centres, walked, last = [line[0]], 0.0, line[0]
        for p in line[1:]:
            walked += math.dist(last, p)
            last = p
            if walked >= step:
                centres.append(p)
                walked = 0.0
        if centres[-1] != line[-1]:
            centres.append(line[-1])
        length = sum(math.dist(a, b) for a, b in zip(line, line[1:]))
        out.append((centres, length))
    return out


def timings(place, seconds):
    """(start, duration) of each stroke when the letter is written in about
    `seconds`."""
    discs = _discs(place)
    total = sum(length for _, length in discs)
    room = max(1.0, seconds - WRITE_GAP * len(discs))
    speed = max(MIN_SPEED, total / room)
    t, out = 0.3, []
    for centres, length in discs:
        duration = 0.3 if length == 0 else length / speed
        out.append((t, duration))
        t += duration + WRITE_GAP
    return out, t + 0.3


def _write(anim, slots, times):
    for (start, duration), names in zip(times, slots):
        for k, name in enumerate(names):
            at = round((start + duration * k / max(1, len(names) - 1)) * FPS)
            anim.fade(name, [(0, 0, "step"), (max(1, at), 1)])


def xie(item):
    place = derive.Placement(item)
    ink_colour = tuple(derive.INK_E if item == "e" else derive.INK)
    ghost = render._letter(place, LETTER_GREY, render.RIM, render.RIM_WIDTH)
    disc = _disc(math.ceil(place.ink - 2 * render.RIM_WIDTH), ink_colour)
    dot = _disc(math.ceil((place.ink - 2 * render.RIM_WIDTH) * derive.DOT_SIZE), ink_colour)
    pictures = {"letter": ghost, "ink": disc, "dot": dot}
    a = rig.Armature(f"{item}_xie", FPS)
    a.slot("letter", "root", ["letter"])
    slots = []
    for s, (centres, length) in enumerate(_discs(place)):
        names = []
        for k, (x, y) in enumerate(centres):
            name = f"s{s + 1}_{k}"
            a.slot(name, "root", ["dot" if length == 0 else "ink"], alpha=0,
                   offset=(x - place.width / 2, place.height / 2 - y))
            names.append(name)
        slots.append(names)
    first, end0 = timings(place, WRITE_SECONDS)
    _write(a.animation("start0", round(end0 * FPS)), slots, first)
    again, end1 = timings(place, min(2.4, 0.3 + 0.3 * len(slots)))
    _write(a.animation("start1", round(end1 * FPS)), slots, again)
    return [a], pictures


def seconds(armature, name):
    anim = next(x for x in armature.animations if x.name == name)
    return anim.duration / armature.frame_rate


def grid():
    """Four lines 80 px apart, centred on the armature's origin."""
    line = Image.new("RGBA", (GRID_WIDTH, 6), GRID_LINE + (255,))
    pictures = {"line": line}
    for k, colour in enumerate(BAND_COLOURS):
        pictures[f"band{k + 1}"] = Image.new("RGBA", (GRID_WIDTH, GRID_BAND - 6), colour + (255,))
    a = rig.Armature("4xian3ge", FPS)
    for k, colour in enumerate(BAND_COLOURS):
        y = -GRID_BAND + k * GRID_BAND
        a.slot(f"band{k + 1}", "root", [f"band{k + 1}"], alpha=0, offset=(0, y))
    for k in range(4):
        a.bone(f"line{k + 1}", x=-GRID_WIDTH / 2, y=-1.5 * GRID_BAND + k * GRID_BAND)
        a.slot(f"line{k + 1}", f"line{k + 1}", ["line"], offset=(GRID_WIDTH / 2, 0))
    draw = a.animation("start1", 2 * FPS)
    for k in range(4):
        start = 6 * k
        draw.scale(f"line{k + 1}", [(0, 0.001, 1, "step"), (start, 0.001, 1, "out"), (start + 18, 1, 1)])
    bands = a.animation("start0", 3 * FPS)
    for k in range(3):
        f0 = 6 + 20 * k
        bands.fade(f"band{k + 1}", [(0, 0, "step"), (f0, 0, "inout"), (f0 + 6, 0.8), (f0 + 16, 0.8, "inout"),
                                    (f0 + 20, 0.25)])
    return [a], pictures


def eyes():
    """Two cartoon eyes that blink."""
    white = art.part(34, 40, art.ellipse(), (255, 255, 255), (235, 235, 245), line=(60, 40, 40), line_w=3)
    pupil = Image.new("RGBA", (16 * 4, 18 * 4), (0, 0, 0, 0))
    ImageDraw.Draw(pupil).ellipse((0, 0, 16 * 4 - 1, 18 * 4 - 1), fill=(50, 30, 30, 255))
    pupil = pupil.resize((16, 18), Image.LANCZOS)
    lid = Image.new("RGBA", (40, 8), (0, 0, 0, 0))
    ImageDraw.Draw(lid).rounded_rectangle((0, 0, 39, 7), 4, fill=(60, 40, 40, 255))
    pictures = {"white": white, "pupil": pupil, "lid": lid}
    a = rig.Armature("yan", FPS)
    for side, x in (("l", -24), ("r", 24)):
        a.bone(f"eye_{side}", x=x)
        a.slot(f"white_{side}", f"eye_{side}", ["white"])
        a.slot(f"pupil_{side}", f"eye_{side}", ["pupil"], offset=(3, 4))
        a.slot(f"lid_{side}", f"eye_{side}", ["lid"], index=-1)
    blink = a.animation("start0", 24)
    for side in ("l", "r"):
        blink.scale(f"eye_{side}", [(0, 1, 1), (14, 1, 1, "inout"), (17, 1, 0.15, "inout"), (20, 1, 1)])
        blink.show(f"lid_{side}", [(0, -1), (16, 0), (19, -1)])
    return [a], pictures
