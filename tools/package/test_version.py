#!/usr/bin/env python3
"""Checks of version.py on small resource folders."""
import contextlib
import hashlib
import io
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import version  # noqa: E402


class VersionManifest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.res = pathlib.Path(self.tmp.name) / "res"
        self.versions = pathlib.Path(self.tmp.name) / "versions.json"
        self.versions.write_text('{"EngineVersion": "1.2.3", "GameVersion": "1.2.10"}')
        for key, data in {"game32.zip": b"p32", "game64.zip": b"p64", "sound/tone/a1.ogg": b"ogg",
                          "声音/乐.ogg": b"x"}.items():
            (self.res / key).parent.mkdir(parents=True, exist_ok=True)
            (self.res / key).write_bytes(data)

    def tearDown(self):
        self.tmp.cleanup()

    def run_tool(self, *extra):
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            return version.main(["--resources", str(self.res), "--versions", str(self.versions), *extra])

    def manifest(self):
        return json.loads((self.res / "version.json").read_text(encoding="utf-8"))

    def test_lists_every_other_file_with_digest_and_size(self):
        self.assertEqual(self.run_tool(), 0)
        manifest = self.manifest()
        self.assertEqual(manifest["EngineVersion"], "1.2.3")
        self.assertEqual(manifest["GameVersion"], "1.2.10")
        self.assertEqual(manifest["packages"], ["game"])
        self.assertEqual(sorted(manifest["asserts"]), ["game32.zip", "game64.zip", "sound/tone/a1.ogg", "声音/乐.ogg"])
        self.assertEqual(manifest["asserts"]["sound/tone/a1.ogg"], [hashlib.md5(b"ogg").hexdigest(), 3])

    def test_same_folder_gives_the_same_bytes_and_check_notices_a_change(self):
        self.assertEqual(self.run_tool(), 0)
        first = (self.res / "version.json").read_bytes()
        self.assertEqual(self.run_tool(), 0)
        self.assertEqual((self.res / "version.json").read_bytes(), first)
        self.assertEqual(self.run_tool("--check"), 0)
        (self.res / "sound/tone/a1.ogg").write_bytes(b"changed")
        self.assertEqual(self.run_tool("--check"), 1)
        self.assertEqual((self.res / "version.json").read_bytes(), first)

    def test_refuses_missing_packages_and_malformed_versions(self):
        (self.res / "game32.zip").unlink()
        self.assertEqual(self.run_tool(), 1)
        (self.res / "game32.zip").write_bytes(b"p32")
        for bad in ('{"EngineVersion": "1.2", "GameVersion": "1.0.0"}', '{"GameVersion": "1.0.0"}', "{"):
            self.versions.write_text(bad)
            self.assertEqual(self.run_tool(), 1, bad)
        self.assertFalse((self.res / "version.json").exists())


if __name__ == "__main__":
    unittest.main()
