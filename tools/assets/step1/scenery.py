"""Backgrounds and pictures of the step-1 games, drawn with Pillow.

Layout coordinates have y up from the bottom of the 1280 x 800 design
screen; the helpers here take them that way and turn them into picture rows.
"""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

W, H = 1280, 800
SS = 2


def canvas(top, bottom):
    """A design-sized picture with a vertical gradient, drawn at SS scale."""
    image = Image.new("RGBA", (W * SS, H * SS))
    column = Image.new("RGBA", (1, H * SS))
    for y in range(H * SS):
        t = y / (H * SS - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    image.paste(column.resize((W * SS, H * SS)))
    return image, ImageDraw.Draw(image)


def done(image, size=(W, H)):
    return image.resize(size, Image.LANCZOS)


def box(x0, y0, x1, y1):
    """Design rectangle (y up) as picture pixels at SS scale."""
    return (x0 * SS, (H - y1) * SS, x1 * SS, (H - y0) * SS)


def pts(points):
    return [(x * SS, (H - y) * SS) for x, y in points]


def hills(draw, base, colour, seed, bumps=5):
    rnd = random.Random(seed)
    points = [(0, 0)]
    for i in range(bumps * 8 + 1):
        x = i * W / (bumps * 8)
        points.append((x, base + 40 * math.sin(i / 8 * math.pi + rnd.uniform(-0.2, 0.2))))
    points.append((W, 0))
    draw.polygon(pts(points), fill=colour)


def cloud(draw, x, y, s):
    for dx, dy, r in ((0, 0, 40), (45, 10, 50), (95, 0, 38), (45, -12, 42)):
        draw.ellipse(box(x + dx * s - r * s, y + dy * s - r * s, x + dx * s + r * s, y + dy * s + r * s),
                     fill=(255, 255, 255, 235))


def tree(draw, trunk_x, ground, crown, leaf, dark):
    cx, cy, rx, ry = crown
    draw.rounded_rectangle(box(trunk_x - 45, ground - 10, trunk_x + 45, cy - 40), radius=20 * SS,
                           fill=(150, 95, 50), outline=(110, 65, 35), width=5 * SS)
    for dx, dy, k in ((-0.55, -0.25, 0.55), (0.55, -0.25, 0.55), (0, 0.3, 0.6), (-0.45, 0.35, 0.45),
                      (0.45, 0.35, 0.45), (0, -0.1, 0.75)):
        x, y, r = cx + dx * rx, cy + dy * ry, k
        draw.ellipse(box(x - rx * r, y - ry * r, x + rx * r, y + ry * r), fill=leaf, outline=dark, width=5 * SS)


def orchard(fruit_colour):
    image, d = canvas((150, 210, 255), (215, 240, 255))
    cloud(d, 140, 690, 0.9)
    cloud(d, 980, 720, 1.1)
    hills(d, 260, (150, 215, 120), 3)
    d.rectangle(box(0, 0, W, 150), fill=(110, 190, 90))
    tree(d, 560, 140, (560, 500, 330, 230), (90, 175, 80), (60, 130, 55))
    rnd = random.Random(7)
    for _ in range(26):
        x, y = rnd.uniform(40, 1240), rnd.uniform(20, 130)
        d.ellipse(box(x - 6, y - 6, x + 6, y + 6), fill=rnd.choice([(255, 240, 120), (255, 180, 200), (255, 255, 255)]))
    del fruit_colour
    return done(image)


def sea():
    image, d = canvas((90, 200, 240), (20, 90, 170))
    d.polygon(pts([(0, 0), (0, 120), (300, 140), (640, 110), (980, 145), (1280, 115), (1280, 0)]),
              fill=(240, 210, 150))
    rnd = random.Random(11)
    for x in (80, 200, 1080, 1200, 430, 860):
        h = rnd.uniform(140, 260)
        for k in range(5):
            y0 = 100 + k * h / 5
            d.ellipse(box(x - 18 + 10 * (k % 2), y0, x + 18 + 10 * (k % 2), y0 + h / 4),
                      fill=(60, 170, 90), outline=(40, 120, 70), width=3 * SS)
    for _ in range(30):
        x, y, r = rnd.uniform(0, W), rnd.uniform(150, 780), rnd.uniform(4, 14)
        d.ellipse(box(x - r, y - r, x + r, y + r), outline=(220, 245, 255), width=2 * SS)
    for k in range(7):
        y = 780 - k * 6
        d.line(pts([(0, y), (W, y)]), fill=(150, 225, 255), width=SS)
    return done(image)


def meadow():
    image, d = canvas((160, 215, 255), (225, 245, 255))
    cloud(d, 120, 680, 0.8)
    cloud(d, 1000, 700, 1.0)
    hills(d, 210, (160, 220, 130), 5)
    d.rectangle(box(0, 0, W, 100), fill=(120, 195, 95))
    return done(image)


def maze(route, start):
    image, d = canvas((120, 200, 100), (90, 170, 80))
    rnd = random.Random(13)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        d.rounded_rectangle(box(x - 50, y - 18, x + 50, y + 18), radius=16 * SS, fill=(70, 150, 70),
                            outline=(50, 120, 55), width=3 * SS)
    path = [start, (start[0] + 170, start[1])]
    for x, y in route:
        path += [(path[-1][0], y), (x, y)]
    for width, colour in ((96, (200, 160, 100)), (80, (245, 215, 150))):
        for a, b in zip(path, path[1:]):
            d.line(pts([a, b]), fill=colour, width=width * SS)
        for p in path:
            r = width / 2
            d.ellipse(box(p[0] - r, p[1] - r, p[0] + r, p[1] + r), fill=colour)
    return done(image)


def beach():
    image, d = canvas((120, 200, 255), (200, 235, 255))
    d.rectangle(box(0, 470, W, 600), fill=(60, 160, 220))
    for k in range(6):
        y = 480 + k * 20
        d.line(pts([(0, y), (W, y)]), fill=(140, 210, 245), width=SS)
    d.polygon(pts([(0, 0), (0, 480), (320, 500), (640, 470), (960, 505), (1280, 480), (1280, 0)]),
              fill=(245, 220, 160))
    rnd = random.Random(17)
    for _ in range(120):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 460)
        d.ellipse(box(x - 3, y - 3, x + 3, y + 3), fill=(220, 190, 130))
    cloud(d, 160, 700, 0.8)
    cloud(d, 1000, 720, 1.0)
    d.ellipse(box(1080, 640, 1180, 740), fill=(255, 230, 90))
    return done(image)


def rounded_picture(w, h, fill, line, radius=18, line_w=5, dash=False):
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    rect = (line_w * SS, line_w * SS, (w - line_w) * SS, (h - line_w) * SS)
    if fill:
        d.rounded_rectangle(rect, radius=radius * SS, fill=fill)
    if dash:
        _dashed(d, rect, line, line_w)
    else:
        d.rounded_rectangle(rect, radius=radius * SS, outline=line, width=line_w * SS)
    return big.resize((w, h), Image.LANCZOS)


def _dashed(d, rect, colour, line_w, dash=18):
    x0, y0, x1, y1 = rect
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, int(length / (dash * SS)))
        for k in range(0, n, 2):
            t0, t1 = k / n, min(1, (k + 1) / n)
            d.line((a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0,
                    a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1), fill=colour, width=line_w * SS)


def polygon_picture(w, h, points, fill, line, line_w=6, dash=False):
    """A polygon given in picture pixels (y down)."""
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    scaled = [(x * SS, y * SS) for x, y in points]
    if fill:
        d.polygon(scaled, fill=fill)
    if dash:
        for a, b in zip(scaled, scaled[1:] + scaled[:1]):
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            n = max(1, int(length / (18 * SS)))
            for k in range(0, n, 2):
                t0, t1 = k / n, min(1, (k + 1) / n)
                d.line((a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0,
                        a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1), fill=line, width=line_w * SS)
    else:
        d.line(scaled + scaled[:1], fill=line, width=line_w * SS, joint="curve")
    return big.resize((w, h), Image.LANCZOS)


def soft_shadow(w, h):
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse((4, 4, w - 4, h - 4), fill=(0, 0, 0, 70))
    return image.filter(ImageFilter.GaussianBlur(4))
