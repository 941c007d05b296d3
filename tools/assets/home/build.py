#!/usr/bin/python3
"""The home screen: its background pictures, the sheet "mainscene/mainIcon"
(lesson cards, lock and current-lesson badges, stars, category and entry
buttons), the layout "mainscene/mainscene" and the calm music loop
"sound/bgm.ogg". Writes build/assets/home_preview.png to look over."""
import json
import math
import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "sounds"))

from common import atlas, audio, paths, pinyin_art  # noqa: E402
import music  # noqa: E402

SS = 3
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SHEET = "mainscene/mainIcon"
LAYOUT = "mainscene/mainscene"
BACKGROUND = "mainscene/mainbg.png"
CLOUDS = "mainscene/mainbg03.png"
HILLS = "mainscene/mainbg02.png"
MUSIC = "sound/bgm.ogg"

CELL = (180, 240)        # the lesson card
ROW = (220, 520)         # a row: the card at its 1.2 scale, with room for its marker
LIST_Y, LIST_H = 120, 520
CARD_Y = 300             # the card's centre in its row

CREAM = (255, 250, 238)
INK = (96, 62, 44)
WHITE = (255, 255, 255)
GOLD = (255, 196, 40)
TYPES = pinyin_art.TYPE_COLOURS
# The five categories of the row: their button, type colour and name.
CATEGORIES = [
    ("Button_dym", TYPES["dym"], "单韵母"),
    ("Button_sm", TYPES["sm"], "声母"),
    ("Button_fym", TYPES["fym"], "复韵母"),
    ("Button_qhbym", TYPES["qbym"], "前后鼻韵母"),
    ("Button_ztrd", TYPES["zt"], "整体认读"),
]


def mix(a, b, t):
    return pinyin_art.mix(a, b, t)


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def done(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def box(*values):
    return tuple(round(v * SS) for v in values)


def font(size):
    return ImageFont.truetype(CJK_FONT, round(size * SS))


def vertical_gradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line((0, y, w, y), fill=mix(top, bottom, y / max(1, h - 1)) + (255,))
    return img


def soft_shadow(shape_box, radius, blur, alpha, size):
    layer = Image.new("L", size, 0)
    ImageDraw.Draw(layer).rounded_rectangle(shape_box, radius, fill=alpha)
    return layer.filter(ImageFilter.GaussianBlur(blur))


# --- background ------------------------------------------------------------

def background():
    """Sky, a soft sun and far hills; 1280 x 800."""
    w, h = 1280, 800
    img = vertical_gradient(w, h, (120, 200, 255), (214, 244, 255))
    sun = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ds = ImageDraw.Draw(sun)
    for r, a in ((190, 40), (140, 70), (96, 255)):
        ds.ellipse((1080 - r, 130 - r, 1080 + r, 130 + r), fill=(255, 238, 150, a))
    img.alpha_composite(sun.filter(ImageFilter.GaussianBlur(6)))
    hills = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    dh = ImageDraw.Draw(hills)
    for cx, cy, rx, colour in ((180, 760, 520, (170, 226, 160)), (760, 800, 640, (150, 214, 146)),
                               (1250, 760, 460, (176, 230, 168))):
        dh.ellipse((cx - rx, cy - 240, cx + rx, cy + 240), fill=colour + (255,))
    img.alpha_composite(hills)
    return img.convert("RGB")


def cloud(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (255, 255, 255, 0))
    d = ImageDraw.Draw(img)
    for fx, fy, fr in ((0.25, 0.62, 0.30), (0.48, 0.42, 0.38), (0.72, 0.6, 0.28), (0.5, 0.7, 0.3)):
        r = fr * h
        d.ellipse(box(fx * w - r * 1.2, fy * h - r, fx * w + r * 1.2, fy * h + r), fill=(255, 255, 255, 235))
    return done(img.filter(ImageFilter.GaussianBlur(SS)), w, h)


def clouds():
    """Clouds along the top, on a clear layer of 1280 x 300."""
    img = Image.new("RGBA", (1280, 300), (0, 0, 0, 0))
    for x, y, w in ((40, 70, 230), (420, 30, 180), (760, 90, 210), (1010, 20, 150)):
        img.alpha_composite(cloud(w, round(w * 0.5)), (x, y))
    return img


def grass():
    """Front hills with flowers, on a clear layer of 1280 x 220."""
    w, h = 1280, 220
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse(box(-300, 70, 760, 520), fill=(104, 196, 96, 255))
    d.ellipse(box(500, 90, 1600, 560), fill=(92, 184, 88, 255))
    d.ellipse(box(-200, 120, 700, 560), fill=(120, 206, 104, 255))
    rnd = random.Random(7)
    for _ in range(34):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(150, h - 12)
        petal = rnd.choice([(255, 255, 255), (255, 220, 90), (255, 160, 190)])
        for k in range(5):
            a = k * 2 * math.pi / 5
            px, py = x + 6 * math.cos(a), y + 6 * math.sin(a)
            d.ellipse(box(px - 4.5, py - 4.5, px + 4.5, py + 4.5), fill=petal + (255,))
        d.ellipse(box(x - 3.5, y - 3.5, x + 3.5, y + 3.5), fill=(255, 190, 40, 255))
    return done(img, w, h)


# --- sheet frames --------------------------------------------------------------

def card(colour):
    """A lesson card: a coloured frame around a cream face, a header band."""
    w, h = CELL
    img = canvas(w, h)
    shadow = soft_shadow(box(6, 12, w - 6, h - 2), 30 * SS, 4 * SS, 90, img.size)
    img.paste(Image.new("RGBA", img.size, mix(colour, (0, 0, 0), 0.5) + (255,)), mask=shadow)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box(4, 4, w - 4, h - 10), 30 * SS, fill=colour + (255,))
    d.rounded_rectangle(box(14, 52, w - 14, h - 22), 22 * SS, fill=CREAM + (255,))
    return done(img, w, h)


def badge(fill, glyph):
    s = 72
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse(box(3, 6, s - 3, s - 1), fill=mix(fill, (0, 0, 0), 0.4) + (255,))
    d.ellipse(box(3, 3, s - 3, s - 5), fill=WHITE + (255,))
    d.ellipse(box(8, 8, s - 8, s - 10), fill=fill + (255,))
    glyph(d, s)
    return done(img, s, s)


def lock_glyph(d, s):
    c = s / 2
    d.arc(box(c - 12, c - 22, c + 12, c + 4), 180, 360, fill=WHITE + (255,), width=round(6 * SS))
    d.line(box(c - 12, c - 9, c - 12, c - 2), fill=WHITE + (255,), width=round(6 * SS))
    d.line(box(c + 12, c - 9, c + 12, c - 2), fill=WHITE + (255,), width=round(6 * SS))
    d.rounded_rectangle(box(c - 17, c - 4, c + 17, c + 19), 5 * SS, fill=WHITE + (255,))
    d.ellipse(box(c - 4, c + 2, c + 4, c + 10), fill=(150, 150, 160, 255))


def play_glyph(d, s):
    c = s / 2
    d.polygon([box(c - 9, c - 15)[0:2], box(c + 16, c)[0:2], box(c - 9, c + 15)[0:2]], fill=WHITE + (255,))


def star(filled):
    s = 44
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    pts = []
    for k in range(10):
        r = (s / 2 - 2) if k % 2 == 0 else (s / 2 - 2) * 0.48
        a = math.radians(-90 + k * 36)
        pts.append((round((s / 2 + r * math.cos(a)) * SS), round((s / 2 + 1 + r * math.sin(a)) * SS)))
    if filled:
        d.polygon(pts, fill=(214, 140, 10, 255))
        inner = [(round(s / 2 * SS + (x - s / 2 * SS) * 0.82), round((s / 2 + 1) * SS + (y - (s / 2 + 1) * SS) * 0.82))
                 for x, y in pts]
        d.polygon(inner, fill=GOLD + (255,))
    else:
        d.polygon(pts, fill=(226, 214, 196, 255))
        inner = [(round(s / 2 * SS + (x - s / 2 * SS) * 0.7), round((s / 2 + 1) * SS + (y - (s / 2 + 1) * SS) * 0.7))
                 for x, y in pts]
        d.polygon(inner, fill=(246, 238, 224, 255))
    return done(img, s, s)


def pill(text, colour, chosen):
    """A category button: white with coloured text, or filled when chosen."""
    w, h = 200, 76
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    dark = mix(colour, (0, 0, 0), 0.35)
    d.rounded_rectangle(box(2, 8, w - 2, h - 2), 32 * SS, fill=dark + (255,))
    face = colour if chosen else WHITE
    d.rounded_rectangle(box(2, 2, w - 2, h - 8), 32 * SS, fill=face + (255,))
    if chosen:
        d.rounded_rectangle(box(8, 8, w - 8, h - 14), 26 * SS, outline=WHITE + (255,), width=round(3 * SS))
    f = font(30 if len(text) < 5 else 27)
    ink = WHITE if chosen else dark
    bbox = d.textbbox((0, 0), text, font=f)
    tx = (w * SS - (bbox[2] - bbox[0])) / 2 - bbox[0]
    ty = ((h - 6) * SS - (bbox[3] - bbox[1])) / 2 - bbox[1]
    d.text((tx, ty), text, font=f, fill=ink + (255,))
    return done(img, w, h)


def round_button(colour, glyph):
    s = 110
    img = canvas(s, s)
    d = ImageDraw.Draw(img)
    d.ellipse(box(4, 10, s - 4, s - 2), fill=mix(colour, (0, 0, 0), 0.4) + (255,))
    d.ellipse(box(4, 4, s - 4, s - 8), fill=WHITE + (255,))
    d.ellipse(box(11, 11, s - 11, s - 15), fill=colour + (255,))
    glyph(d, s)
    return done(img, s, s)


def face_glyph(d, s):
    c = s / 2
    d.ellipse(box(c - 14, c - 30, c + 14, c - 2), fill=WHITE + (255,))
    d.pieslice(box(c - 26, c - 2, c + 26, c + 44), 180, 360, fill=WHITE + (255,))


def cards_glyph(d, s):
    c = s / 2
    d.rounded_rectangle(box(c - 22, c - 24, c + 12, c + 18), 5 * SS, fill=(255, 255, 255, 160))
    d.rounded_rectangle(box(c - 12, c - 18, c + 22, c + 24), 5 * SS, fill=WHITE + (255,))


def frames():
    images = {}
    for kind, colour in TYPES.items():
        images[f"mainIcon/pinyin_{kind}_bg.png"] = card(colour)
    images["mainIcon/zt03.png"] = badge((255, 170, 30), play_glyph)
    images["mainIcon/zt00.png"] = badge((168, 170, 186), lock_glyph)
    images["mainIcon/star.png"] = star(True)
    images["mainIcon/star_null.png"] = star(False)
    for name, colour, text in CATEGORIES:
        key = name[len("Button_"):]
        images[f"mainIcon/type_{key}.png"] = pill(text, colour, False)
        images[f"mainIcon/type_{key}_on.png"] = pill(text, colour, True)
    images["mainIcon/btn_parent.png"] = round_button((255, 150, 60), face_glyph)
    images["mainIcon/btn_cards.png"] = round_button((90, 170, 250), cards_glyph)
    images["mainIcon/btn_video.png"] = round_button((240, 100, 120), play_glyph)
    images["mainIcon/login_badge.png"] = badge((250, 82, 70), lambda d, s: None).resize((30, 30), Image.LANCZOS)
    return images


# --- layout -------------------------------------------------------------------

def frame(name):
    return {"frame": name}


def image(name, picture, position, **extra):
    return dict(type="ImageView", name=name, image=picture, position=position, **extra)


def text(name, position, size, font_size, colour, **extra):
    node = dict(type="Text", name=name, position=position, size=size, fontSize=font_size, text="",
                textColor=list(colour) + [255], hAlign="center", vAlign="center")
    node.update(extra)
    return node


def panel(name, position, size, children=(), **extra):
    return dict(type="Panel", name=name, position=position, size=size, children=list(children), **extra)


def item_template():
    """The row: the card (ItemCell) and its parts; never shown itself."""
    w, h = CELL
    stars = []
    for k in (1, 2, 3):
        x = w / 2 + (k - 2) * 46
        stars.append(image(f"star{k}_0", frame("mainIcon/star_null.png"), [x, -26], visible=False))
        stars.append(image(f"star{k}", frame("mainIcon/star.png"), [x, -26], visible=False))
    cell = image("ItemCell", frame("mainIcon/pinyin_dym_bg.png"), [ROW[0] / 2, CARD_Y], children=[
        dict(type="Button", name="Button_cell", position=[w / 2, h / 2], size=[w, h], pressedAction=False),
        text("Text_name", [w / 2, h - 30], [w - 30, 40], 26, WHITE),
        image("pinyinIcon", frame("PinyinKa/dym_a.png"), [w / 2, 138], scale=0.6),
        # The item in school letters (set by the app): a font that has ɑ and ɡ.
        text("Text_py", [w / 2, 52], [w - 40, 50], 40, INK, font="DejaVu Sans"),
        image("Image_lock", frame("mainIcon/zt00.png"), [w - 22, 30]),
    ] + stars)
    return panel("Panel_itemTempl", [0, 0], list(ROW), [cell], visible=False)


def category_buttons():
    buttons = []
    for k, (name, _, _) in enumerate(CATEGORIES):
        key = name[len("Button_"):]
        buttons.append(dict(type="Button", name=name, position=[120 + k * 210, 48],
                            normal=frame(f"mainIcon/type_{key}.png"), pressed=frame(f"mainIcon/type_{key}.png"),
                            disabled=frame(f"mainIcon/type_{key}_on.png")))
    return panel("Panel_alignCenterTop", [100, 700], [1080, 96], buttons)


def layout():
    return {
        "layout": 1,
        "sheets": [SHEET, "mainscene/PinyinKa"],
        "root": panel("Panel_root", [0, 0], [1280, 800], [
            image("Image_background", BACKGROUND, [640, 400]),
            image("Image_3", CLOUDS, [640, 650]),
            image("Image_2", HILLS, [640, 110]),
            panel("Panel_background", [0, 0], [1280, 800]),
            panel("Panel_RightTop", [1080, 600], [200, 200], visible=False),
            category_buttons(),
            panel("Panel_alignLeftTop", [0, 680], [360, 120], [
                dict(type="Button", name="Button_parent", position=[70, 60], visible=False,
                     normal=frame("mainIcon/btn_parent.png"), children=[
                         image("Image_loginState", frame("mainIcon/login_badge.png"), [92, 92])]),
                text("Text_account", [200, 60], [160, 40], 26, INK, hAlign="left"),
            ]),
            panel("Panel_alignRightTop", [1120, 680], [160, 120], [
                dict(type="Button", name="Button_introduction", position=[90, 60], visible=False,
                     normal=frame("mainIcon/btn_video.png")),
            ]),
            dict(type="ListView", name="ListView_content", position=[0, LIST_Y], size=[1280, LIST_H],
                 direction="horizontal", gravity="centerVertical", margin=60, padding=[10, 0, 10, 0],
                 bounce=True, children=[]),
            item_template(),
            panel("Panel_alignBottomRight", [1120, 0], [160, 130], [
                dict(type="Button", name="Button_pinYin", position=[80, 70], visible=False,
                     normal=frame("mainIcon/btn_cards.png")),
            ]),
            panel("Panel_alignBottomCenter", [440, 0], [400, 100], visible=False),
            dict(type="Button", name="Button_test", position=[60, 400], visible=False, size=[80, 80]),
            dict(type="Button", name="Button_testScene", position=[1220, 400], visible=False, size=[80, 80]),
            panel("Panel_mask", [0, 0], [1280, 800], visible=False, touchEnabled=True),
            panel("Panel_kaBg", [0, 0], [1280, 800], visible=False, touchEnabled=True,
                  background={"type": "solid", "color": "#000000", "opacity": 160}),
        ]),
    }


# --- music --------------------------------------------------------------------

HOME_PIECE = music.Piece("bgm", 31, 67, 80, [0, 5, 3, 4, 0, 5, 1, 4], lead="sine", shaker=False)


def bgm():
    tmp = paths.scratch("home")
    wav = tmp / "bgm.wav"
    music.render(HOME_PIECE, tmp, wav)
    out = paths.res_file(MUSIC)
    audio.encode_ogg(wav, out, 2)
    print(f"  {MUSIC} ({audio.duration(out):.2f} s)")


def preview(images):
    """The layout's look on a plain 1280 x 800, for a person to look over."""
    img = Image.open(paths.RES / BACKGROUND).convert("RGBA")
    img.alpha_composite(Image.open(paths.RES / CLOUDS), (0, 800 - 650 - 150))
    img.alpha_composite(Image.open(paths.RES / HILLS), (0, 800 - 110 - 110))
    x = 10
    for kind in TYPES:
        img.alpha_composite(images[f"mainIcon/pinyin_{kind}_bg.png"], (x, 800 - LIST_Y - CARD_Y - CELL[1] // 2))
        x += CELL[0] + 20
    paths.BUILD.mkdir(parents=True, exist_ok=True)
    img.convert("RGB").save(paths.BUILD / "home_preview.png")


def main():
    atlas.save_png(background(), paths.res_file(BACKGROUND))
    atlas.save_png(clouds(), paths.res_file(CLOUDS))
    atlas.save_png(grass(), paths.res_file(HILLS))
    images = frames()
    atlas.write_sheet(images, paths.res_file(SHEET + ".png"), paths.res_file(SHEET + ".json"))
    paths.res_file(LAYOUT + ".layout.json").write_text(
        json.dumps(layout(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"  {SHEET} ({len(images)} frames), {LAYOUT}.layout.json, pictures")
    bgm()
    preview(images)


if __name__ == "__main__":
    main()
