#!/usr/bin/env python3
"""The resource check passes on res/ and reports each kind of damage to a copy."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ASSETS = Path(__file__).resolve().parent
sys.path.insert(0, str(ASSETS))

import lesson_walk  # noqa: E402
import names  # noqa: E402

RES = ASSETS.parents[1] / "res"
SHEET = "pinyinCourse/step1/qi_py1.json"


def copy_res(target):
    """A copy of res/ made of hard links where it can (fast); damage detaches
    a file first."""
    def link(src, dst):
        try:
            os.link(src, dst)
        except OSError:
            shutil.copy2(src, dst)
    shutil.copytree(RES, target, copy_function=link)


def detach(path):
    """Makes the linked file a file of its own, so changing it spares res/."""
    data = path.read_bytes()
    path.unlink()
    path.write_bytes(data)
    return path


def edit_sheet(change):
    def apply(res):
        path = detach(res / SHEET)
        desc = json.loads(path.read_text())
        change(desc)
        path.write_text(json.dumps(desc))
    return apply


def drop_frame(desc):
    del desc["frames"]["qi_py1/dym_v.png"]


def move_frame_out(desc):
    desc["frames"]["qi_py1/sm_zh.png"]["frame"]["x"] = 5000


def wrong_size(desc):
    desc["meta"]["size"]["w"] += 1


def truncate(name, keep):
    def apply(res):
        path = detach(res / name)
        path.write_bytes(path.read_bytes()[:keep])
    return apply


def spoil_vorbis_header(res):
    path = detach(res / "sound/tone/a1.ogg")
    data = path.read_bytes()
    path.write_bytes(data.replace(b"\x01vorbis", b"\x01vorbix", 1))


def lengthen_voice(res):
    """Sets the last page's granule position to five seconds of samples."""
    path = detach(res / "sound/tone/b.ogg")
    data = bytearray(path.read_bytes())
    last = data.rfind(b"OggS")
    data[last + 6:last + 14] = struct.pack("<q", 5 * 22050)
    path.write_bytes(bytes(data))


def copy_voice(src, dst):
    def apply(res):
        (res / dst).unlink()
        shutil.copyfile(res / src, res / dst)
    return apply


def resox(name, *effects):
    """Rewrites a voice through sox effects (e.g. cutting into the speech)."""
    def apply(res):
        path = res / name
        temp = path.with_name("edited.ogg")
        subprocess.run(["sox", str(path), str(temp), *effects], check=True)
        path.unlink()
        temp.rename(path)
    return apply


def remove(name):
    return lambda res: (res / name).unlink()


CASES = [
    ("missing frame", edit_sheet(drop_frame), "missing frames ['qi_py1/dym_v.png']"),
    ("frame outside picture", edit_sheet(move_frame_out), "frame qi_py1/sm_zh.png lies outside"),
    ("meta size", edit_sheet(wrong_size), "meta.size differs"),
    ("broken JSON", truncate(SHEET, 100), "malformed sprite sheet"),
    ("missing substitute voice", remove("sound/tone/ei1.ogg"), "missing res/sound/tone/ei1.ogg"),
    ("missing initial voice", remove("sound/tone/zh.ogg"), "missing res/sound/tone/zh.ogg"),
    ("missing music", remove("sound/courseBgm/lianBgm4.ogg"), "missing res/sound/courseBgm/lianBgm4.ogg"),
    ("missing picture", remove("common/finger.png"), "missing res/common/finger.png"),
    ("not Vorbis", spoil_vorbis_header, "sound/tone/a1.ogg: not a valid Ogg Vorbis"),
    ("truncated OGG", truncate("sound/dongdong.ogg", 3000), "sound/dongdong.ogg: not a valid Ogg Vorbis"),
    ("long voice", lengthen_voice, "sound/tone/b.ogg: voice lasts 5.00 s"),
    ("not PNG", truncate("pinyinCourse/step6/py_2.png", 10), "py_2.png: not a PNG file"),
    ("level tone as a second tone", copy_voice("sound/tone/a1.ogg", "sound/tone/a2.ogg"),
     "res/sound/tone/a2.ogg: tone 2 does not rise through its second half"),
    ("rising tone as a fourth tone", copy_voice("sound/tone/ei2.ogg", "sound/tone/ei4.ogg"),
     "res/sound/tone/ei4.ogg: tone 4 does not fall from the top"),
    ("click", resox("sound/tone/a3.ogg", "trim", "0.03"),
     "res/sound/tone/a3.ogg: onset step (click) at the start"),
    ("trailing silence", resox("sound/tone/o2.ogg", "pad", "0", "0.08"),
     "res/sound/tone/o2.ogg: silence after the sound"),
]


def run_check(res, *options):
    return subprocess.run([sys.executable, str(ASSETS / "check"), *options, str(res)],
                          capture_output=True, text=True)


def draw_card_with_font_forms(res, frame="PinyinKa/fym_ai.png"):
    """Paints one card of the card sheet again with the font's two-storey a."""
    from PIL import Image
    from common import school_forms
    from letters import build as letters
    sheet = res / "mainscene/PinyinKa"
    box = json.loads(sheet.with_suffix(".json").read_text())["frames"][frame]["frame"]
    with school_forms.font_forms():
        card = letters.card_image(frame)
    picture = Image.open(detach(sheet.with_suffix(".png"))).convert("RGBA")
    picture.paste(card, (box["x"], box["y"]))
    picture.save(sheet.with_suffix(".png"))


class CheckTest(unittest.TestCase):
    def test_packaged_resources_pass(self):
        done = run_check(RES)
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_each_fault_is_reported(self):
        def damaged_check(case):
            _, damage, _ = case
            with tempfile.TemporaryDirectory() as tmp:
                copy = Path(tmp) / "res"
                copy_res(copy)
                damage(copy)
                return run_check(copy, "--skip-forms")
        with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            results = list(pool.map(damaged_check, CASES))
        for (label, _, message), done in zip(CASES, results):
            with self.subTest(label):
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn(message, done.stdout)

    def test_a_two_storey_a_is_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            copy = Path(tmp) / "res"
            copy_res(copy)
            draw_card_with_font_forms(copy)
            done = run_check(copy)
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("res/mainscene/PinyinKa: PinyinKa/fym_ai.png draws a two-storey a or g",
                      done.stdout)
        self.assertEqual(done.stdout.count("two-storey"), 1, done.stdout)


def sheets_of(res):
    """Sheet path -> frame names, as the check reads them."""
    sheets = {}
    for path in res.rglob("*.json"):
        if path.with_suffix(".png").exists() and not path.name.endswith(("_ske.json", "_tex.json")):
            key = path.relative_to(res).with_suffix("").as_posix()
            sheets[key] = set(json.loads(path.read_text())["frames"])
    return sheets


def write_layout(res, name, sheets):
    path = res / f"{name}.layout.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"layout": 1, "sheets": sheets, "root": {"type": "Node"}}))


class LessonWalkTest(unittest.TestCase):
    """The walk over a copy of res/, with one template entry swapped for a probe."""

    PROBE = 10  # a step-1 template played by lesson 100 ("a")

    def setUp(self):
        self.saved = dict(names.TEMPLATES)
        self.tmp = tempfile.TemporaryDirectory()
        self.res = Path(self.tmp.name) / "res"
        copy_res(self.res)

    def tearDown(self):
        names.TEMPLATES.clear()
        names.TEMPLATES.update(self.saved)
        self.tmp.cleanup()

    def probe(self, built, **uses):
        names.TEMPLATES[self.PROBE] = names.Entry(self.PROBE, "probe", built, lambda item, kind: names.Uses(**uses))

    def walk(self):
        faults, notes, _ = lesson_walk.walk(ASSETS.parents[1], self.res, sheets_of(self.res))
        return [f for f in faults if "probe" in f], [n for n in notes if "probe" in n]

    def test_names_present_pass(self):
        write_layout(self.res, "probe/probe", ["pinyinCourse/step1/qi_py1"])
        self.probe(True, sounds=["sound/clickBtn.ogg"], layouts=["probe/probe"],
                   frames=[(None, "qi_py1/dym_a.png"), ("mainscene/PinyinKa", "PinyinKa/sm_b.png")],
                   skeletons=["armature/win/win"])
        self.assertEqual(self.walk(), ([], []))

    def test_each_missing_name_fails_a_built_template(self):
        write_layout(self.res, "probe/probe", ["pinyinCourse/step1/qi_py2"])
        ske = detach(self.res / "armature/laba/laba_ske.json")
        desc = json.loads(ske.read_text())
        desc["armature"][0]["animation"] = [a for a in desc["armature"][0]["animation"] if a["name"] != "start1"]
        ske.write_text(json.dumps(desc))
        (self.res / "armature/win/win_tex.png").unlink()
        cases = [
            ("sound", dict(sounds=["sound/nothing.ogg"]), "res/sound/nothing.ogg: missing"),
            ("picture", dict(pictures=["common/nothing.png"]), "res/common/nothing.png: missing"),
            ("layout", dict(layouts=["probe/none"]), "layout probe/none: missing"),
            ("frame of a sheet", dict(frames=[("mainscene/PinyinKa", "PinyinKa/xx.png")]), "not in sheet"),
            ("missing sheet", dict(frames=[("nowhere/sheet", "a.png")]), "its sheet nowhere/sheet is missing"),
            ("frame of the layout's sheets", dict(layouts=["probe/probe"], frames=[(None, "qi_py1/dym_a.png")]),
             "in none of the sheets ['pinyinCourse/step1/qi_py2']"),
            ("uncatalogued skeleton", dict(skeletons=["armature/none/none"]), "not in skeletons/catalogue.py"),
            ("skeleton file", dict(skeletons=["armature/win/win"]), "missing armature/win/win_tex.png"),
            ("animation", dict(skeletons=["armature/laba/laba"]), "lacks ['laba.start1']"),
        ]
        for label, uses, message in cases:
            with self.subTest(label):
                self.probe(True, **uses)
                faults, notes = self.walk()
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(message, faults[0])
                self.assertIn("lesson 100 a", faults[0])
                self.assertEqual(notes, [])

    def test_a_template_still_to_come_only_counts(self):
        self.probe(False, sounds=["sound/nothing.ogg", "sound/nothing2.ogg"], layouts=["probe/none"])
        faults, notes = self.walk()
        self.assertEqual(faults, [])
        self.assertEqual(notes, ["template 10 probe (not built yet): 3 name(s) missing"])

    def test_every_lesson_plays_its_study_order(self):
        lessons = lesson_walk.read_lessons(ASSETS.parents[1])
        self.assertEqual(len(lessons), 63)
        for lesson_id, item, kind, templates in lessons:
            with self.subTest(lesson_id):
                self.assertEqual(kind, names.type_word(lesson_id))
                self.assertIn(len(templates), (7, 8))
                self.assertTrue(set(templates) <= set(names.TEMPLATES))
                self.assertEqual(len(templates) == 8, kind in names.NASALS)


if __name__ == "__main__":
    unittest.main()
