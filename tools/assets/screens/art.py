"""Pictures of the parent centre, the card collection, the introduction
screen and the home screen's May-Day look."""
import math
import random
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4
CJK_FONT = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
LATIN_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

CREAM = (255, 248, 230)
ORANGE = (246, 150, 60)
ORANGE_DARK = (214, 110, 40)
BROWN = (122, 64, 38)
SKY = (120, 190, 250)
SKY_DARK = (66, 136, 214)
TEAL = (0, 167, 193)
GREEN = (92, 190, 90)
CORAL = (244, 128, 96)
RED = (232, 72, 72)
GOLD = (255, 200, 60)
WHITE = (255, 255, 255)
GREY = (200, 200, 200)


def font(size, cjk=True):
    path = CJK_FONT if cjk else LATIN_FONT
    if not path.exists():
        raise SystemExit(f"missing font {path} (Debian packages fonts-wqy-microhei, fonts-dejavu-core)")
    return ImageFont.truetype(str(path), size)


def _canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def _box(box):
    return tuple(round(v * SS) for v in box)


def _done(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def rounded(w, h, fill, radius=24, rim=None, rim_w=0, shade=None):
    """A rounded block, optionally with a rim and a darker lower edge."""
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    if shade:
        d.rounded_rectangle(_box((0, 6, w, h)), radius * SS, fill=shade)
        d.rounded_rectangle(_box((0, 0, w, h - 6)), radius * SS, fill=rim or fill)
        if rim:
            d.rounded_rectangle(_box((rim_w, rim_w, w - rim_w, h - 6 - rim_w)), max(1, radius - rim_w) * SS, fill=fill)
    else:
        d.rounded_rectangle(_box((0, 0, w, h)), radius * SS, fill=rim or fill)
        if rim:
            d.rounded_rectangle(_box((rim_w, rim_w, w - rim_w, h - rim_w)), max(1, radius - rim_w) * SS, fill=fill)
    return _done(img, w, h)


def pill_button(w, h, fill, shade, text, text_size=30):
    img = rounded(w, h, fill, radius=h // 2 - 2, shade=shade)
    d = ImageDraw.Draw(img)
    d.text((w / 2, (h - 6) / 2), text, font=font(text_size), fill=WHITE, anchor="mm")
    return img


def circle_icon(size, fill, ring, draw_symbol):
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(_box((2, 2, size - 2, size - 2)), fill=ring)
    d.ellipse(_box((7, 7, size - 7, size - 7)), fill=fill)
    draw_symbol(d, size)
    return _done(img, size, size)


def back_button(size=96):
    def arrow(d, s):
        c = s * SS / 2
        r = s * SS * 0.22
        d.polygon([(c - r, c), (c + r * 0.6, c - r), (c + r * 0.6, c + r)], fill=WHITE)
        d.rectangle((c, c - r * 0.35, c + r * 1.2, c + r * 0.35), fill=WHITE)
    return circle_icon(size, ORANGE, WHITE, arrow)


def arrow_down(size=36):
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    d.polygon(_box((4, 10, size - 4, 10, size / 2, size - 8)), fill=WHITE)
    return _done(img, size, size)


def gender_icon(size, fill, symbol):
    img = circle_icon(size, fill, WHITE, lambda d, s: None)
    d = ImageDraw.Draw(img)
    d.text((size / 2, size / 2), symbol, font=font(int(size * 0.45)), fill=WHITE, anchor="mm")
    return img


def age_picture(age):
    """'N岁' on a bright badge."""
    w, h = 150, 70
    img = rounded(w, h, (255, 255, 255), radius=20, rim=ORANGE, rim_w=4)
    d = ImageDraw.Draw(img)
    d.text((w / 2 - 14, h / 2), str(age), font=font(44, cjk=False), fill=ORANGE_DARK, anchor="mm")
    d.text((w / 2 + 24, h / 2 + 4), "岁", font=font(30), fill=BROWN, anchor="mm")
    return img


def tab_shine(w, h):
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(_box((0, 0, w, h)), 28 * SS, fill=(255, 255, 255, 90))
    img = img.filter(ImageFilter.GaussianBlur(3 * SS))
    return _done(img, w, h)


def tab_content(text, colour, w=200, h=84):
    img = rounded(w, h, colour, radius=30, shade=tuple(max(0, c - 50) for c in colour))
    d = ImageDraw.Draw(img)
    d.text((w / 2, (h - 6) / 2), text, font=font(34), fill=WHITE, anchor="mm")
    return img


def slider_bar(w, h, colour):
    return rounded(w, h, colour, radius=h // 2)


def slider_ball(size, colour):
    img = _canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse(_box((2, 4, size - 2, size)), fill=(0, 0, 0, 50))
    d.ellipse(_box((2, 2, size - 2, size - 4)), fill=WHITE)
    d.ellipse(_box((10, 10, size - 10, size - 12)), fill=colour)
    return _done(img, size, size)


def cell_square(size=90):
    """A white rounded square that the report tints green or red."""
    return rounded(size, size, WHITE, radius=18)


def woman_picture(w=260, h=320):
    """The about page's picture: a smiling figure waving."""
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse(_box((w * 0.2, h * 0.5, w * 0.8, h * 1.05)), fill=CORAL)
    d.ellipse(_box((w * 0.28, h * 0.12, w * 0.72, h * 0.5)), fill=(255, 220, 190))
    d.pieslice(_box((w * 0.24, h * 0.06, w * 0.76, h * 0.4)), 180, 360, fill=BROWN)
    d.ellipse(_box((w * 0.39, h * 0.27, w * 0.44, h * 0.32)), fill=BROWN)
    d.ellipse(_box((w * 0.56, h * 0.27, w * 0.61, h * 0.32)), fill=BROWN)
    d.arc(_box((w * 0.42, h * 0.32, w * 0.58, h * 0.42)), 20, 160, fill=RED, width=3 * SS)
    d.line(_box((w * 0.75, h * 0.62, w * 0.95, h * 0.35)), fill=CORAL, width=18 * SS)
    d.ellipse(_box((w * 0.88, h * 0.27, w * 1.0, h * 0.39)), fill=(255, 220, 190))
    return _done(img, w, h)


def card_face(front, w=240, h=300):
    """The card front (cream with an orange rim) or its back (blue with stars)."""
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(_box((4, 8, w - 2, h)), 26 * SS, fill=(0, 0, 0, 60))
    if front:
        d.rounded_rectangle(_box((2, 2, w - 4, h - 6)), 26 * SS, fill=ORANGE)
        d.rounded_rectangle(_box((12, 12, w - 14, h - 16)), 20 * SS, fill=CREAM)
        d.rounded_rectangle(_box((24, 24, w - 26, h * 0.62)), 16 * SS, fill=(255, 236, 200))
    else:
        d.rounded_rectangle(_box((2, 2, w - 4, h - 6)), 26 * SS, fill=SKY_DARK)
        d.rounded_rectangle(_box((12, 12, w - 14, h - 16)), 20 * SS, fill=SKY)
        rnd = random.Random(7)
        for _ in range(9):
            x, y = rnd.uniform(30, w - 30), rnd.uniform(30, h - 30)
            r = rnd.uniform(6, 12)
            pts = []
            for k in range(10):
                a = math.pi / 2 + k * math.pi / 5
                rr = r if k % 2 == 0 else r * 0.45
                pts.append(((x + rr * math.cos(a)) * SS, (y - rr * math.sin(a)) * SS))
            d.polygon(pts, fill=(255, 255, 255, 150))
        d.text((w / 2 * SS, h / 2 * SS), "?", font=font(110 * SS, cjk=False), fill=(255, 255, 255, 230), anchor="mm")
    return _done(img, w, h)


def sky(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line((0, y, w, y), fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def mayday_background(w=1280, h=800):
    """Evening sky of a holiday, with soft stars."""
    img = sky(w, h, (56, 60, 150), (250, 170, 150)).convert("RGBA")
    d = ImageDraw.Draw(img)
    rnd = random.Random(501)
    for _ in range(70):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.55), rnd.uniform(1, 3)
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 250, 220, 200))
    return img.convert("RGB")


def mayday_top(w=1280, h=300):
    """Strings of lanterns and bunting across the top (Image_3)."""
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    colours = [RED, GOLD, (255, 120, 175), (96, 204, 88), SKY]
    sag = 60
    pts = [(x, 40 + sag * math.sin(math.pi * x / w)) for x in range(0, w + 1, 8)]
    d.line([(x * SS, y * SS) for x, y in pts], fill=BROWN, width=3 * SS)
    for i, x in enumerate(range(40, w, 80)):
        y = 40 + sag * math.sin(math.pi * x / w)
        c = colours[i % len(colours)]
        d.polygon(_box((x - 26, y, x + 26, y, x, y + 52)), fill=c)
    for x in (170, 640, 1110):
        y = 40 + sag * math.sin(math.pi * x / w) + 20
        d.line(_box((x, y - 20, x, y + 40)), fill=BROWN, width=3 * SS)
        d.ellipse(_box((x - 44, y + 40, x + 44, y + 140)), fill=RED)
        d.rectangle(_box((x - 24, y + 32, x + 24, y + 44)), fill=GOLD)
        d.rectangle(_box((x - 24, y + 136, x + 24, y + 148)), fill=GOLD)
        for k in range(5):
            d.line(_box((x - 12 + 6 * k, y + 148, x - 12 + 6 * k, y + 180)), fill=GOLD, width=2 * SS)
    return _done(img, w, h)


def mayday_bottom(w=1280, h=220):
    """Green hills with flowers along the bottom (Image_2)."""
    img = _canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse(_box((-200, 60, 700, 420)), fill=(110, 200, 90))
    d.ellipse(_box((500, 40, 1500, 440)), fill=(90, 184, 80))
    d.rectangle(_box((0, 150, w, h)), fill=(96, 190, 84))
    rnd = random.Random(51)
    for _ in range(40):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(110, h - 14)
        c = rnd.choice([RED, GOLD, WHITE, (255, 120, 175)])
        for k in range(5):
            a = k * 2 * math.pi / 5
            d.ellipse(_box((x + 7 * math.cos(a) - 5, y + 7 * math.sin(a) - 5,
                            x + 7 * math.cos(a) + 5, y + 7 * math.sin(a) + 5)), fill=c)
        d.ellipse(_box((x - 4, y - 4, x + 4, y + 4)), fill=GOLD)
    return _done(img, w, h)


def intro_background(w=1280, h=800):
    img = sky(w, h, (40, 44, 70), (20, 22, 36)).convert("RGBA")
    return img.convert("RGB")


def category_button(text, colour, w=200, h=84):
    return tab_content(text, colour, w, h)


def panel_background(w=1280, h=800):
    """The parent centre and card collection backdrop: a warm sky."""
    return sky(w, h, (255, 236, 200), (255, 214, 170))
