"""xuanzhong: the current lesson's markers on the home screen.

"xuanzhong" ("start0", looping): a warm glowing frame that breathes behind
the current card (the card is 228 x 300 at its 1.2 scale) with sparkles
twinkling at its corners. "dian000" ("start0", looping): a golden arrow
under the card that bobs up towards it over a soft shadow."""
import art
import rig
from designs import palette

from PIL import Image, ImageDraw, ImageFilter

LOOP = 36
SS = 4


def frame_glow(w, h):
    """A soft rounded ring of light around a w x h card."""
    pad = 40
    W, H = (w + 2 * pad) * SS, (h + 2 * pad) * SS
    ring = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(ring)
    d.rounded_rectangle((pad * SS * 0.55, pad * SS * 0.55, W - pad * SS * 0.55, H - pad * SS * 0.55),
                        46 * SS, fill=255)
    d.rounded_rectangle((pad * SS * 1.05, pad * SS * 1.05, W - pad * SS * 1.05, H - pad * SS * 1.05),
                        30 * SS, fill=0)
    ring = ring.filter(ImageFilter.GaussianBlur(9 * SS))
    img = Image.new("RGBA", (W, H), (255, 226, 90, 0))
    img.putalpha(ring)
    return img.resize((w + 2 * pad, h + 2 * pad), Image.LANCZOS)


def arrow():
    w, h = 70, 64
    shape = [(0.5, 0.0), (1.0, 0.55), (0.7, 0.55), (0.7, 1.0), (0.3, 1.0), (0.3, 0.55), (0.0, 0.55)]
    return art.part(w, h, art.polygon([(x * w, y * h) for x, y in shape]),
                    palette.SUN, palette.ORANGE, line=(200, 110, 20), line_w=5, soften=2)


def shadow():
    img = Image.new("RGBA", (80 * SS, 24 * SS), (60, 40, 20, 0))
    ImageDraw.Draw(img).ellipse((0, 0, 80 * SS, 24 * SS), fill=(60, 40, 20, 70))
    return img.filter(ImageFilter.GaussianBlur(3 * SS)).resize((80, 24), Image.LANCZOS)


def _frame():
    pictures = {"glow": frame_glow(228, 300),
                "sparkle": art.part(30, 30, art.star(points=4, ratio=0.32), (255, 255, 220), palette.SUN,
                                    line=palette.ORANGE, line_w=2, sheen=0)}
    a = rig.Armature("xuanzhong")
    a.bone("glow")
    a.slot("glow", "glow", ["glow"])
    corners = [(-124, -160), (124, -150), (130, 150), (-130, 156)]
    for i, (x, y) in enumerate(corners):
        a.bone(f"spark{i}", x=x, y=y)
        a.slot(f"spark{i}", f"spark{i}", ["sparkle"])
    anim = a.animation("start0", LOOP, play_times=0)
    half = LOOP // 2
    anim.scale("glow", [(0, 1, 1, "inout"), (half, 1.05, 1.04, "inout"), (LOOP, 1, 1)])
    anim.fade("glow", [(0, 0.7, "inout"), (half, 1, "inout"), (LOOP, 0.7)])
    for i in range(len(corners)):
        peak = (i * LOOP // len(corners) + LOOP // 8) % LOOP
        keys = sorted({0, LOOP, peak, (peak - 6) % LOOP, (peak + 6) % LOOP})

        def size(t, peak=peak):
            d = min(abs(t - peak), LOOP - abs(t - peak))
            return max(0.2, 1.1 - d / 6)
        anim.scale(f"spark{i}", [(t, size(t), size(t)) for t in keys])
        anim.turn(f"spark{i}", [(0, 0), (LOOP, 90)])
    return a, pictures


def _marker():
    pictures = {"arrow": arrow(), "shadow": shadow()}
    a = rig.Armature("dian000")
    a.bone("shadow", y=44)
    a.slot("shadow", "shadow", ["shadow"])
    a.bone("arrow")
    a.slot("arrow", "arrow", ["arrow"])
    anim = a.animation("start0", LOOP, play_times=0)
    half = LOOP // 2
    anim.move("arrow", [(0, 0, 0, "inout"), (half, 0, -18, "inout"), (LOOP, 0, 0)])
    anim.scale("arrow", [(0, 1, 1, "inout"), (half, 0.96, 1.06, "inout"), (LOOP, 1, 1)])
    anim.scale("shadow", [(0, 1, 1, "inout"), (half, 0.75, 0.75, "inout"), (LOOP, 1, 1)])
    return a, pictures


def build(stem):
    frame, frame_pictures = _frame()
    marker, marker_pictures = _marker()
    return [frame, marker], {**frame_pictures, **marker_pictures}
