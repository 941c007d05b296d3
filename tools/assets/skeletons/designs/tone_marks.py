"""ITEM_diao: a final written large, its tone marks drawn one at a time.
"start" + t and "start" + (t + 4) both draw the mark of tone t: the mark
grows out of the letter and the letter hops (the second pass hops higher).
The letter shows its own i-dot until a mark takes its place."""
from PIL import Image, ImageChops

import rig
from common import pinyin_art

SIZE = 190
KIND = {"a": "dym", "o": "dym", "e": "dym", "i": "dym", "u": "dym", "v": "dym",
        "an": "qbym", "en": "qbym", "in": "qbym", "un": "qbym", "vn": "qbym",
        "ang": "hbym", "eng": "hbym", "ing": "hbym", "ong": "hbym"}


def _minus(image, base):
    """What `image` has beyond `base`."""
    alpha = ImageChops.subtract(image.getchannel("A"), base.getchannel("A"))
    out = image.copy()
    out.putalpha(alpha)
    return out


def pictures_of(item):
    palette = pinyin_art.type_palette(KIND.get(item, "fym"))
    toned = [pinyin_art.render(item, SIZE, palette, tone=t, toned_box=True) for t in (1, 2, 3, 4)]
    plain = pinyin_art.render(item, SIZE, palette, toned_box=True)
    width = max(p.width for p in toned + [plain])

    def fit(p):
        out = Image.new("RGBA", (width, p.height), (0, 0, 0, 0))
        out.alpha_composite(p, ((width - p.width) // 2, 0))
        return out
    toned, plain = [fit(p) for p in toned], fit(plain)
    body = toned[0]
    for p in toned[1:]:
        keep = ImageChops.darker(body.getchannel("A"), p.getchannel("A"))
        body = body.copy()
        body.putalpha(keep)
    pictures = {"body": body, "dot": _minus(plain, body)}
    for t in (1, 2, 3, 4):
        pictures[f"mark{t}"] = _minus(toned[t - 1], body)
    return pictures


def build(stem):
    item = stem[:-len("_diao")]
    pictures = pictures_of(item)
    a = rig.Armature("diao")
    a.bone("letter")
    a.bone("mark", "letter")
    a.slot("body", "letter", ["body"])
    a.slot("dot", "letter", ["dot"])
    for t in (1, 2, 3, 4):
        a.slot(f"mark{t}", "mark", [f"mark{t}"], alpha=0)
    for n in range(1, 9):
        tone = (n - 1) % 4 + 1
        hop = 30 if n > 4 else 16
        anim = a.animation(f"start{n}", 30)
        for t in (1, 2, 3, 4):
            anim.fade(f"mark{t}", [(0, 0, "step"), (4, 0), (14, 1)] if t == tone else [(0, 0)])
        anim.fade("dot", [(0, 1, "step"), (4, 1), (10, 0)])
        anim.scale("mark", [(0, 1, 1, "step"), (4, 0.6, 0.6, "out"), (14, 1.15, 1.15, "inout"), (20, 1, 1)])
        anim.move("letter", [(0, 0, 0, "out"), (10, 0, -hop, "in"), (18, 0, 0, "out"), (22, 0, -hop / 3, "in"),
                             (26, 0, 0)])
        anim.scale("letter", [(0, 1, 1, "step"), (18, 1.06, 0.94, "out"), (24, 1, 1)])
    return [a], pictures
