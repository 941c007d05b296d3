#!/usr/bin/env python3
"""The resource check passes on res/ and reports each kind of damage to a copy."""
import json
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ASSETS = Path(__file__).resolve().parent
RES = ASSETS.parents[1] / "res"
SHEET = "pinyinCourse/step1/qi_py1.json"


def edit_sheet(change):
    def apply(res):
        path = res / SHEET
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
        path = res / name
        path.write_bytes(path.read_bytes()[:keep])
    return apply


def spoil_vorbis_header(res):
    path = res / "sound/tone/a1.ogg"
    data = path.read_bytes()
    path.write_bytes(data.replace(b"\x01vorbis", b"\x01vorbix", 1))


def lengthen_voice(res):
    """Sets the last page's granule position to five seconds of samples."""
    path = res / "sound/tone/b.ogg"
    data = bytearray(path.read_bytes())
    last = data.rfind(b"OggS")
    data[last + 6:last + 14] = struct.pack("<q", 5 * 22050)
    path.write_bytes(bytes(data))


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
]


def run_check(res):
    return subprocess.run([sys.executable, str(ASSETS / "check"), str(res)],
                          capture_output=True, text=True)


class CheckTest(unittest.TestCase):
    def test_packaged_resources_pass(self):
        done = run_check(RES)
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_each_fault_is_reported(self):
        for label, damage, message in CASES:
            with self.subTest(label), tempfile.TemporaryDirectory() as tmp:
                copy = Path(tmp) / "res"
                shutil.copytree(RES, copy)
                damage(copy)
                done = run_check(copy)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn(message, done.stdout)


if __name__ == "__main__":
    unittest.main()
