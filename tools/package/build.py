#!/usr/bin/env python3
"""Packs the app's table modules (every .json file under app/, keeping its path
below app/) into res/game32.zip and res/game64.zip.

Both archives hold the same entries; the output is deterministic: entries
sorted by name, fixed timestamps and permissions. Run from anywhere:

    python3 tools/package/build.py          # write the packages
    python3 tools/package/build.py --check  # exit 1 when they are out of date
"""
import argparse
import io
import pathlib
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "app"
PACKAGES = [ROOT / "res" / "game32.zip", ROOT / "res" / "game64.zip"]
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def table_modules():
    files = sorted(p for p in SOURCE.rglob("*.json") if p.is_file())
    return [(p.relative_to(SOURCE).as_posix(), p.read_bytes()) for p in files]


def build_archive(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            archive.writestr(info, data, compresslevel=9)
    return buffer.getvalue()


def archive_entries(path):
    with zipfile.ZipFile(path) as archive:
        return sorted((name, archive.read(name)) for name in archive.namelist())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare the packages with the sources")
    args = parser.parse_args()
    entries = table_modules()
    if not entries:
        print(f"no table modules under {SOURCE}", file=sys.stderr)
        return 1
    if args.check:
        stale = [p for p in PACKAGES if not p.exists() or archive_entries(p) != sorted(entries)]
        for p in stale:
            print(f"{p.relative_to(ROOT)} is out of date: run tools/package/build.py", file=sys.stderr)
        return 1 if stale else 0
    data = build_archive(entries)
    for path in PACKAGES:
        path.write_bytes(data)
        print(f"wrote {path.relative_to(ROOT)} ({len(entries)} modules)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
