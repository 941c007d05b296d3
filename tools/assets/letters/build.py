#!/usr/bin/python3
"""Letter sheets, quiz sheets and card icons, plus the contact sheet."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import names  # noqa: E402
from common import atlas, card_art, contact, paths, pinyin_art  # noqa: E402
from step6 import pictures as step6_pictures  # noqa: E402

# Font size of the letters on each sheet, in design pixels.
LETTER_SIZES = {"qi_py1": 150, "qi_py2": 130, "qi_py3": 130, "ren_py1": 170}
QUIZ_SIZES = {"py_1": 70, "py_2": 70, "py_3": 70, "py_4": 84}


def letter_image(frame, size, toned_box):
    kind, item, tone = names.parse_frame(frame)
    return pinyin_art.render(item, size, pinyin_art.type_palette(kind), tone=tone,
                             toned_box=toned_box)


def card_image(frame):
    kind, item, _ = names.parse_frame(frame)
    return card_art.render(item, kind)


# Pictures of other steps that share a quiz sheet (the juicer's glasses).
EXTRA_FRAMES = {"pinyinCourse/step6/py_2": step6_pictures.juices}


def build_sheet(path, make):
    extra = EXTRA_FRAMES.get(path, dict)()
    frames = [f for f in names.expected_frames()[path] if f not in extra]
    images = {frame: make(frame) for frame in frames} | extra
    atlas.write_sheet(images, paths.res_file(path + ".png"), paths.res_file(path + ".json"))
    print(f"  {path}: {len(images)} frames")


def main():
    for short, path in names.LETTER_SHEETS.items():
        build_sheet(path, lambda f, s=LETTER_SIZES[short]: letter_image(f, s, False))
    # Quiz frames share one height with room for the marks, initials included.
    for short, path in names.QUIZ_SHEETS.items():
        build_sheet(path, lambda f, s=QUIZ_SIZES[short]: letter_image(f, s, True))
    build_sheet(names.CARD_SHEET[1], card_image)
    contact.write(paths.BUILD / "contact_sheet.png")
    print(f"  contact sheet: {paths.BUILD / 'contact_sheet.png'}")


if __name__ == "__main__":
    main()
