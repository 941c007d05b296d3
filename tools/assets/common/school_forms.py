"""The school forms ɑ and ɡ on every picture that shows pinyin.

Every pinyin text is drawn by pinyin_art.render, which writes a and g in the
forms children learn (U+0251, U+0261). The check draws each pinyin picture
that holds an a or a g again, both in the school forms and with the font's
own a and g, and fails a stored picture that is nearer the font's.
"""
import json
import sys
from concurrent.futures import ProcessPoolExecutor
from contextlib import contextmanager
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

import names
from common import paths, pinyin_art

sys.path.insert(0, str(paths.ASSETS / "step245"))
sys.path.insert(0, str(paths.ASSETS / "skeletons"))

from letters import build as letters  # noqa: E402
from skeletons import catalogue  # noqa: E402
from skeletons.designs import tone_marks  # noqa: E402
from step245 import cards, pictures  # noqa: E402

TONE_MARKS = "pinyinCourse/step4/voicetone/toneAnim/{item}_diao/{item}_diao_tex"

# Sheets drawn by letters/build.py: sheet path -> maker of one frame.
_SHEET_MAKERS = {
    **{path: (lambda f, s=letters.LETTER_SIZES[short]: letters.letter_image(f, s, False))
       for short, path in names.LETTER_SHEETS.items()},
    **{path: (lambda f, s=letters.QUIZ_SIZES[short]: letters.letter_image(f, s, True))
       for short, path in names.QUIZ_SHEETS.items()},
    names.CARD_SHEET[1]: letters.card_image,
}


@contextmanager
def font_forms():
    """Draws with the font's own a and g while it lasts."""
    saved = dict(pinyin_art.SCHOOL_FORMS)
    del pinyin_art.SCHOOL_FORMS["a"], pinyin_art.SCHOOL_FORMS["g"]
    try:
        yield
    finally:
        pinyin_art.SCHOOL_FORMS.update(saved)


def _has_forms(text):
    return "a" in text or "g" in text


def _groups():
    """Keys of the groups of pictures drawn with pinyin that may hold an a or a g:
    the letter, quiz and card sheets, the word cards and signs of steps 4 and 5,
    and the tone-mark skeletons."""
    keys = [("sheet", sheet) for sheet in _SHEET_MAKERS]
    for item, kind in names.LESSONS:
        words = " ".join(" ".join((c[0], c[2])) for c in cards.CARDS.get(item, []))
        if item in cards.CARDS and _has_forms(words):
            keys.append(("cards", item, kind))
        if kind in ("sm", "zt") and _has_forms(words + item):
            keys.append(("signs", item, kind))
    keys += [("marks", item) for item in catalogue.FINALS if _has_forms(item)]
    return keys


def _make(key):
    """{name: picture} of a group: a sheet's frames, a tone-mark pair's textures,
    or files under res/."""
    if key[0] == "sheet":
        make = _SHEET_MAKERS[key[1]]
        return {f: make(f) for f in names.expected_frames()[key[1]]
                if _has_forms(names.parse_frame(f)[1])}
    if key[0] == "marks":  # the letters; the marks and the i-dot are drawn apart
        return {"body": tone_marks.pictures_of(key[1])["body"]}
    if key[0] == "cards":
        return {f"pinyinCourse/step4/openCard/{rel}": picture
                for rel, picture in pictures.card_pinyin_pictures(*key[1:]).items()}
    return {f"pinyinCourse/step5/vtoneAnim/{rel}": picture
            for rel, picture in pictures.sign_pictures(*key[1:]).items()}


def _stored(res, key):
    if key[0] == "sheet":
        desc = json.loads((res / (key[1] + ".json")).read_text())
        image = Image.open(res / (key[1] + ".png")).convert("RGBA")
        for name, entry in desc["frames"].items():
            f = entry["frame"]
            yield name, image.crop((f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"]))
    elif key[0] == "marks":
        tex = res / TONE_MARKS.format(item=key[1])
        desc = json.loads(tex.with_suffix(".json").read_text())
        image = Image.open(tex.with_suffix(".png")).convert("RGBA")
        for t in desc["SubTexture"]:
            yield t["name"], image.crop((t["x"], t["y"], t["x"] + t["width"], t["y"] + t["height"]))
    else:
        for name in _make(key):
            if (res / name).is_file():
                yield name, Image.open(res / name).convert("RGBA")


def _distance(a, b):
    if a.size != b.size:
        b = b.resize(a.size, Image.LANCZOS)
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean)


def _group_faults(job):
    res, key = job
    school = {n: p.convert("RGBA") for n, p in _make(key).items()}
    plain = None
    found = []
    for name, kept in _stored(res, key):
        if name not in school or kept.tobytes() == school[name].tobytes():
            continue
        if plain is None:
            with font_forms():
                plain = {n: p.convert("RGBA") for n, p in _make(key).items()}
        if _distance(kept, plain[name]) < _distance(kept, school[name]):
            where = {"sheet": f"res/{key[1]}: {name}",
                     "marks": f"res/{TONE_MARKS.format(item=key[-1])}: {name}"}.get(key[0], f"res/{name}")
            found.append(f"{where} draws a two-storey a or g (school forms: \u0251 \u0261)")
    return found


def faults(res):
    """A fault for each stored pinyin picture nearer the font's a and g than the
    school forms (each is drawn again; one equal to its drawing passes at once)."""
    with ProcessPoolExecutor(4) as pool:
        return [f for group in pool.map(_group_faults, [(Path(res), k) for k in _groups()])
                for f in group]
