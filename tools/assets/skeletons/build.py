#!/usr/bin/python3
"""Skeleton pairs (NAME_ske.json, NAME_tex.json, NAME_tex.png) from the
designs in designs/, for every pair of catalogue.py that has one; then a
sheet of sample poses in build/assets/skeleton_poses.png to look over."""
import importlib
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))

import catalogue  # noqa: E402
import poses  # noqa: E402
import rig  # noqa: E402
from common import paths  # noqa: E402


def _check(pair, armatures):
    """The names the app relies on must all be there."""
    built = {a.name: a for a in armatures}
    for name, wants in pair["armatures"].items():
        if name not in built:
            raise SystemExit(f"{pair['stem']}: armature {name} missing")
        animations = {a.name for a in built[name].animations}
        slots = {s["name"] for s in built[name].slots}
        lacking = [a for a in wants.get("animations", []) if a not in animations]
        lacking += [s for s in wants.get("slots", []) if s not in slots]
        if lacking:
            raise SystemExit(f"{pair['stem']}: armature {name} lacks {lacking}")


def main():
    written = []
    for pair in catalogue.designed():
        design = importlib.import_module(f"designs.{pair['design']}")
        armatures, pictures = design.build(pair["stem"])
        _check(pair, armatures)
        folder = paths.RES / pair["folder"]
        rig.write(folder, pair["stem"], armatures, pictures, pair.get("colours"))
        if pair.get("sampled", True):
            written.append(folder / pair["stem"])
        print(f"  {pair['folder']}/{pair['stem']}_ske.json")
    paths.BUILD.mkdir(parents=True, exist_ok=True)
    out = paths.BUILD / "skeleton_poses.png"
    poses.write(written, out)
    print(f"  poses: {out}")


if __name__ == "__main__":
    main()
