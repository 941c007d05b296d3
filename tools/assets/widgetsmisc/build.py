#!/usr/bin/python3
"""The developer step picker: its layout mainscene/CourseStepScene, with
Button_back and the twenty buttons Button_R_C, each titled with the lesson
item and the template it starts, and the button picture. (The waiting
overlay's skeleton pair "daiji" is drawn by skeletons/designs/daiji.py.)"""
import json
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import atlas, paths  # noqa: E402

LAYOUT = "mainscene/CourseStepScene"
BUTTON_PICTURE = "mainscene/coursestep/step_btn.png"
BROWN = [122, 64, 38]
SS = 4

# Button, lesson id, step, template position (row 7: the second template of step 6).
BUTTONS = [
    ("Button_1_1", 100, 1, 1), ("Button_1_2", 101, 1, 1), ("Button_1_3", 102, 1, 1), ("Button_1_4", 103, 1, 1),
    ("Button_1_5", 104, 1, 1), ("Button_2_1", 100, 2, 1), ("Button_2_2", 101, 2, 1), ("Button_3_1", 100, 3, 1),
    ("Button_4_1", 102, 4, 1), ("Button_4_2", 103, 4, 1), ("Button_5_1", 100, 5, 1), ("Button_5_2", 101, 5, 1),
    ("Button_6_1", 100, 6, 1), ("Button_6_2", 101, 6, 1), ("Button_6_3", 102, 6, 1), ("Button_6_4", 103, 6, 1),
    ("Button_7_1", 100, 6, 2), ("Button_7_2", 101, 6, 2), ("Button_7_3", 102, 6, 2), ("Button_7_4", 103, 6, 2),
]


def _tables():
    data = paths.ROOT / "app" / "data"
    lessons = {c["id"]: c for c in json.loads((data / "CourseConfig.json").read_text())}
    orders = {o["id"]: o for o in json.loads((data / "StudyOrders.json").read_text())}
    templets = {t["id"]: t for t in json.loads((data / "TempletConfig.json").read_text())}
    return lessons, orders, templets


def _template(orders, lesson, step, position):
    entry = orders[lesson["studyOrdeId"]]["order"][step - 1]
    return entry[position - 1] if isinstance(entry, list) else entry


def button_picture():
    w, h, r = 60, 60, 18
    image = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=r * SS, fill=(255, 150, 45, 255))
    draw.rounded_rectangle((4 * SS, 4 * SS, w * SS - 1 - 4 * SS, h * SS - 1 - 4 * SS), radius=(r - 4) * SS,
                           fill=(255, 244, 214, 255))
    return image.resize((w, h), Image.LANCZOS)


def node(kind, name=None, position=(0, 0), children=(), **props):
    n = {"type": kind}
    if name:
        n["name"] = name
    n["position"] = list(position)
    n.update(props)
    if children:
        n["children"] = list(children)
    return n


def label(position, value, size=28):
    return node("Text", None, position, text=value, fontSize=size, textColor=BROWN + [255], hAlign="center",
                vAlign="center")


def row_y(row):
    return 640 - (row - 1) * 84


def step_button(name, title):
    row, column = (int(part) for part in name.split("_")[1:])
    return node("Button", name, (350 + (column - 1) * 180, row_y(row)), normal=BUTTON_PICTURE,
                scale9=[20, 20, 20, 20], size=[168, 64], pressedAction=True,
                title={"text": title, "fontSize": 20, "color": BROWN})


def layout():
    lessons, orders, templets = _tables()
    buttons = []
    for name, lesson_id, step, position in BUTTONS:
        lesson = lessons[lesson_id]
        templet = templets[_template(orders, lesson, step, position)]
        buttons.append(step_button(name, f"{lesson['content']} {templet['id']} {templet['name']}"))
    rows = [label((190, row_y(r)), f"第{r}步" if r < 7 else "第6步 (二)", 26) for r in range(1, 8)]
    return {
        "layout": 1,
        "sheets": ["pinyinCourse/ui"],
        "root": node("Panel", "Panel_root", size=[1280, 800], children=[
            node("Panel", "Panel_alignCenterAll", (640, 400), anchor=[0.5, 0.5], size=[1280, 800],
                 background={"type": "gradient", "start": "#FFF6DC", "end": "#FFD9A8", "vector": [0, -1]}),
            label((640, 730), "选择环节", 40),
            *rows,
            *buttons,
            node("Panel", "Panel_alignLeftTop", (0, 650), size=[180, 150], children=[
                node("Button", "Button_back", (74, 82), normal={"frame": "ui/btn_back.png"}, pressedAction=True),
            ]),
        ]),
    }


def main():
    atlas.save_png(button_picture(), paths.res_file(BUTTON_PICTURE))
    print(f"  {BUTTON_PICTURE}")
    path = paths.res_file(LAYOUT + ".layout.json")
    path.write_text(json.dumps(layout(), indent=1, ensure_ascii=False) + "\n")
    print(f"  {LAYOUT}.layout.json")


if __name__ == "__main__":
    main()
