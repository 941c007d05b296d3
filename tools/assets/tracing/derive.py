"""From the letter forms to pixels: the trace letter's placement and ink
width, and the tracing record of each item (check points on the centre-lines
with their corners, guide points beside them, brushes, guide dots, eye
position and the grid height)."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import forms  # noqa: E402
import names  # noqa: E402
import overrides  # noqa: E402

MAX_W, MAX_H = 1040, 560   # largest trace letter: fits 16:10, 16:9 and 4:3 screens
MAX_SCALE = 380            # pixels per band of the largest letters
INK_RATIO = 0.27           # ink width per band
MIN_INK, MAX_INK = 56, 110
BRUSHES = (80, 90, 100, 110, 120, 130, 140, 150, 200)
BRUSH_RATIO = 1.15         # a brush covers its ink with its soft edge to spare
STEM_BRUSH = 150           # the second stroke of b and p; their stems take dotb, dotp
MIN_GAP, MAX_GAP = 30, 250
FRUIT_SIZE = 40            # guide-dot frames are this wide
FRUIT_SCALES = (1, 1.2, 1.4, 1.5, 1.6, 1.8)
INK = (254, 88, 68)
INK_E = (254, 88, 168)
GRID_BAND = 80             # band height of the four-line grid panel
GRID_MIDDLE = 360          # y of the grid's baseline in the panel
GRID_INK = 18
GRID_DEFAULT_Y = 400
DOT_SIZE = 1.1             # a dot's diameter per ink width


class Placement:
    """Where an item's strokes land in its trace letter image (pixels, origin
    bottom-left, y up) and how wide its ink is."""

    def __init__(self, item, band=None, ink=None, pad=16):
        self.item = item
        self.strokes, self.units_w = forms.item_strokes(item)
        ys = [y for s in self.strokes for piece in s for _, y in piece]
        self.y_min, self.y_max = min(ys), max(ys)
        if band is None:
            band = MAX_SCALE
            for _ in range(4):
                ink_px = min(MAX_INK, max(MIN_INK, INK_RATIO * band))
                margin = self._margin(ink_px, pad)
                band = min(MAX_SCALE, (MAX_W - 1 - 2 * margin) / self.units_w,
                           (MAX_H - 1 - 2 * margin) / (self.y_max - self.y_min))
            ink = min(MAX_INK, max(MIN_INK, INK_RATIO * band))
        self.band, self.ink = band, ink
        self.margin = self._margin(ink, pad)
        self.width = math.ceil(self.units_w * band + 2 * self.margin)
        self.height = math.ceil((self.y_max - self.y_min) * band + 2 * self.margin)

    @staticmethod
    def _margin(ink, pad):
        return DOT_SIZE * ink / 2 + pad

    def px(self, point):
        x, y = point
        return (self.margin + x * self.band, self.margin + (y - self.y_min) * self.band)

    def stroke_px(self, stroke):
        return [[self.px(p) for p in piece] for piece in stroke]


def _dp(points, tol):
    """Douglas-Peucker simplification keeping both ends."""
    if len(points) < 3:
        return list(points)
    (x0, y0), (x1, y1) = points[0], points[-1]
    length = math.hypot(x1 - x0, y1 - y0)
    far, worst = 0, -1.0
    for i in range(1, len(points) - 1):
        x, y = points[i]
        d = (abs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / length if length
             else math.hypot(x - x0, y - y0))
        if d > worst:
            far, worst = i, d
    if worst <= tol:
        return [points[0], points[-1]]
    return _dp(points[:far + 1], tol)[:-1] + _dp(points[far:], tol)


def _split_long(points):
    out = [points[0]]
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        parts = math.ceil(d / MAX_GAP)
        for k in range(1, parts + 1):
            out.append((a[0] + (b[0] - a[0]) * k / parts, a[1] + (b[1] - a[1]) * k / parts))
    return out


def _drop_close(points, corners):
    """Removes points nearer than MIN_GAP to the last kept one. Corners and
    the last point stay: a plain point before them goes instead."""
    kept, fixed = [points[0]], [True]
    for i, p in enumerate(points[1:], 1):
        must = i in corners or i == len(points) - 1
        if math.dist(kept[-1], p) >= MIN_GAP:
            kept.append(p)
            fixed.append(must)
        elif must and not fixed[-1]:
            kept[-1], fixed[-1] = p, True
        elif must:
            kept.append(p)
            fixed.append(True)
    return kept


def check_points(stroke_px, ink):
    """The polyline the pen follows: the centre-line simplified within the
    ink, corners kept, neighbours MIN_GAP to MAX_GAP apart."""
    if forms.is_dot(stroke_px):
        return [stroke_px[0][0]]
    points, corners = [], set()
    for piece in stroke_px:
        simple = _split_long(_dp(piece, 0.15 * ink))
        if points and math.dist(points[-1], simple[0]) < 1e-6:
            simple = simple[1:]
        if points:
            corners.add(len(points) - 1)
        points += simple
    points = _drop_close(points, corners)
    return [(round(x, 2), round(y, 2)) for x, y in points]


def guide_points(check, ink):
    """One guide point beside each check point, on the ink: moved off the
    centre-line along the stroke's left normal, in whole pixels."""
    if len(check) == 1:
        x, y = check[0]
        return [(round(x) + 3, round(y) + 4)]
    out = []
    shift = 0.2 * ink
    for i, (x, y) in enumerate(check):
        a, b = check[max(0, i - 1)], check[min(len(check) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy)
        out.append((round(x - dy / d * shift), round(y + dx / d * shift)))
    return out


def brush_for(ink):
    return next(b for b in BRUSHES if b >= BRUSH_RATIO * ink)


def fruit_for(ink, position):
    want = 0.55 * ink / FRUIT_SIZE
    scale = min(FRUIT_SCALES, key=lambda s: abs(s - want))
    return {"scale": scale, "type": (position - 1) % 9 + 1}


def grid_y(item):
    """Height of the grid letter's centre in the grid panel."""
    p = Placement(item, band=GRID_BAND, ink=GRID_INK, pad=4)
    return GRID_MIDDLE + GRID_BAND * (p.y_min + p.y_max) / 2


def _num(v):
    v = round(float(v), 2)
    return int(v) if v == int(v) else v


def record(item, position):
    place = Placement(item)
    checks = [check_points(place.stroke_px(s), place.ink) for s in place.strokes]
    guides = [guide_points(c, place.ink) for c in checks]
    brush = brush_for(place.ink)
    pen = [item, STEM_BRUSH] if item in ("b", "p") else brush
    first_w = forms.LETTERS[forms.item_letters(item)[0]][0]
    eye = place.px((first_w / 2, min(place.y_max, 1.0) * 0.62))
    rec = {
        "spellChar": item,
        "drawNum": len(checks),
        "penType": pen,
        "writeColor": list(INK_E if item == "e" else INK),
        "drawPoint": [round(eye[0]), round(eye[1])],
        "fruit": fruit_for(place.ink, position),
        "starPos": [[[_num(x), _num(y)] for x, y in g] for g in guides],
        "checkPos": [[[_num(x), _num(y)] for x, y in c] for c in checks],
    }
    if position > 3:
        rec["lineGridPosY"] = _num(grid_y(item))
    return rec


def table():
    """The 63 records; a hand-made one (overrides/) replaces its item's."""
    hand = overrides.load()
    return [hand.get(item) or record(item, k) for k, (item, _) in enumerate(names.LESSONS, 1)]
