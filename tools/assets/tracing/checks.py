"""Checks of the tracing records and their resources (standard library
only; that every name exists is the lesson walk's check):
`faults(res, seconds)` lists what is wrong; `seconds(path)` is the caller's
length of an Ogg file."""
import json
import math
import struct
import zlib
from pathlib import Path

import names

TABLE = Path(__file__).resolve().parents[3] / "app" / "drawalphabet" / "config" / "WriteConfigs.json"
# Strokes of each school letter form, and which of them are dots.
STROKES = {"a": 2, "o": 1, "e": 1, "i": 2, "u": 2, "v": 4, "b": 2, "p": 2, "m": 3, "f": 2, "d": 2, "t": 2,
           "n": 2, "l": 1, "g": 2, "k": 2, "h": 2, "j": 2, "q": 2, "x": 2, "z": 1, "c": 1, "s": 1, "r": 2,
           "y": 2, "w": 2}
DOTS = {"i": (2,), "v": (3, 4), "j": (2,)}
INK = [254, 88, 68]
INK_E = [254, 88, 168]
MAX_W, MAX_H = 1040, 560
ALPHA = 0.05
HAND_SPEED = 1000
HAND_FADES = 0.8
MAX_DEMO_SECONDS = 15.0
GRID_PAUSE = 3.5
W = names.WRITING


def read_png_alpha(path):
    """(width, height, alpha rows top first) of an 8-bit RGBA or grey-alpha PNG
    (quick for rows without a filter, as the tracing step writes them)."""
    data = Path(path).read_bytes()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {6: 4, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: not an 8-bit non-interlaced RGBA or grey-alpha PNG")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if kind else 0):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[channels - 1::channels]))
        prev = line
    return width, height, rows


def _on_ink(mask, point):
    width, height, rows = mask
    x, y = round(point[0]), round(height - point[1])
    return 0 <= x < width and 0 <= y < height and rows[y][x] / 255 > ALPHA


def _samples(a, b, step=2.0):
    n = max(1, math.ceil(math.dist(a, b) / step))
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n + 1)]


def _is_point(p):
    return isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) for v in p)


def rule_faults(rec, where):
    """Rules 1 to 6 of a record, and the shape of its fields."""
    out = []
    n = rec.get("drawNum")
    star, check, pen = rec.get("starPos"), rec.get("checkPos"), rec.get("penType")
    if not isinstance(n, int) or not 1 <= n <= 8:
        return [f"{where}: drawNum is not a whole number from 1 to 8"]
    for name, lists in (("starPos", star), ("checkPos", check)):
        if not isinstance(lists, list) or len(lists) != n:
            return [f"{where}: rule 1: {name} does not have drawNum strokes"]
        if not all(isinstance(s, list) and s and all(_is_point(p) for p in s) for s in lists):
            return [f"{where}: {name} holds a stroke that is not a list of points"]
    for k, (s, c) in enumerate(zip(star, check), 1):
        if len(s) != len(c):
            out.append(f"{where}: rule 2: stroke {k} has {len(s)} guide and {len(c)} check points")
        if len(c) == 1 and (len(s) != 1 or math.dist(s[0], c[0]) > 8):
            out.append(f"{where}: rule 3: the guide point of dot stroke {k} is not within 8 px")
        if any(a == b for a, b in zip(c, c[1:])):
            out.append(f"{where}: rule 5: stroke {k} repeats a check point")
    if len(check[0]) < 2:
        out.append(f"{where}: rule 4: the first stroke is a dot")
    if isinstance(pen, list):
        if len(pen) != n:
            out.append(f"{where}: rule 6: penType has {len(pen)} entries for {n} strokes")
    elif not isinstance(pen, (int, float)):
        out.append(f"{where}: penType is neither a number nor a list")
    fruit = rec.get("fruit")
    if not (isinstance(fruit, dict) and isinstance(fruit.get("type"), int) and 1 <= fruit["type"] <= 9
            and isinstance(fruit.get("scale"), (int, float))):
        out.append(f"{where}: fruit is not {{scale, type 1-9}}")
    if not _is_point(rec.get("drawPoint")):
        out.append(f"{where}: drawPoint is not a point")
    return out


def _ske_seconds(path, armature, animation):
    ske = json.loads(Path(path).read_text())
    arm = next(a for a in ske["armature"] if a["name"] == armature)
    anim = next(a for a in arm["animation"] if a["name"] == animation)
    return anim["duration"] / arm.get("frameRate", ske.get("frameRate", 24))


def _item_faults(res, rec, position, item, seconds):
    where = f"WriteConfigs record {position} ({item})"
    out = rule_faults(rec, where)
    if out:
        return out
    want = sum(STROKES[c] for c in item)
    dots, offset = [], 0
    for c in item:
        dots += [offset + d for d in DOTS.get(c, ())]
        offset += STROKES[c]
    have_dots = [k for k, s in enumerate(rec["checkPos"], 1) if len(s) == 1]
    if rec["drawNum"] != want:
        out.append(f"{where}: {rec['drawNum']} strokes, the letter forms have {want}")
    if have_dots != dots:
        out.append(f"{where}: dot strokes {have_dots}, the letter forms have {dots}")
    if rec.get("writeColor") != (INK_E if item == "e" else INK):
        out.append(f"{where}: writeColor {rec.get('writeColor')}")
    if item in ("b", "p") and rec["penType"] != [item, 150]:
        out.append(f"{where}: penType {rec['penType']}")
    if ("lineGridPosY" in rec) == (position <= 3):
        out.append(f"{where}: lineGridPosY {'present' if position <= 3 else 'missing'}")
    letter = res / f"{W}drawLetter/{item}.png"
    if not letter.is_file():
        return out
    mask = read_png_alpha(letter)
    if mask[0] > MAX_W or mask[1] > MAX_H:
        out.append(f"{where}: trace letter is {mask[0]}x{mask[1]}, more than {MAX_W}x{MAX_H}")
    for k, (star, check) in enumerate(zip(rec["starPos"], rec["checkPos"]), 1):
        off = [p for a, b in zip(check, check[1:]) for p in _samples(a, b) if not _on_ink(mask, p)]
        off += [p for p in star if not _on_ink(mask, p)] + [p for p in check if not _on_ink(mask, p)]
        if off:
            out.append(f"{where}: stroke {k} leaves the ink at {off[0]}")
        if len(check) > 1:
            if math.dist(check[0], check[-1]) <= 50:
                out.append(f"{where}: stroke {k} ends within 50 px of its start")
            walk = sum(math.dist(a, b) for a, b in zip(star, star[1:])) / HAND_SPEED + HAND_FADES
            if walk > 0.13 * len(star) + 3:
                out.append(f"{where}: stroke {k}'s hand walk of {walk:.2f} s outlasts its cycle")
    for brush in (rec["penType"] if isinstance(rec["penType"], list) else [rec["penType"]]):
        if not (res / f"{W}pen/dot{brush}.png").is_file():
            out.append(f"{where}: no brush pen/dot{brush}.png")
    demo = res / f"{W}demonstrate/{item}/{item}_xie/{item}_xie_ske.json"
    voices = [res / f"{W}ogg/{item}/{k}.ogg" for k in (1, 2, 3, 4)]
    if demo.is_file() and all(v.is_file() for v in voices):
        start0, start1 = (_ske_seconds(demo, f"{item}_xie", a) for a in ("start0", "start1"))
        v1, v2, v3, _ = (seconds(v) for v in voices)
        total = start0 + v1 + max(v2, start1) + v3
        if total > MAX_DEMO_SECONDS:
            out.append(f"{where}: the demonstration lasts {total:.1f} s")
    return out


def faults(res, seconds):
    out = []
    try:
        table = json.loads(TABLE.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        return out + [f"{TABLE.name}: {error}"]
    if not isinstance(table, list) or len(table) != len(names.LESSONS):
        return out + [f"{TABLE.name}: not a list of {len(names.LESSONS)} records"]
    for position, (rec, (item, _)) in enumerate(zip(table, names.LESSONS), 1):
        if not isinstance(rec, dict) or rec.get("spellChar") != item:
            out.append(f"WriteConfigs record {position}: spellChar is not {item!r}")
            continue
        out += _item_faults(res, rec, position, item, seconds)
    grid = res / f"{W}common/4xian3ge/4xian3ge_ske.json"
    if grid.is_file() and all((res / f"{W}{n}").is_file() for n in ("common/before_4_3.ogg", "ogg/a/4.ogg")):
        total = (seconds(res / f"{W}common/before_4_3.ogg") + max(_ske_seconds(grid, "4xian3ge", "start0"),
                 seconds(res / f"{W}common/lineGrid.ogg")) + GRID_PAUSE
                 + max(seconds(res / f"{W}ogg/{i}/4.ogg") for i in ("a", "o", "e")))
        if total > MAX_DEMO_SECONDS:
            out.append(f"the grid demonstration lasts {total:.1f} s")
    if (res / f"{W}writeSound.ogg").is_file() and seconds(res / f"{W}writeSound.ogg") >= 1.0:
        out.append("writeSound.ogg lasts 1 s or more")
    return out
