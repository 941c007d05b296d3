"""Pictures of steps 2, 4 and 5: mnemonic pictures, word-card pictures, step-5
sign pictures and the scenery behind the templates."""
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import cards
from common import pinyin_art

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the one size of the colour bitmaps
HANZI_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
INK = (90, 52, 36)

# What the mnemonic picture of each simple final and initial shows.
MNEMONICS = {
    "a": "😮", "o": "🐓", "e": "🦢", "i": "👕", "u": "🏠", "v": "🐟",
    "b": "📻", "p": "⛰", "m": "🐴", "f": "🦇", "d": "🥁", "t": "🐰", "n": "🚪",
    "l": "🕯", "g": "🕊", "k": "🐸", "h": "🥤", "j": "🐔", "q": "🎈", "x": "🍉",
    "z": "🔤", "c": "🦔", "s": "🧵", "zh": "🕷", "ch": "🍚", "sh": "🦁", "r": "☀",
    "y": "🦆", "w": "🧦",
}


def small(image, colours=96):
    """A palette picture with alpha: a fraction of the bytes, the look kept."""
    return image.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)


def emoji(char, size):
    font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
    canvas = Image.new("RGBA", (EMOJI_SIZE * 2, EMOJI_SIZE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((EMOJI_SIZE // 2, EMOJI_SIZE // 2), char, font=font, embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        raise ValueError(f"emoji {char!r} draws nothing")
    art = canvas.crop(box)
    scale = size / max(art.size)
    return art.resize((max(1, round(art.width * scale)), max(1, round(art.height * scale))), Image.LANCZOS)


def _centred(size, layers):
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    for layer in layers:
        out.alpha_composite(layer, ((size[0] - layer.width) // 2, (size[1] - layer.height) // 2))
    return out


def _plate(size, fill, rim, radius=28, shadow=True):
    w, h = size
    ss = 3
    big = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    if shadow:
        d.rounded_rectangle((6 * ss, 12 * ss, (w - 4) * ss, (h - 2) * ss), radius * ss, fill=(0, 0, 0, 50))
    d.rounded_rectangle((4 * ss, 4 * ss, (w - 6) * ss, (h - 10) * ss), radius * ss, fill=rim)
    d.rounded_rectangle((12 * ss, 12 * ss, (w - 14) * ss, (h - 18) * ss), (radius - 8) * ss, fill=fill)
    return big.resize(size, Image.LANCZOS)


def mnemonic(item):
    plate = _plate((240, 240), (255, 250, 235), (255, 190, 90))
    return small(_centred((240, 240), [plate, emoji(MNEMONICS[item], 160)]))


def lettering(letters, tone, size, kind):
    return pinyin_art.render(letters, size, pinyin_art.type_palette(kind), tone=tone, toned_box=True)


def word_pinyin(word, size, kind):
    """'ba1 shi4' written with tone marks, the syllables side by side."""
    parts = [lettering(*cards.split_tone(s), size, kind) for s in word.split()]
    gap = size // 4
    out = Image.new("RGBA", (sum(p.width for p in parts) + gap * (len(parts) - 1), parts[0].height))
    x = 0
    for p in parts:
        out.alpha_composite(p, (x, 0))
        x += p.width + gap
    return out


def hanzi(text, size):
    font = ImageFont.truetype(HANZI_FONT, size * 3)
    left, top, right, bottom = font.getbbox(text, stroke_width=9)
    big = Image.new("RGBA", (right - left + 12, bottom - top + 12), (0, 0, 0, 0))
    ImageDraw.Draw(big).text((6 - left, 6 - top), text, font=font, fill=INK,
                             stroke_width=9, stroke_fill=(255, 255, 255))
    return big.resize((big.width // 3, big.height // 3), Image.LANCZOS)


def card_pinyin_pictures(item, kind):
    """File name under pinyinCourse/step4/openCard/ -> picture, for the cards' pinyin."""
    out = {}
    shown = "sm" if kind == "sm" else kind
    for i, (syllable, _, word, _) in enumerate(cards.CARDS[item], start=1):
        letters, tone = cards.split_tone(syllable)
        if kind == "zt":
            out[f"py/{item}{i}.png"] = small(lettering(letters, tone, 72, shown))
        else:
            initial, final = cards.split_initial(letters)
            out[f"py/{item}{i}.png"] = small(lettering(initial, None, 72, "sm"))
            out[f"py/{item}{i}_1.png"] = small(lettering(final, tone, 72, "dym" if kind == "sm" else kind))
        out[f"py_zuci/{item}{i}_1.png"] = small(word_pinyin(word, 34, shown))
    return out


def card_pictures(item, kind):
    """File name under pinyinCourse/step4/openCard/ -> picture, for every card."""
    out = card_pinyin_pictures(item, kind)
    for i, (_, chars, _, char) in enumerate(cards.CARDS[item], start=1):
        out[f"pic/{item}{i}.png"] = small(emoji(char, 150))
        out[f"py_zuci/{item}{i}.png"] = small(hanzi(chars, 46))
    return out


def sign_pictures(item, kind):
    """Step-5 sign pictures of an initial (one per card) or a whole syllable."""
    if kind == "zt":
        return {f"zt/{item}.png": small(lettering(item, None, 76, "zt"))}
    return {f"sm/{item}{i}.png": small(lettering(*cards.split_tone(c[0]), 76, "sm"))
            for i, c in enumerate(cards.CARDS[item], start=1)}


# --- scenery ------------------------------------------------------------------
# Drawn at half size and shown at scale 2: soft and small on disk.
W, H = 640, 400


def _sky(top, bottom):
    return pinyin_art.gradient((W, H), top, bottom, 0, H).convert("RGBA")


def _hills(img, colour, base, amp, seed, step=80):
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    pts = [(0, H)]
    for x in range(0, W + step, step):
        pts.append((x, base - rnd.uniform(0, amp)))
    pts.append((W, H))
    d.polygon(pts, fill=colour)
    return img.filter(ImageFilter.SMOOTH_MORE)


def _clouds(img, seed, count=4):
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    for _ in range(count):
        x, y = rnd.uniform(30, W - 90), rnd.uniform(20, 120)
        for k in range(3):
            r = rnd.uniform(14, 24)
            d.ellipse((x + k * 20 - r, y - r, x + k * 20 + r, y + r), fill=(255, 255, 255, 235))
    return img


def _trees(img, seed, fruit, count=5):
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    for k in range(count):
        x = 40 + k * (W - 80) / (count - 1) + rnd.uniform(-20, 20)
        y = 250 + rnd.uniform(-10, 10)
        d.rectangle((x - 5, y, x + 5, y + 45), fill=(140, 90, 50))
        d.ellipse((x - 38, y - 55, x + 38, y + 15), fill=(80, 170, 70))
        for _ in range(5):
            fx, fy = x + rnd.uniform(-25, 25), y + rnd.uniform(-42, 0)
            d.ellipse((fx - 5, fy - 5, fx + 5, fy + 5), fill=fruit)
    return img


def orchard(fruit, seed):
    img = _sky((150, 215, 255), (220, 245, 255))
    img = _clouds(img, seed)
    img = _hills(img, (150, 210, 110), 260, 30, seed + 1)
    img = _trees(img, seed + 2, fruit)
    img = _hills(img, (110, 190, 80), 330, 12, seed + 3)
    return small(img.convert("RGB").convert("RGBA"), 128)


def beach():
    img = _sky((120, 200, 255), (200, 240, 255))
    img = _clouds(img, 7)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 210, W, 300), fill=(70, 160, 230))
    for x in range(0, W, 40):
        d.arc((x, 222, x + 40, 238), 200, 340, fill=(230, 245, 255), width=2)
    d.polygon([(0, 300), (W, 270), (W, H), (0, H)], fill=(250, 220, 150))
    return small(img.convert("RGB").convert("RGBA"), 128)


def tone_room(variant):
    top, bottom = ((255, 230, 200), (255, 200, 160)) if variant == 1 else ((210, 235, 255), (170, 210, 250))
    img = _sky(top, bottom)
    d = ImageDraw.Draw(img)
    rnd = random.Random(variant)
    for _ in range(18):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(8, 26)
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 255, 80))
    d.rounded_rectangle((120, 60, 520, 340), 30, fill=(255, 255, 255, 120))
    return small(img.convert("RGB").convert("RGBA"), 128)


def card_table():
    img = _sky((255, 240, 215), (240, 200, 150))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 300, W, H), fill=(200, 140, 90))
    d.line((0, 300, W, 300), fill=(160, 100, 60), width=4)
    return small(img.convert("RGB").convert("RGBA"), 128)


def funfair():
    img = _sky((140, 205, 255), (230, 245, 255))
    img = _clouds(img, 11)
    img = _hills(img, (140, 205, 110), 300, 20, 12)
    d = ImageDraw.Draw(img)
    pts = [(x, 230 + 40 * ((x // 80) % 2) - 20 * ((x // 40) % 2)) for x in range(-40, W + 80, 40)]
    d.line(pts, fill=(230, 70, 70), width=6, joint="curve")
    for x, y in pts[::2]:
        d.line((x, y, x, H), fill=(200, 200, 210), width=3)
    return small(img.convert("RGB").convert("RGBA"), 128)


def road():
    img = _sky((150, 215, 255), (225, 245, 255))
    img = _clouds(img, 21)
    img = _hills(img, (130, 200, 100), 250, 40, 22)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 300, W, 345), fill=(110, 110, 120))
    for x in range(0, W, 50):
        d.rectangle((x, 320, x + 26, 325), fill=(255, 255, 255))
    d.rectangle((0, 345, W, H), fill=(110, 190, 80))
    return small(img.convert("RGB").convert("RGBA"), 128)


def snow():
    img = _sky((170, 210, 245), (235, 245, 255))
    d = ImageDraw.Draw(img)
    d.polygon([(60, 260), (200, 90), (340, 260)], fill=(200, 215, 235))
    d.polygon([(250, 270), (430, 70), (610, 270)], fill=(185, 205, 230))
    d.polygon([(160, 140), (200, 90), (240, 140)], fill=(255, 255, 255))
    d.polygon([(390, 115), (430, 70), (470, 115)], fill=(255, 255, 255))
    d.polygon([(0, 330), (W, 270), (W, H), (0, H)], fill=(250, 252, 255))
    rnd = random.Random(31)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=(255, 255, 255))
    return small(img.convert("RGB").convert("RGBA"), 128)


def board():
    """The clear board that holds step 2's letter, picture and microphone: a
    faint white rim round the screen (nine-slice, 40 px corners)."""
    return _plate((160, 160), (255, 255, 255, 0), (255, 255, 255, 90), radius=40, shadow=False)


def sign_frame():
    """smallCar's frame around the sign (nine-slice, 30 px corners)."""
    return _plate((120, 120), (255, 255, 255, 0), (255, 170, 60), radius=30, shadow=False)
