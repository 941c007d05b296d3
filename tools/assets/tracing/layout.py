"""The layout WritingLayer of the tracing step."""
import derive

BG1 = {"type": "gradient", "start": [255, 246, 214], "end": [255, 224, 186], "vector": [0, -1]}
BG2 = {"type": "gradient", "start": [226, 246, 255], "end": [196, 232, 214], "vector": [0, -1]}
LINE = [120, 170, 230]
SMALL_SCALE = 0.25


def _line(name, y):
    return {"type": "Panel", "name": name, "position": [140, y - 2], "size": [1000, 4],
            "background": {"type": "solid", "color": LINE}}


def _small_line(y):
    return {"type": "Panel", "position": [40, y - 1], "size": [1200, 2],
            "background": {"type": "solid", "color": LINE, "opacity": 160}}


def layout(sheet):
    band = derive.GRID_BAND
    base = derive.GRID_MIDDLE
    grid = [_line(f"Panel_line{k + 1}", base + (k - 1) * band) for k in range(4)]
    small_base = 110
    small = [_small_line(small_base + (k - 1) * band * SMALL_SCALE) for k in range(4)]
    letters = [{"type": "ImageView", "name": f"a_{k}", "position": [64 + 48 * k, small_base + 20],
                "scale": SMALL_SCALE, "image": "pinyinCourse/step3/writing/gridLetter/a.png"} for k in range(25)]
    return {
        "layout": 1,
        "sheets": [sheet],
        "root": {
            "type": "Panel", "name": "Panel_root", "size": [1280, 800],
            "children": [
                {"type": "Panel", "name": "Panel_bg1", "size": [1280, 800], "background": BG1},
                {"type": "Panel", "name": "Panel_bg2", "size": [1280, 800], "background": BG2},
                {"type": "Node", "name": "Node_letter", "position": [640, 400]},
                {"type": "Panel", "name": "Panel_line", "size": [1280, 800], "visible": False,
                 "children": grid + small + letters + [
                     {"type": "ImageView", "name": "Image_letter", "position": [640, derive.GRID_DEFAULT_Y],
                      "image": "pinyinCourse/step3/writing/gridLetter/a.png"}]},
            ],
        },
    }


def test_scene(record, size, sheet):
    """The record tool's layout mainscene/TestScene: the trace letter of the
    record's item with its check and guide points as markers (the tool reads
    them back into a record)."""
    item, (w, h) = record["spellChar"], size
    origin = [640 - w / 2, 400 - h / 2]

    def panel(name, children):
        return {"type": "Panel", "name": name, "size": [w, h], "children": children}

    def strokes(prefix, lists, marker):
        return [panel(f"Panel_{prefix}{k}", [dict(marker, name=f"{prefix}{k}_{i}", position=p)
                                             for i, p in enumerate(points, 1)])
                for k, points in enumerate(lists, 1)]
    dot = {"type": "ImageView", "image": "pinyinCourse/step3/writing/pen/dot80.png", "scale": 0.3,
           "color": [40, 90, 200]}
    fruit = {"type": "ImageView", "image": {"frame": f"write/00{record['fruit']['type']}.png"},
             "scale": record["fruit"]["scale"]}
    return {
        "layout": 1,
        "sheets": [sheet],
        "root": {
            "type": "Panel", "name": "Panel_root", "size": [1280, 800],
            "background": {"type": "solid", "color": [226, 246, 255]},
            "children": [
                {"type": "ImageView", "name": "Image_letter", "anchor": [0, 0], "position": origin,
                 "image": f"pinyinCourse/step3/writing/drawLetter/{item}.png"},
                {"type": "Node", "name": item, "position": origin, "children": [
                    panel("Panel_dot", strokes("dot", record["checkPos"], dot)),
                    panel("Panel_fruit", strokes("fruit", record["starPos"], fruit))]},
                {"type": "Button", "name": "Button_back", "position": [80, 720],
                 "normal": "pinyinCourse/step3/writing/pen/dot120.png", "color": [90, 160, 240],
                 "title": {"text": "返回", "fontSize": 30, "color": [255, 255, 255]}},
            ],
        },
    }
