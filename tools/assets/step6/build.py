#!/usr/bin/python3
"""The listening games of step 6: their voices and effects, pictures and layouts."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import layouts  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402
from common import atlas, paths  # noqa: E402


def main():
    sounds.build()
    for name in pictures.BACKGROUNDS:
        atlas.save_png(pictures.background(name), paths.res_file(f"pinyinCourse/step6/bg/{name}.png"))
    props = pictures.props()
    atlas.write_sheet(props, paths.res_file(pictures.SHEET + ".png"), paths.res_file(pictures.SHEET + ".json"))
    print(f"  {pictures.SHEET}: {len(props)} frames; {len(pictures.BACKGROUNDS)} backgrounds")
    layouts.build()


if __name__ == "__main__":
    main()
