"""Armatures described in a few lines, written as NAME_ske.json / NAME_tex.json /
NAME_tex.png in the subset that engine/skeleton/README.md documents.

Coordinates are the files' own: y grows downwards, degrees turn clockwise,
times are frames at the armature's frame rate. Keyframes are given at
absolute frames; the writer turns them into durations.
"""
import json
import math

from PIL import Image

from common import atlas

# Tween names -> the file's tweenEasing (None: hold until the next key).
TWEENS = {"step": None, "linear": 0, "in": -1, "out": 1, "inout": 2}


def _num(v):
    """Numbers as short as they can be written, stable across runs."""
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def _transform(x=0, y=0, rot=0, sx=1, sy=1):
    t = {}
    if x:
        t["x"] = _num(x)
    if y:
        t["y"] = _num(y)
    if rot:
        t["skX"] = t["skY"] = _num(rot)
    if sx != 1:
        t["scX"] = _num(sx)
    if sy != 1:
        t["scY"] = _num(sy)
    return t


def _turns(delta):
    """The "clockwise" count that makes a rotation step run exactly `delta`."""
    if abs(delta) < 180:
        return 0
    base = math.remainder(delta, 360)
    if delta > 0:
        base = base + 360 if base <= 0 else base
        return 1 + round((delta - base) / 360)
    base = base - 360 if base >= 0 else base
    return -(1 + round((base - delta) / 360))


def _frames(keys, value, duration):
    """[(frame, *values, tween)] -> the file's frame list."""
    keys = sorted(keys, key=lambda k: k[0])
    if keys[0][0] != 0:
        raise ValueError("a timeline must start at frame 0")
    frames = []
    for i, key in enumerate(keys):
        end = keys[i + 1][0] if i + 1 < len(keys) else max(duration, key[0])
        frame = {"duration": _num(end - key[0])}
        tween = TWEENS[key[-1]] if isinstance(key[-1], str) else TWEENS["linear"]
        if tween is not None and i + 1 < len(keys):
            frame["tweenEasing"] = tween
        frame.update(value(*[k for k in key[1:] if not isinstance(k, str)]))
        frames.append(frame)
    return frames


class Animation:
    def __init__(self, name, duration, play_times):
        self.name = name
        self.duration = duration
        self.play_times = play_times
        self.bones = {}
        self.slots = {}

    def _bone(self, bone):
        return self.bones.setdefault(bone, {})

    def _slot(self, slot):
        return self.slots.setdefault(slot, {})

    def move(self, bone, keys):
        """keys: (frame, dx, dy[, tween]) offsets from the bone's own place."""
        self._bone(bone)["translateFrame"] = _frames(keys, lambda x, y: _transform(x, y), self.duration)
        return self

    def turn(self, bone, keys):
        """keys: (frame, degrees[, tween]) added to the bone's rotation; a step
        of more than half a turn keeps its direction and size ("clockwise")."""
        keys = sorted(keys, key=lambda k: k[0])
        turns = [_turns(keys[i + 1][1] - keys[i][1]) if i + 1 < len(keys) else 0 for i in range(len(keys))]
        marked = [tuple(k[:2]) + (t,) + tuple(k[2:]) for k, t in zip(keys, turns)]

        def value(r, t):
            v = {"rotate": _num(r)} if r else {}
            if t:
                v["clockwise"] = t
            return v
        self._bone(bone)["rotateFrame"] = _frames(marked, value, self.duration)
        return self

    def scale(self, bone, keys):
        """keys: (frame, sx, sy[, tween]) multiplying the bone's scale."""
        def value(sx, sy):
            v = {}
            if sx != 1:
                v["x"] = _num(sx)
            if sy != 1:
                v["y"] = _num(sy)
            return v
        self._bone(bone)["scaleFrame"] = _frames(keys, value, self.duration)
        return self

    def show(self, slot, keys):
        """keys: (frame, display index or -1)."""
        keys = [(k[0], k[1], "step") for k in keys]
        self._slot(slot)["displayFrame"] = _frames(keys, lambda i: {"value": i}, self.duration)
        return self

    def fade(self, slot, keys):
        """keys: (frame, alpha 0..1[, tween])."""
        def value(a):
            return {"value": {"aM": _num(a * 100)}} if a != 1 else {}
        self._slot(slot)["colorFrame"] = _frames(keys, value, self.duration)
        return self

    def to_json(self):
        out = {"duration": self.duration, "playTimes": self.play_times, "name": self.name}
        if self.bones:
            out["bone"] = [dict(name=b, **t) for b, t in self.bones.items()]
        if self.slots:
            out["slot"] = [dict(name=s, **t) for s, t in self.slots.items()]
        return out


class Armature:
    def __init__(self, name, frame_rate=24):
        self.name = name
        self.frame_rate = frame_rate
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skin = []
        self.animations = []

    def bone(self, name, parent="root", **transform):
        bone = {"name": name, "parent": parent}
        t = _transform(**transform)
        if t:
            bone["transform"] = t
        self.bones.append(bone)
        return self

    def slot(self, name, bone, pictures, index=0, alpha=1, offset=(0, 0)):
        """pictures: names of the atlas pictures the slot can show."""
        slot = {"name": name, "parent": bone}
        if index:
            slot["displayIndex"] = index
        if alpha != 1:
            slot["color"] = {"aM": _num(alpha * 100)}
        self.slots.append(slot)
        displays = []
        for p in pictures:
            d = {"name": p}
            if offset != (0, 0):
                d["transform"] = _transform(*offset)
            displays.append(d)
        self.skin.append({"name": name, "display": displays})
        return self

    def animation(self, name, duration, play_times=1):
        a = Animation(name, duration, play_times)
        self.animations.append(a)
        return a

    def to_json(self):
        return {
            "type": "Armature",
            "frameRate": self.frame_rate,
            "name": self.name,
            "bone": self.bones,
            "slot": self.slots,
            "skin": [{"slot": self.skin}],
            "animation": [a.to_json() for a in self.animations],
            "defaultActions": [{"gotoAndPlay": self.animations[0].name}] if self.animations else [],
        }


def write(folder, stem, armatures, pictures, colours=None):
    """Writes folder/stem_ske.json, stem_tex.json and stem_tex.png; with
    `colours` the picture is stored with a palette of that many colours."""
    folder.mkdir(parents=True, exist_ok=True)
    used = {d["name"] for a in armatures for s in a.skin for d in s["display"]}
    missing = used - set(pictures)
    if missing:
        raise ValueError(f"{stem}: pictures not drawn: {sorted(missing)}")
    sheet, frames = atlas.pack({n: pictures[n] for n in sorted(used)})
    png = folder / f"{stem}_tex.png"
    if colours:
        sheet = sheet.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    atlas.save_png(sheet, png)
    tex = {
        "name": stem,
        "imagePath": png.name,
        "width": sheet.width,
        "height": sheet.height,
        "SubTexture": [
            {"name": n, "x": f["frame"]["x"], "y": f["frame"]["y"],
             "width": f["frame"]["w"], "height": f["frame"]["h"]}
            for n, f in sorted(frames.items())
        ],
    }
    ske = {
        "frameRate": armatures[0].frame_rate,
        "name": stem,
        "version": "5.5",
        "compatibleVersion": "5.5",
        "armature": [a.to_json() for a in armatures],
    }
    (folder / f"{stem}_tex.json").write_text(json.dumps(tex, indent=1, ensure_ascii=False) + "\n")
    (folder / f"{stem}_ske.json").write_text(json.dumps(ske, indent=1, ensure_ascii=False) + "\n")
