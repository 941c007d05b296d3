"""Renders sample poses of skeleton pairs into one PNG, sampling the files
the way the runtime does (engine/skeleton/README.md): a check by eye."""
import functools
import json
import math

from PIL import Image, ImageDraw, ImageFont

CELL = 300
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# Where the display's origin sits in a cell's canvas, and the canvas size.
FRAMES = {"win": ((1280, 860), (640, 10)), "qidongye": ((1100, 640), (550, 330))}
DEFAULT_CANVAS = ((640, 640), (320, 400))


def _matrix(t):
    kx, ky = math.radians(t.get("skX", 0)), math.radians(t.get("skY", 0))
    sx, sy = t.get("scX", 1), t.get("scY", 1)
    return (math.cos(ky) * sx, math.sin(ky) * sx, -math.sin(kx) * sy, math.cos(kx) * sy, t.get("x", 0), t.get("y", 0))


def _mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + c * f, b * e + d * f, a * g + c * h, b * g + d * h, a * ux + c * uy + tx, b * ux + d * uy + ty)


def _ease(e, p):
    if e == 0:
        return p
    if e < 0:
        return p + (p * p - p) * -e
    if e <= 1:
        return p + (1 - (1 - p) ** 2 - p) * e
    return p + (0.5 * (1 - math.cos(math.pi * p)) - p) * (e - 1)


def _unwrap(frames):
    values = [f.get("rotate", 0) for f in frames]
    for i in range(len(values) - 1):
        delta = math.remainder(values[i + 1] - values[i], 360)
        if delta == -180:
            delta = 180
        turns = frames[i].get("clockwise", 0)
        if turns > 0:
            delta = (delta + 360 if delta <= 0 else delta) + 360 * (turns - 1)
        elif turns < 0:
            delta = (delta - 360 if delta >= 0 else delta) + 360 * (turns + 1)
        values[i + 1] = values[i] + delta
    return values


def _sample(frames, t, read):
    start = 0
    for i, f in enumerate(frames):
        end = start + f.get("duration", 1)
        last = i + 1 == len(frames)
        if t < end or last:
            v = read(i)
            if not last and "tweenEasing" in f and end > start:
                p = _ease(f["tweenEasing"], min(1, max(0, (t - start) / (end - start))))
                w = read(i + 1)
                v = tuple(a + (b - a) * p for a, b in zip(v, w))
            return v
        start = end


def pose(armature, animation, t):
    bones = {b["name"]: dict(b.get("transform", {})) for b in armature["bone"]}
    slots = {s["name"]: [s.get("displayIndex", 0), s.get("color", {}).get("aM", 100) / 100] for s in armature["slot"]}
    for tl in (animation or {}).get("bone", []):
        b = bones[tl["name"]]
        if "translateFrame" in tl:
            fr = tl["translateFrame"]
            dx, dy = _sample(fr, t, lambda i: (fr[i].get("x", 0), fr[i].get("y", 0)))
            b["x"], b["y"] = b.get("x", 0) + dx, b.get("y", 0) + dy
        if "rotateFrame" in tl:
            fr = tl["rotateFrame"]
            values = _unwrap(fr)
            (r,) = _sample(fr, t, lambda i: (values[i],))
            b["skX"], b["skY"] = b.get("skX", 0) + r, b.get("skY", 0) + r
        if "scaleFrame" in tl:
            fr = tl["scaleFrame"]
            sx, sy = _sample(fr, t, lambda i: (fr[i].get("x", 1), fr[i].get("y", 1)))
            b["scX"], b["scY"] = b.get("scX", 1) * sx, b.get("scY", 1) * sy
    for tl in (animation or {}).get("slot", []):
        s = slots[tl["name"]]
        if "displayFrame" in tl:
            fr = tl["displayFrame"]
            (s[0],) = _sample([{"duration": f.get("duration", 1)} for f in fr], t, lambda i: (fr[i].get("value", 0),))
        if "colorFrame" in tl:
            fr = tl["colorFrame"]
            (s[1],) = _sample(fr, t, lambda i: (fr[i].get("value", {}).get("aM", 100) / 100,))
    world = {}
    for b in armature["bone"]:
        m = _matrix(bones[b["name"]])
        world[b["name"]] = _mul(world[b["parent"]], m) if "parent" in b else m
    return world, slots


@functools.lru_cache(maxsize=4)
def _files(stem_path):
    ske = json.loads(stem_path.with_name(stem_path.name + "_ske.json").read_text())
    tex = json.loads(stem_path.with_name(stem_path.name + "_tex.json").read_text())
    return ske, tex, Image.open(stem_path.with_name(tex["imagePath"])).convert("RGBA")


def render(stem_path, armature_name, animation_name, t, canvas, origin):
    ske, tex, sheet = _files(stem_path)
    subs = {s["name"]: s for s in tex["SubTexture"]}
    armature = next(a for a in ske["armature"] if a["name"] == armature_name)
    animation = next((a for a in armature["animation"] if a["name"] == animation_name), None)
    world, slots = pose(armature, animation, t)
    skins = {s["name"]: s["display"] for s in armature["skin"][0]["slot"]}
    image = Image.new("RGBA", canvas, (0, 0, 0, 0))
    for slot in armature["slot"]:
        index, alpha = slots[slot["name"]]
        displays = skins.get(slot["name"], [])
        if index < 0 or index >= len(displays) or alpha <= 0:
            continue
        d = displays[index]
        s = subs[d.get("path", d["name"])]
        picture = sheet.crop((s["x"], s["y"], s["x"] + s["width"], s["y"] + s["height"]))
        if alpha < 1:
            picture.putalpha(picture.getchannel("A").point(lambda v: round(v * alpha)))
        m = _mul(world[slot["parent"]], _matrix(d.get("transform", {})))
        m = _mul((1, 0, 0, 1) + origin, _mul(m, (1, 0, 0, 1, -s["width"] / 2, -s["height"] / 2)))
        a, b, c, dd, tx, ty = m
        det = a * dd - b * c
        if abs(det) < 1e-9:
            continue
        ia, ib, ic, id_ = dd / det, -c / det, -b / det, a / det
        data = (ia, ib, -(ia * tx + ib * ty), ic, id_, -(ic * tx + id_ * ty))
        layer = picture.transform(canvas, Image.AFFINE, data, resample=Image.BILINEAR)
        image.alpha_composite(layer)
    return image


def _samples(stem_path):
    """(armature, animation, frame) of a few moments of every animation."""
    ske = json.loads(stem_path.with_name(stem_path.name + "_ske.json").read_text())
    for armature in ske["armature"]:
        for anim in armature["animation"]:
            d = anim["duration"]
            for t in sorted({0, round(d * 0.25), round(d * 0.5), round(d * 0.8)}):
                yield armature["name"], anim["name"], t


def write(stems, out):
    font = ImageFont.truetype(FONT, 14)
    rows = []
    for stem in stems:
        samples = list(_samples(stem))
        rows.append((stem, samples))
    columns = max(len(s) for _, s in rows)
    columns = min(columns, 16)
    sheet_rows = sum(math.ceil(len(s) / columns) for _, s in rows)
    sheet = Image.new("RGB", (columns * CELL, sheet_rows * (CELL + 20)), (236, 242, 250))
    draw = ImageDraw.Draw(sheet)
    y = 0
    for stem, samples in rows:
        for i, (armature, anim, t) in enumerate(samples):
            if i and i % columns == 0:
                y += CELL + 20
            canvas, origin = FRAMES.get(armature, DEFAULT_CANVAS)
            picture = render(stem, armature, anim, t, canvas, origin)
            picture.thumbnail((CELL - 8, CELL - 8))
            x = (i % columns) * CELL
            checker = Image.new("RGBA", picture.size, (210, 225, 245, 255))
            checker.alpha_composite(picture)
            sheet.paste(checker.convert("RGB"), (x + 4, y + 4))
            draw.text((x + 6, y + CELL), f"{armature} {anim} @{t}", fill=(40, 40, 60), font=font)
        y += CELL + 20
    sheet.save(out)
