"""Where the pipeline reads and writes."""
import os
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[1]
ROOT = ASSETS.parents[1]
RES = ROOT / "res"
BUILD = ROOT / "build" / "assets"


def res_file(name):
    """Path under res/ for a resource name, with its folder created."""
    path = RES / name
    path.parent.mkdir(parents=True, exist_ok=True)
    return path


def scratch(step):
    """A clean scratch folder for one step under build/assets/."""
    path = BUILD / "tmp" / step
    path.mkdir(parents=True, exist_ok=True)
    for old in path.iterdir():
        if old.is_file():
            os.remove(old)
    return path
