"""The voices' contact sheet: each toned voice's pitch over its tone's shape,
and the per-tone table of mean contours for the README."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import pinyin_art
from voices import checks, pitch

# Chao's five levels of each tone, as (position in the syllable, level).
SHAPES = {1: [(0, 5), (1, 5)], 2: [(0, 3), (1, 5)], 3: [(0, 2), (0.5, 1), (1, 4)],
          4: [(0, 5), (1, 1)]}
CELL_W, CELL_H, COLUMNS = 150, 96, 12
TONE_COLOURS = {1: (40, 140, 245), 2: (40, 175, 85), 3: (150, 85, 230), 4: (250, 82, 70)}


def _toned(measured):
    return sorted(((n, t, v) for n, t, v in measured if t), key=lambda m: (m[1], m[0]))


def table(measured):
    """Markdown table: per tone, the mean contour at 10/30/50/70/90 % and the set's range."""
    ref, (lo, mid, hi) = checks.set_reference(measured)
    lines = ["| tone | files | 10 % | 30 % | 50 % | 70 % | 90 % |", "|---|---|---|---|---|---|---|"]
    for tone in (1, 2, 3, 4):
        points = np.array([v.contour(ref) for _, t, v in measured if t == tone])
        lines.append(f"| {tone} | {len(points)} | " +
                     " | ".join(f"{p:+.1f}" for p in points.mean(axis=0)) + " |")
    lines.append("")
    lines.append(f"Semitones against the set's median F0 ({ref:.0f} Hz); range over all voiced "
                 f"frames {hi - lo:.1f} semitones (5th {lo:+.1f}, 95th {hi:+.1f}).")
    return "\n".join(lines)


def write(path, measured):
    ref, (lo, _, hi) = checks.set_reference(measured)
    toned = _toned(measured)
    rows = (len(toned) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * CELL_W + 20, rows * CELL_H + 60), (236, 242, 248))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(pinyin_art.FONT_FILE.replace("-Bold", ""), 13)
    title = ImageFont.truetype(pinyin_art.FONT_FILE, 18)
    draw.text((10, 12), f"sound/tone: pitch (line) over the tone's shape (band), semitones "
              f"{lo - 2:+.0f}..{hi + 2:+.0f} against {ref:.0f} Hz", font=title, fill=(40, 40, 60))
    top_st, bottom_st = hi + 2, lo - 2

    for k, (name, tone, voice) in enumerate(toned):
        x0 = 10 + (k % COLUMNS) * CELL_W
        y0 = 44 + (k // COLUMNS) * CELL_H
        w, h = CELL_W - 8, CELL_H - 20
        draw.rectangle((x0, y0, x0 + w, y0 + h), fill=(255, 255, 255), outline=(200, 205, 215))

        def y_of(st):
            return y0 + h * (top_st - st) / (top_st - bottom_st)

        def level(chao):
            return lo + (chao - 1) / 4 * (hi - lo)
        shape = [(x0 + 6 + p * (w - 12), y_of(level(c))) for p, c in SHAPES[tone]]
        draw.line(shape, fill=pinyin_art.mix(TONE_COLOURS[tone], (255, 255, 255), 0.75),
                  width=12, joint="curve")
        st = voice.semitones(ref)
        n = len(st)
        points = [(x0 + 6 + i / max(1, n - 1) * (w - 12), y_of(s)) for i, s in enumerate(st)
                  if not np.isnan(s)]
        draw.line(points, fill=pinyin_art.mix(TONE_COLOURS[tone], (0, 0, 0), 0.3), width=2)
        label = f"{name.rsplit('/', 1)[1][:-4]}  {n * pitch.HOP * 1000 // pitch.RATE} ms"
        draw.text((x0 + 2, y0 + h + 2), label, font=font, fill=(90, 90, 110))
    path.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(path)
