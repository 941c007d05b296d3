"""The school letter forms, each held once as the centre-lines of its strokes
in writing order, the way a first-grade class learns them (single-storey a
and g, ü with its two dots).

Units: the middle band of the four-line grid is 1 high; the baseline is
y = 0, the top of the middle band y = 1, ascenders reach y = 2 and
descenders y = -1; x runs from 0 to the letter's width. A stroke is a list
of pieces; where two pieces meet is a corner that the check points keep. A
piece is a list of points (a polyline, dense where it bends). A stroke of
one piece holding one point is a dot.
"""
import math

DENSITY = 48  # samples per full turn of an arc


def arc(cx, cy, rx, ry, start, end):
    """Points of an elliptical arc from `start` to `end` degrees (counter-
    clockwise when end > start, clockwise when end < start)."""
    steps = max(2, math.ceil(abs(end - start) / 360 * DENSITY))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def line(*points):
    return list(points)


def dot(x, y):
    return [[(x, y)]]


# Shared shapes.
def _bowl_left(x_right, top=1.0, bottom=0.0):
    """The left half circle of a, d, g, q: from the upper right, counter-
    clockwise round to the right side again."""
    cy = (top + bottom) / 2
    ry = (top - bottom) / 2
    rx = 0.42
    cx = x_right - rx
    return [arc(cx, cy, rx, ry, 35, 335)]


def _arch_stroke(x0, x1, top=1.0):
    r = (x1 - x0) / 2
    cy = top - 0.45 * r
    curve = arc(x0 + r, cy, r, 0.45 * r, 165, 0)
    return [[(x0, 0.55)] + curve, line((x1, cy), (x1, 0.0))]


def _stem(x, top, bottom):
    return [line((x, top), (x, bottom))]


def _u_first(x0, x1):
    r = (x1 - x0) / 2
    return [line((x0, 1.0), (x0, 0.4)), arc(x0 + r, 0.4, r, 0.4, 180, 360), line((x1, 0.4), (x1, 1.0))]


LETTERS = {
    "a": (0.95, [_bowl_left(0.85), [line((0.85, 1.0), (0.85, 0.12)), arc(0.95, 0.12, 0.1, 0.12, 180, 270)]]),
    "o": (0.95, [[arc(0.475, 0.5, 0.43, 0.5, 115, 115 + 330)]]),
    "e": (0.95, [[line((0.06, 0.5), (0.88, 0.5)), arc(0.47, 0.5, 0.41, 0.5, 0, 320)]]),
    "i": (0.3, [_stem(0.15, 1.0, 0.0), dot(0.15, 1.55)]),
    "u": (0.95, [_u_first(0.08, 0.8), [line((0.8, 1.0), (0.8, 0.12)), arc(0.9, 0.12, 0.1, 0.12, 180, 270)]]),
    "v": (0.95, [_u_first(0.08, 0.8), [line((0.8, 1.0), (0.8, 0.12)), arc(0.9, 0.12, 0.1, 0.12, 180, 270)],
                 dot(0.25, 1.45), dot(0.67, 1.45)]),
    "b": (0.95, [_stem(0.1, 2.0, 0.0), [[(0.1, 0.8)] + arc(0.48, 0.5, 0.38, 0.5, 125, -125)[1:]
                                         + [(0.1, 0.12)]]]),
    "p": (0.95, [_stem(0.1, 1.0, -1.0), [[(0.1, 0.8)] + arc(0.48, 0.5, 0.38, 0.5, 125, -125)[1:]
                                          + [(0.1, 0.12)]]]),
    "m": (1.35, [_stem(0.08, 1.0, 0.0), _arch_stroke(0.08, 0.7), _arch_stroke(0.7, 1.3)]),
    "f": (0.8, [[arc(0.62, 1.6, 0.27, 0.3, 30, 180), line((0.35, 1.6), (0.35, 0.0))],
                [line((0.05, 1.0), (0.75, 1.0))]]),
    "d": (0.95, [_bowl_left(0.85), _stem(0.85, 2.0, 0.0)]),
    "t": (0.75, [[line((0.32, 1.7), (0.32, 0.22)), arc(0.55, 0.22, 0.23, 0.22, 180, 300)],
                 [line((0.05, 1.0), (0.7, 1.0))]]),
    "n": (0.95, [_stem(0.08, 1.0, 0.0), _arch_stroke(0.08, 0.85)]),
    "l": (0.3, [_stem(0.15, 2.0, 0.0)]),
    "g": (0.95, [_bowl_left(0.85), [line((0.85, 1.0), (0.85, -0.55)), arc(0.5, -0.55, 0.35, 0.42, 0, -150)]]),
    "k": (0.9, [_stem(0.1, 2.0, 0.0), [line((0.78, 1.0), (0.12, 0.45)), line((0.12, 0.45), (0.82, 0.0))]]),
    "h": (0.95, [_stem(0.08, 2.0, 0.0), _arch_stroke(0.08, 0.85)]),
    "j": (0.65, [[line((0.5, 1.0), (0.5, -0.55)), arc(0.26, -0.55, 0.24, 0.4, 0, -165)], dot(0.5, 1.55)]),
    "q": (0.95, [_bowl_left(0.85), _stem(0.85, 1.0, -1.0)]),
    "x": (0.9, [[line((0.08, 1.0), (0.82, 0.0))], [line((0.82, 1.0), (0.08, 0.0))]]),
    "z": (0.9, [[line((0.08, 1.0), (0.8, 1.0)), line((0.8, 1.0), (0.08, 0.0)), line((0.08, 0.0), (0.85, 0.0))]]),
    "c": (0.85, [[arc(0.47, 0.5, 0.4, 0.5, 40, 320)]]),
    "s": (0.85, [[arc(0.44, 0.75, 0.34, 0.25, 20, 270), arc(0.44, 0.25, 0.36, 0.25, 90, -200)[1:]]]),
    "r": (0.8, [_stem(0.12, 1.0, 0.0), [[(0.12, 0.55)] + arc(0.52, 0.55, 0.4, 0.4, 170, 70)]]),
    "y": (0.95, [[line((0.08, 1.0), (0.48, 0.0))], [line((0.88, 1.0), (0.2, -1.0))]]),
    "w": (1.25, [[line((0.05, 1.0), (0.33, 0.0)), line((0.33, 0.0), (0.62, 0.85))],
                 [line((0.62, 0.85), (0.9, 0.0)), line((0.9, 0.0), (1.2, 1.0))]]),
}

SPACING = 0.28  # between the letters of an item


def item_letters(item):
    return list(item)


def item_strokes(item):
    """The item's strokes in writing order, letters placed side by side:
    (strokes, width) with every point in units."""
    x = 0.0
    strokes = []
    for letter in item_letters(item):
        width, letter_strokes = LETTERS[letter]
        for stroke in letter_strokes:
            strokes.append([[(px + x, py) for px, py in piece] for piece in stroke])
        x += width + SPACING
    return strokes, x - SPACING


def is_dot(stroke):
    return len(stroke) == 1 and len(stroke[0]) == 1
