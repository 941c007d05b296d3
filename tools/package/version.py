#!/usr/bin/env python3
"""Writes the packaged manifest res/version.json: the versions from
tools/package/versions.json, the code packages, and the MD5 and size of every
other file of res/.

The output is deterministic (keys in a fixed order, files sorted by key), so
the same res/ gives the same bytes. Run it after every other generator that
writes into res/ (see README.md):

    python3 tools/package/version.py          # write res/version.json
    python3 tools/package/version.py --check  # exit 1 when it is out of date
"""
import argparse
import hashlib
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
VERSIONS = pathlib.Path(__file__).resolve().parent / "versions.json"
MANIFEST_NAME = "version.json"
PACKAGES = ["game"]
VERSION_FORM = re.compile(r"^\d+\.\d+\.\d+$")


def file_digest(path):
    digest = hashlib.md5()
    with open(path, "rb") as handle:
        for block in iter(lambda: handle.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def asset_entries(resources):
    entries = {}
    for path in sorted(p for p in resources.rglob("*") if p.is_file()):
        key = path.relative_to(resources).as_posix()
        if key == MANIFEST_NAME:
            continue
        entries[key] = [file_digest(path), path.stat().st_size]
    return entries


def read_versions(path):
    versions = json.loads(path.read_text(encoding="utf-8"))
    for field in ("EngineVersion", "GameVersion"):
        value = versions.get(field)
        if not isinstance(value, str) or not VERSION_FORM.match(value):
            raise ValueError(f"{path}: {field} must be a text of three whole numbers, as 1.2.3")
    return versions


def manifest_text(resources, versions):
    for name in PACKAGES:
        for size in ("32", "64"):
            if not (resources / f"{name}{size}.zip").is_file():
                raise ValueError(f"{resources}/{name}{size}.zip is missing: run tools/package/build.py first")
    assets = asset_entries(resources)
    dump = lambda value: json.dumps(value, ensure_ascii=False)
    lines = [
        "{",
        f' "EngineVersion": {dump(versions["EngineVersion"])},',
        f' "GameVersion": {dump(versions["GameVersion"])},',
        f' "packages": {dump(PACKAGES)},',
        ' "asserts": {',
        ",\n".join(f"  {dump(key)}: {dump(entry)}" for key, entry in assets.items()),
        " }",
        "}",
    ]
    return "\n".join(lines) + "\n", len(assets)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare res/version.json with res/")
    parser.add_argument("--resources", type=pathlib.Path, default=ROOT / "res", help=argparse.SUPPRESS)
    parser.add_argument("--versions", type=pathlib.Path, default=VERSIONS, help=argparse.SUPPRESS)
    args = parser.parse_args(argv)
    try:
        text, count = manifest_text(args.resources, read_versions(args.versions))
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 1
    target = args.resources / MANIFEST_NAME
    if args.check:
        if not target.is_file() or target.read_text(encoding="utf-8") != text:
            print(f"{target} is out of date: run tools/package/version.py", file=sys.stderr)
            return 1
        return 0
    target.write_text(text, encoding="utf-8")
    print(f"wrote {target} ({count} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
