#!/usr/bin/python3
"""The lesson overlay and the result popup: their sheets (step icons, back and
skip buttons, counter plate; answer marks, empty star, popup buttons), their
layouts, and the result sounds (a short fanfare and a star sparkle)."""
import json
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import atlas, audio, paths  # noqa: E402

SS = 4
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

OVERLAY_SHEET = "pinyinCourse/ui"
RESULT_SHEET = "view/jiesuan"
LETTER_SHEET = "pinyinCourse/step1/qi_py1"

CREAM = (255, 248, 230)
BROWN = (122, 64, 38)
WHITE = (255, 255, 255)
GREY = (196, 190, 180)
GREY_DARK = (150, 142, 132)
ORANGE = (246, 150, 60)
ORANGE_DARK = (206, 104, 32)
GOLD = (255, 206, 64)
GOLD_DARK = (226, 150, 20)
GREEN = (92, 190, 90)
GREEN_DARK = (52, 140, 60)
RED = (232, 72, 72)
RED_DARK = (180, 40, 40)
SKY = (120, 190, 250)
SKY_DARK = (66, 136, 214)

# Colour of each step family's icon: find, see and say, trace, tones, ride,
# the two listening places.
STEP_COLOURS = [(236, 96, 96), (246, 150, 60), (240, 196, 40), (92, 190, 90),
                (70, 170, 220), (150, 110, 220), (220, 100, 180)]


def _canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def _box(box):
    return tuple(round(v * SS) for v in box)


def _done(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def _font(size):
    if not FONT.exists():
        sys.exit(f"missing font {FONT} (Debian package fonts-dejavu-core)")
    return ImageFont.truetype(str(FONT), round(size * SS))


def _shade(rgb, k):
    return tuple(max(0, min(255, round(c * k))) for c in rgb)


# --- overlay pictures -----------------------------------------------------------

def step_icon(step, lit):
    """A round badge with the step number; the lit one is coloured and ringed
    with gold, the others are pale."""
    size = 56
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    colour = STEP_COLOURS[step - 1]
    if lit:
        d.ellipse(_box((1, 1, size - 1, size - 1)), fill=GOLD)
        d.ellipse(_box((6, 6, size - 6, size - 6)), fill=colour)
        d.ellipse(_box((12, 9, size - 18, 22)), fill=_shade(colour, 1.25))
        text_fill, stroke = WHITE, _shade(colour, 0.6)
    else:
        d.ellipse(_box((6, 6, size - 6, size - 6)), fill=_shade(colour, 0.55) + (255,))
        d.ellipse(_box((9, 9, size - 9, size - 9)), fill=(238, 232, 222))
        text_fill, stroke = _shade(colour, 0.75), WHITE
    d.text((size * SS / 2, size * SS / 2 + SS), str(step), font=_font(26), fill=text_fill,
           anchor="mm", stroke_width=SS, stroke_fill=stroke)
    return _done(img, size, size)


def bar():
    """The step bar's plate; stretched as a nine-slice (28 px caps)."""
    w, h = 120, 60
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(_box((0, 2, w, h)), 28 * SS, fill=(0, 0, 0, 50))
    d.rounded_rectangle(_box((0, 0, w, h - 3)), 28 * SS, fill=(255, 255, 255, 210))
    return _done(img, w, h)


def round_button(fill, shade, draw_mark, size=96):
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(_box((2, 6, size - 2, size - 1)), fill=shade)
    d.ellipse(_box((2, 2, size - 2, size - 6)), fill=fill)
    d.ellipse(_box((size * 0.25, 10, size * 0.75, 26)), fill=(255, 255, 255, 80))
    draw_mark(d, size)
    return _done(img, size, size)


def _back_mark(d, size):
    """A left arrow."""
    c = size / 2
    pts = [(c - 22, c - 2), (c + 2, c - 24), (c + 2, c - 12), (c + 22, c - 12),
           (c + 22, c + 8), (c + 2, c + 8), (c + 2, c + 20)]
    d.polygon([(x * SS, y * SS) for x, y in pts], fill=WHITE)


def _jump_mark(d, size):
    """Two right-pointing triangles (skip)."""
    c = size / 2
    for dx in (-14, 8):
        pts = [(c + dx - 8, c - 18), (c + dx + 14, c - 2), (c + dx - 8, c + 14)]
        d.polygon([(x * SS, y * SS) for x, y in pts], fill=WHITE)


def plate():
    """The question counter's plate."""
    w, h = 132, 56
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(_box((0, 4, w, h)), 24 * SS, fill=ORANGE_DARK)
    d.rounded_rectangle(_box((0, 0, w, h - 4)), 24 * SS, fill=ORANGE)
    d.rounded_rectangle(_box((6, 6, w - 6, h - 10)), 18 * SS, fill=CREAM)
    return _done(img, w, h)


# --- result pictures ----------------------------------------------------------------

def mark(right):
    size = 64
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    fill, ring = (GREEN, GREEN_DARK) if right else (RED, RED_DARK)
    d.ellipse(_box((2, 2, size - 2, size - 2)), fill=ring)
    d.ellipse(_box((6, 6, size - 6, size - 6)), fill=fill)
    width = round(7 * SS)
    if right:
        d.line(_box((18, 33, 28, 44)), fill=WHITE, width=width)
        d.line(_box((27, 44, 47, 21)), fill=WHITE, width=width)
    else:
        d.line(_box((21, 21, 43, 43)), fill=WHITE, width=width)
        d.line(_box((21, 43, 43, 21)), fill=WHITE, width=width)
    return _done(img, size, size)


def _star_points(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(((cx + r * math.cos(a)) * SS, (cy + r * math.sin(a)) * SS))
    return pts


def empty_star():
    """The place of a star not won: a grey star with a darker rim."""
    size = 120
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    d.polygon(_star_points(size / 2, size / 2 + 4, 56, 26), fill=GREY_DARK)
    d.polygon(_star_points(size / 2, size / 2 + 4, 46, 21), fill=GREY)
    return _done(img, size, size)


def pill(fill, shade, label, w=220, h=90):
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    r = (h - 6) / 2
    d.rounded_rectangle(_box((2, 8, w - 2, h - 2)), round(r * SS), fill=shade)
    d.rounded_rectangle(_box((2, 2, w - 2, h - 10)), round(r * SS), fill=fill)
    d.rounded_rectangle(_box((r, 7, w - r, 13)), 3 * SS, fill=(255, 255, 255, 90))
    label(d, w, h)
    return _done(img, w, h)


def _replay_label(d, w, h):
    """A round arrow."""
    cx, cy, r = w / 2, (h - 8) / 2 + 2, 20
    d.arc(_box((cx - r, cy - r, cx + r, cy + r)), 40, 330, fill=WHITE, width=8 * SS)
    a = math.radians(40)
    tip = (cx + r * math.cos(a), cy + r * math.sin(a))
    pts = [(tip[0] + 10, tip[1] - 14), (tip[0] + 12, tip[1] + 8), (tip[0] - 10, tip[1] + 2)]
    d.polygon([(x * SS, y * SS) for x, y in pts], fill=WHITE)


def _home_label(d, w, h):
    """A little house."""
    cx, cy = w / 2, (h - 8) / 2 + 2
    roof = [(cx - 28, cy - 2), (cx, cy - 26), (cx + 28, cy - 2)]
    d.polygon([(x * SS, y * SS) for x, y in roof], fill=WHITE)
    d.rectangle(_box((cx - 19, cy - 4, cx + 19, cy + 22)), fill=WHITE)
    d.rectangle(_box((cx - 6, cy + 6, cx + 6, cy + 22)), fill=SKY_DARK)


def popup_panel():
    """The result board; stretched as a nine-slice (48 px caps)."""
    w, h = 240, 240
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(_box((4, 10, w - 4, h - 2)), 44 * SS, fill=(0, 0, 0, 70))
    d.rounded_rectangle(_box((2, 2, w - 6, h - 10)), 44 * SS, fill=GOLD_DARK)
    d.rounded_rectangle(_box((12, 12, w - 16, h - 20)), 36 * SS, fill=CREAM)
    return _done(img, w, h)


# --- layouts ----------------------------------------------------------------------

STEP_X0 = 110
STEP_DX = 60


def overlay_layout():
    steps = [{"type": "Button", "name": f"Button_step{i}",
              "normal": {"frame": f"ui/jindu_{i}.png"},
              "position": [STEP_X0 + STEP_DX * (i - 1), 96],
              "touchEnabled": False, "pressedAction": False}
             for i in range(1, 7)]
    # The seventh place, right of the sixth; shown only in nasal-final lessons.
    steps.append({"type": "Button", "name": "Button_step7", "normal": {"frame": "ui/jindu_7.png"},
                  "position": [STEP_X0 + STEP_DX * 6, 96], "visible": False,
                  "touchEnabled": False, "pressedAction": False})
    return {
        "layout": 1,
        "sheets": [OVERLAY_SHEET],
        "root": {
            "type": "Panel", "name": "Panel_commonLayer", "size": [1280, 800],
            "children": [
                {"type": "Panel", "name": "Panel_alignLeftTop", "size": [180, 150], "position": [0, 650],
                 "children": [
                     {"type": "Button", "name": "Button_back", "normal": {"frame": "ui/btn_back.png"},
                      "position": [74, 82], "pressedAction": True},
                 ]},
                {"type": "Panel", "name": "Panel_alignRightTop", "size": [180, 150], "position": [1100, 650],
                 "children": [
                     {"type": "Button", "name": "Button_jump", "normal": {"frame": "ui/btn_jump.png"},
                      "position": [106, 82], "pressedAction": True},
                 ]},
                {"type": "Panel", "name": "Panel_alignCenterTop", "size": [520, 150], "position": [380, 650],
                 "children": [
                     {"type": "ImageView", "name": "Image_stepBg", "image": {"frame": "ui/step_bg.png"},
                      "scale9": [28, 0, 64, 60], "size": [360, 60], "position": [260, 96]},
                     *steps,
                     {"type": "ImageView", "name": "Image_gameStep", "image": {"frame": "ui/game_step_bg.png"},
                      "position": [260, 34], "visible": False,
                      "children": [
                          {"type": "Text", "name": "Text_step", "text": "1/4", "fontSize": 30,
                           "textColor": list(BROWN) + [255], "size": [120, 44], "position": [66, 30],
                           "hAlign": "center", "vAlign": "center"},
                      ]},
                 ]},
            ],
        },
    }


def result_layout():
    marks = [{"type": "ImageView", "name": f"result{i}", "image": {"frame": "jiesuan/js_right.png"},
              "position": [460 + 90 * (i - 1), 352], "visible": False}
             for i in range(1, 6)]
    stars = [{"type": "Node", "name": f"Node_star{i}", "position": [x, y],
              "children": [{"type": "ImageView", "name": "star_null",
                            "image": {"frame": "jiesuan/star_null.png"}}]}
             for i, (x, y) in enumerate(((510, 468), (640, 494), (770, 468)), start=1)]
    return {
        "layout": 1,
        "sheets": [RESULT_SHEET, LETTER_SHEET],
        "root": {
            "type": "Panel", "name": "Panel_result", "size": [1280, 800],
            "children": [
                {"type": "Node", "name": "Node_guang", "position": [640, 470]},
                {"type": "ImageView", "name": "Image_board", "image": {"frame": "jiesuan/board.png"},
                 "scale9": [48, 48, 144, 144], "size": [700, 500], "position": [640, 400],
                 "opacity": 235},
                {"type": "Text", "name": "Text_type", "text": "单韵母：", "fontSize": 40,
                 "textColor": list(BROWN) + [255], "anchor": [1, 0.5], "size": [260, 60],
                 "position": [640, 590], "hAlign": "right", "vAlign": "center"},
                {"type": "ImageView", "name": "Image_py", "image": {"frame": "qi_py1/dym_a.png"},
                 "anchor": [0, 0.5], "position": [650, 590], "scale": 0.6},
                *stars,
                *marks,
                {"type": "Button", "name": "btn_repeat", "normal": {"frame": "jiesuan/btn_repeat.png"},
                 "position": [520, 226], "pressedAction": True},
                {"type": "Button", "name": "btn_home", "normal": {"frame": "jiesuan/btn_home.png"},
                 "position": [760, 226], "pressedAction": True},
            ],
        },
    }


def write_layout(name, tree):
    path = paths.res_file(name + ".layout.json")
    path.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
    print(f"  {name}.layout.json")


def write_sheet(name, images):
    sheet = atlas.write_sheet(images, paths.res_file(name + ".png"), paths.res_file(name + ".json"))
    print(f"  {name} {sheet.width}x{sheet.height}, {len(images)} frames")


# --- sounds ------------------------------------------------------------------------

R = ["-r", str(audio.RATE), "-c", "1", "-b", "16"]


def _note(path, seconds, freq, delay, volume=0.5):
    audio.sox(*audio.SILENCE_IN, *R, path, "synth", str(seconds), "sine", str(freq),
              "sine", "mix", str(freq * 2), "triangle", "mix", str(freq * 3),
              "fade", "q", "0.005", str(seconds), str(seconds * 0.85), "vol", str(volume), "pad", str(delay))


def _mix(out, parts, gain):
    args = ["-m"]
    for p in parts:
        args += ["-v", "1", p]
    audio.sox(*args, *R, out, "gain", "-n", str(gain))


def fanfare(tmp, wav):
    """A rising arpeggio that lands on a held major chord (about 1.3 s)."""
    parts = []
    for k, (freq, delay, length) in enumerate(((523.25, 0.0, 0.22), (659.25, 0.12, 0.22),
                                               (783.99, 0.24, 0.22), (1046.5, 0.36, 0.9))):
        part = tmp / f"fanfare_{k}.wav"
        _note(part, length, freq, delay)
        parts.append(part)
    for k, freq in enumerate((523.25, 659.25, 783.99)):
        part = tmp / f"fanfare_chord_{k}.wav"
        _note(part, 0.9, freq, 0.36, volume=0.3)
        parts.append(part)
    _mix(wav, parts, gain=-2)


def sparkle(tmp, wav):
    """A quick upward shimmer (0.22 s: the effect is tracked until the poll
    after its end, and stars come 0.4 s apart)."""
    sweep, hiss = tmp / "xiu_sweep.wav", tmp / "xiu_hiss.wav"
    audio.sox(*audio.SILENCE_IN, *R, sweep, "synth", "0.22", "sine", "1800-5200",
              "sine", "mix", "3600-7000", "fade", "q", "0.01", "0.22", "0.16", "vol", "0.6")
    audio.sox(*audio.SILENCE_IN, *R, hiss, "synth", "0.22", "whitenoise", "highpass", "5000",
              "fade", "q", "0.02", "0.22", "0.18", "vol", "0.15")
    _mix(wav, [sweep, hiss], gain=-3)


SOUNDS = {"sound/courseResult/win.ogg": fanfare, "sound/courseResult/xiu.ogg": sparkle}


def make_sounds():
    tmp = paths.scratch("course")
    for name, make in SOUNDS.items():
        raw, levelled = tmp / (Path(name).stem + "_raw.wav"), tmp / (Path(name).stem + ".wav")
        make(tmp, raw)
        audio.level(raw, levelled, rms_db=-18.0)
        out = paths.res_file(name)
        audio.encode_ogg(levelled, out, "4")
        print(f"  {name} {audio.duration(out):.2f} s")


def main():
    overlay = {f"ui/jindu_{i}{'a' if lit else ''}.png": step_icon(i, lit)
               for i in range(1, 8) for lit in (False, True)}
    overlay.update({
        "ui/step_bg.png": bar(),
        "ui/btn_back.png": round_button(SKY, SKY_DARK, _back_mark),
        "ui/btn_jump.png": round_button(ORANGE, ORANGE_DARK, _jump_mark),
        "ui/game_step_bg.png": plate(),
    })
    write_sheet(OVERLAY_SHEET, overlay)
    write_sheet(RESULT_SHEET, {
        "jiesuan/js_right.png": mark(True),
        "jiesuan/js_wrong.png": mark(False),
        "jiesuan/star_null.png": empty_star(),
        "jiesuan/board.png": popup_panel(),
        "jiesuan/btn_repeat.png": pill(GREEN, GREEN_DARK, _replay_label),
        "jiesuan/btn_home.png": pill(SKY, SKY_DARK, _home_label),
    })
    write_layout("pinyinCourse/CommonLayer", overlay_layout())
    write_layout("view/courseResultLayer", result_layout())
    make_sounds()


if __name__ == "__main__":
    main()
