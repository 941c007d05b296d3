"""A contact sheet of the generated sheets, for a person to look over."""
import json

from PIL import Image, ImageDraw, ImageFont

import names
from common import paths, pinyin_art

WIDTH = 1900
SAMPLE = ["dym_a", "dym_v", "dym_e", "sm_zh", "sm_g", "fym_ve", "fym_iu", "fym_er",
          "qbym_vn", "hbym_ing", "zt_yuan", "zt_ri"]
QUIZ_SAMPLE = ["dym_a1", "dym_a2", "dym_a3", "dym_a4", "dym_v1", "dym_v3", "dym_i2",
               "dym_o4", "fym_iu2", "fym_ui3", "fym_ve4", "fym_ei1", "fym_er2",
               "hbym_ong3", "zt_ying4", "zt_yue1", "zt_yun3", "zt_ri4", "sm_zh", "sm_g"]


def _frames(sheet):
    desc = json.loads((paths.RES / (sheet + ".json")).read_text())
    image = Image.open(paths.RES / (sheet + ".png")).convert("RGBA")
    for name, entry in desc["frames"].items():
        f = entry["frame"]
        yield name, image.crop((f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"]))


def _pick(sheet, stems):
    wanted = {stem: None for stem in stems}
    for name, im in _frames(sheet):
        stem = name.split("/", 1)[1][:-4]
        if stem in wanted:
            wanted[stem] = (name, im)
    return [v for v in wanted.values() if v]


def write(path):
    label_font = ImageFont.truetype(pinyin_art.FONT_FILE.replace("-Bold", ""), 13)
    title_font = ImageFont.truetype(pinyin_art.FONT_FILE, 20)
    rows = [("pinyinCourse/step1/qi_py1 (all)", sorted(_frames("pinyinCourse/step1/qi_py1"),
                                                       key=lambda f: _order(f[0])))]
    for sheet in ["pinyinCourse/step1/qi_py2", "pinyinCourse/step1/qi_py3",
                  "pinyinCourse/step2/ren_py1", "mainscene/PinyinKa"]:
        rows.append((sheet + " (sample)", _pick(sheet, SAMPLE)))
    for k in (1, 4):
        rows.append((f"pinyinCourse/step6/py_{k} (sample)",
                     _pick(f"pinyinCourse/step6/py_{k}", QUIZ_SAMPLE)))

    placed, y = [], 10
    for title, frames in rows:
        placed.append(("title", title, (10, y)))
        y += 30
        x, line = 10, 0
        for name, im in frames:
            if x + im.width > WIDTH - 10:
                x, y, line = 10, y + line + 22, 0
            placed.append(("frame", (name, im), (x, y)))
            x += im.width + 12
            line = max(line, im.height)
        y += line + 32
    sheet = Image.new("RGBA", (WIDTH, y), (236, 242, 248, 255))
    draw = ImageDraw.Draw(sheet)
    for kind, what, (x, y) in placed:
        if kind == "title":
            draw.text((x, y), what, font=title_font, fill=(40, 40, 60, 255))
            continue
        name, im = what
        draw.rectangle((x - 1, y - 1, x + im.width, y + im.height), outline=(200, 205, 215, 255))
        sheet.alpha_composite(im, (x, y))
        draw.text((x, y + im.height + 3), name.split("/", 1)[1], font=label_font,
                  fill=(90, 90, 110, 255))
    path.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(path)


def _order(frame):
    kind, item, _ = names.parse_frame(frame)
    return names.LESSONS.index((item, kind))
