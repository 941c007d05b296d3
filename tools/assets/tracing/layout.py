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
