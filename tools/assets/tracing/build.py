#!/usr/bin/python3
"""The tracing step, from the letter forms of forms.py: trace and grid
letters, brushes, guide-dot fruits, the hand, the demonstrations, the grid
and eye animations, the voices, the layout WritingLayer and the record table
app/drawalphabet/config/WriteConfigs.json (hand-made records in overrides/
replace derived ones), and the record tool's layout mainscene/TestScene made
from the record of p."""
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "skeletons"))

import demo  # noqa: E402
import derive  # noqa: E402
import layout  # noqa: E402
import names  # noqa: E402
import render  # noqa: E402
import rig  # noqa: E402
import voices  # noqa: E402
from common import atlas, paths  # noqa: E402
from pictures import build as pictures  # noqa: E402

W = "pinyinCourse/step3/writing/"
TABLE = paths.ROOT / "app" / "drawalphabet" / "config" / "WriteConfigs.json"


def _save(image, name):
    atlas.save_png(image, paths.res_file(W + name))


def pictures_of(item):
    render.save_unfiltered_png(render.trace_letter(item), paths.res_file(W + f"drawLetter/{item}.png"))
    _save(render.grid_letter(item), f"gridLetter/{item}.png")
    armatures, pics = demo.xie(item)
    rig.write(paths.RES / W / f"demonstrate/{item}/{item}_xie", f"{item}_xie", armatures, pics)
    return item


def voices_of(job):
    item, kind, strokes, tmp = job
    plain = paths.RES / names.plain_sound(item, kind)
    for k, parts in voices.SENTENCES.items():
        voices.sentence(parts, plain, paths.res_file(W + f"ogg/{item}/{k}.ogg"), tmp, strokes)
    return item


def write_table(records):
    lines = ",\n".join("  " + json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in records)
    TABLE.parent.mkdir(parents=True, exist_ok=True)
    TABLE.write_text("[\n" + lines + "\n]\n")


def main():
    records = derive.table()
    write_table(records)
    for size in derive.BRUSHES:
        _save(render.brush(size), f"pen/dot{size}.png")
    for letter in ("b", "p"):
        _save(render.brush(120), f"pen/dot{letter}.png")
    sheet = W + "write"
    atlas.write_sheet({f"write/00{k + 1}.png": render.fruit(k) for k in range(9)},
                      paths.res_file(sheet + ".png"), paths.res_file(sheet + ".json"))
    hand = pictures.finger()
    _save(render.finger_on_tip(hand, (43, 8)), "common/finger.png")
    for name, build in (("yan", demo.eyes), ("4xian3ge", demo.grid)):
        armatures, pics = build()
        rig.write(paths.RES / W / f"common/{name}", name, armatures, pics)
    out = paths.res_file(W + "layout/WritingLayer.layout.json")
    out.write_text(json.dumps(layout.layout(sheet), indent=1, ensure_ascii=False) + "\n")
    p_record = next(r for r in records if r["spellChar"] == "p")
    p_size = render.trace_letter("p").size
    out = paths.res_file("mainscene/TestScene.layout.json")
    out.write_text(json.dumps(layout.test_scene(p_record, p_size, sheet), indent=1, ensure_ascii=False) + "\n")

    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        list(pool.map(pictures_of, [r["spellChar"] for r in records]))
    tmp = paths.scratch("tracing")
    voices.silence(tmp)
    jobs = [(item, kind, rec["drawNum"], tmp) for (item, kind), rec in zip(names.LESSONS, records)]
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        list(pool.map(voices_of, jobs))
    voices.sentence([voices.BEFORE_GRID], None, paths.res_file(W + "common/before_4_3.ogg"), tmp)
    voices.sentence([voices.LINE_GRID], None, paths.res_file(W + "common/lineGrid.ogg"), tmp)
    voices.scratch(paths.res_file(W + "writeSound.ogg"), tmp)
    print(f"  {len(records)} records, trace letters, demonstrations and voices under res/{W}")


if __name__ == "__main__":
    main()
