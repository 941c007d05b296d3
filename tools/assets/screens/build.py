#!/usr/bin/python3
"""The parent centre, the card collection and the introduction screen: their
layouts and pictures, the parent sheet (the ages zh2_1 to zh2_9 and the
controls), the card faces, and the home screen's May-Day pictures."""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import art  # noqa: E402
from common import atlas, paths  # noqa: E402

BROWN = [122, 64, 38, 255]
GREY_TEXT = [187, 187, 187, 255]
FONT = "fonts/FZHTJW_0.TTF"
PARENT_SHEET = "parent/ParentUi"
CARD_SHEET = "PinyinCard/PinyinCardUi"


# --- layout nodes -------------------------------------------------------------

def node(kind, name=None, position=(0, 0), children=(), **props):
    n = {"type": kind}
    if name:
        n["name"] = name
    n["position"] = list(position)
    n.update(props)
    if children:
        n["children"] = list(children)
    return n


def frame(name, sheet):
    return {"frame": name, "sheet": sheet}


def text(name, position, value, size=30, colour=BROWN, box=None, h="center", **props):
    extra = {"size": list(box)} if box else {}
    return node("Text", name, position, text=value, font=FONT, fontSize=size, textColor=colour, hAlign=h,
                vAlign="center", **extra, **props)


def block(name, position, size, children=(), colour="#FFFFFF", opacity=235):
    return node("Panel", name, position, size=list(size), children=children,
                background={"type": "solid", "color": colour, "opacity": opacity})


def filled(children, colours=("#FFECC8", "#FFD6AA")):
    return node("Panel", "Panel_alignCenterAll", (640, 400), anchor=[0.5, 0.5], size=[1280, 800],
                background={"type": "gradient", "start": colours[0], "end": colours[1], "vector": [0, -1]},
                children=children)


def layout(root_children, sheets=()):
    doc = {"layout": 1}
    if sheets:
        doc["sheets"] = list(sheets)
    doc["root"] = node("Panel", "Panel_root", size=[1280, 800], children=root_children)
    return doc


def write_layout(name, doc):
    path = paths.res_file(name + ".layout.json")
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    print(f"  {name}.layout.json")


# --- parent centre ------------------------------------------------------------

def p(name):
    return frame(f"parent/{name}.png", PARENT_SHEET)


def tab(index, label, y):
    return node("Button", f"Button_tab{index}", (140, y), normal=p("tab_bg"), children=[
        node("ImageView", "shine", (110, 48), image=p("tab_shine"), visible=False),
        node("ImageView", "content", (110, 48), image=p(f"tab_{label}")),
    ])


def account_panel():
    ages = [node("Button", f"ageBtn{a}", (80 + 150 * ((a - 1) % 3), 250 - 80 * ((a - 1) // 3)),
                 normal=p("age_btn"), children=[
                     node("ImageView", "bg", (65, 32), image=p("age_btn_bg"), color=[0, 167, 193]),
                     text(None, (65, 32), f"{a}岁", 28, [255, 255, 255, 255]),
                 ]) for a in range(1, 10)]
    return node("Panel", "Panel_account", (300, 40), size=[940, 680], children=[
        node("Button", "accountPanelBtn", (0, 0), anchor=[0, 0], size=[940, 680], normal=p("clear"), scale9=True),
        block("block1", (0, 380), (940, 300), [
            text(None, (110, 240), "宝宝名字", 30, box=(180, 50)),
            text("nameFiled", (390, 240), "", 30, [232, 92, 33, 255], box=(380, 60)),
            node("Panel", "Panel_nameEditBox", (200, 200), size=[380, 80]),
            node("Button", "changeHeadBtn", (840, 240), normal=p("age_btn"), visible=False),
            text(None, (110, 150), "年龄", 30, box=(180, 50)),
            node("ImageView", "Image_age", (300, 150), image=p("zh2_3")),
            node("Button", "birthdayBtn", (420, 150), normal=p("drop_btn"), children=[
                node("ImageView", "Image_jiantou", (30, 30), image=p("arrow")),
            ]),
            text(None, (110, 60), "性别", 30, box=(180, 50)),
            node("Button", "boyBtn", (300, 60), normal=p("boy")),
            node("Button", "girlBtn", (420, 60), normal=p("girl")),
        ]),
        block("block2", (0, 260), (940, 100), [
            text(None, (110, 50), "账号", 30, box=(180, 50)),
            text("accountField", (420, 50), "", 30, box=(420, 50), h="left"),
        ]),
        block("block3", (0, 0), (940, 240), [
            node("Panel", "Panel_xieyi", (500, 150), size=[420, 70], children=[
                node("Button", "xieyiBtn", (100, 35), normal=p("link_agreement")),
                node("Button", "yinsiBtn", (310, 35), normal=p("link_privacy")),
            ]),
            node("Button", "exitLoginBtn", (610, 60), normal=p("btn_logout")),
            node("Button", "LogoutBtn", (820, 60), normal=p("btn_remove")),
        ]),
        node("Panel", "Panel_ages", (300, 40), size=[470, 300], visible=False,
             background={"type": "solid", "color": "#E8F8FB", "opacity": 250}, children=ages),
    ])


def slider(name, position):
    return node("Slider", name, position, bar=p("slider_bar"), progressBar=p("slider_progress"),
                ball={"normal": p("slider_ball")}, percent=0)


def set_panel():
    times = [text(f"time_{v}", (200 + 600 * pct / 100, 60), f"{v}分钟", 26, GREY_TEXT, box=(120, 40))
             for v, pct in ((10, 0), (45, 74), (60, 100))]
    speeds = [text(f"speed_{s}", (200 + 600 * (s - 1) / 4, 60), f"{s}", 26, GREY_TEXT, box=(60, 40))
              for s in range(1, 6)]
    return node("Panel", "Panel_set", (300, 40), size=[940, 680], visible=False, children=[
        block("block1", (0, 470), (940, 210), [
            text(None, (130, 170), "学习时长", 30, box=(200, 50)),
            slider("timeSlider", (500, 110)), *times,
        ]),
        block("block2", (0, 240), (940, 210), [
            text(None, (130, 170), "学习速度", 30, box=(200, 50)),
            slider("speedSlider", (500, 110)), *speeds,
        ]),
        block("block3", (0, 60), (940, 160), [
            text(None, (130, 80), "背景音乐", 30, box=(200, 50)),
            node("Slider", "Slider_bgSound", (500, 80), bar=p("switch_bar"), progressBar=p("switch_progress"),
                 ball={"normal": p("slider_ball")}, percent=78, touchEnabled=False),
            node("Button", "bgSoundBtn", (500, 80), normal=p("clear"), scale9=True, size=[200, 80]),
        ]),
    ])


def report_panel():
    cells = [node("ImageView", f"block_{j}", (60 + 110 * (j - 1), 55), image=p("cell")) for j in range(1, 9)]
    bars = []
    for k, (label, total) in enumerate(zip(["单韵母", "声母", "复韵母", "前后鼻韵母", "整体认读"], [6, 23, 9, 9, 16]), 1):
        bars.append(node("ImageView", f"loadingbarBg_{k}", (90, 212 - 44 * (k - 1)), anchor=[0, 0.5], image=p("bar_bg"),
                         scale9=True, size=[760, 34], children=[
            node("LoadingBar", "LoadingBar", (4, 17), anchor=[0, 0.5], image=p("bar_fill"), scale9=True, size=[752, 26],
                 percent=0),
            text(None, (-10, 17), label, 22, box=(150, 34), h="right", anchor=[1, 0.5]),
            text("per", (700, 17), f"0 / {total}", 22, box=(110, 34)),
        ]))
    return node("Panel", "Panel_report", (300, 40), size=[940, 680], visible=False, children=[
        block("topBg", (0, 580), (940, 100), [
            text("listTitle", (470, 70), "已学拼音", 30, box=(300, 40)),
            node("Node", "learnedSign", (860, 70), children=[
                node("ImageView", None, (-60, 0), image=p("cell"), scale=0.3, color=[120, 221, 59]),
                text(None, (0, 0), "已掌握", 20, box=(90, 30)),
            ]),
            node("Node", "notMastereSign", (860, 30), children=[
                node("ImageView", None, (-60, 0), image=p("cell"), scale=0.3, color=[251, 90, 64]),
                text(None, (0, 0), "未掌握", 20, box=(90, 30)),
            ]),
        ]),
        node("Panel", "listBg", (0, 300), size=[940, 270], background={"type": "solid", "color": "#FFFFFF", "opacity": 200}),
        node("ListView", "ListView_learned", (0, 310), size=[940, 250], direction="vertical", margin=6),
        node("Panel", "cellRowTempl", (0, 0), size=[940, 110], visible=False, children=cells),
        block("block1", (0, 0), (940, 290), [
            text(None, (120, 265), "三星拼音", 24, box=(160, 34)),
            text("Text_pinyin3xin", (240, 265), "0", 28, [232, 92, 33, 255], box=(80, 34)),
            text("pinyin2Tag", (880, 265), "坚持学习", 22, box=(120, 34)),
            text("daysTag", (560, 265), "学习天数", 24, box=(160, 34)),
            text("Text_days", (680, 265), "1", 28, [232, 92, 33, 255], box=(80, 34)),
            *bars,
        ]),
    ])


def about_panel():
    return node("Panel", "Panel_aboutus", (300, 40), size=[940, 680], visible=False, children=[
        node("ListView", "ListView_us", (0, 0), size=[940, 680], direction="vertical", children=[
            node("Panel", "Panel_us", (0, 0), size=[940, 680], children=[
                text(None, (470, 600), "珀珀拼音", 44, box=(600, 70)),
                text(None, (420, 380), "珀珀拼音陪孩子在一个个小游戏里认识拼音：听一听、认一认、写一写、读一读。"
                     "每一课都有星星奖励，学会的拼音卡片可以收藏起来。", 28, box=(620, 300), h="left"),
                node("ImageView", "Image_women", (800, 260), image=p("woman")),
            ]),
        ]),
    ])


def parent_layout():
    content = node("Panel", "Panel_leftTop", (0, 400), anchor=[0, 0.5], size=[1280, 800], children=[
        node("Button", "Button_back", (80, 730), normal=p("back")),
        node("Panel", "Panel_tabs", (40, 80), size=[220, 560],
             background={"type": "solid", "color": "#FFFFFF", "opacity": 90}),
        tab(1, "account", 580), tab(2, "set", 440), tab(3, "report", 300), tab(4, "aboutus", 160),
        account_panel(), set_panel(), report_panel(), about_panel(),
    ])
    return layout([filled([content])], [PARENT_SHEET])


def parent_pictures():
    pics = {
        "clear": art.rounded(16, 16, (255, 255, 255, 0), radius=4),
        "tab_bg": art.rounded(220, 96, (255, 255, 255, 0), radius=30),
        "tab_shine": art.tab_shine(220, 96),
        "tab_account": art.tab_content("账号", art.ORANGE),
        "tab_set": art.tab_content("设置", art.SKY_DARK),
        "tab_report": art.tab_content("学习报告", art.GREEN),
        "tab_aboutus": art.tab_content("关于我们", art.CORAL),
        "back": art.back_button(),
        "age_btn": art.rounded(130, 64, (255, 255, 255, 0), radius=16),
        "age_btn_bg": art.rounded(130, 64, art.WHITE, radius=16),
        "drop_btn": art.rounded(60, 60, art.ORANGE, radius=14),
        "arrow": art.arrow_down(),
        "boy": art.gender_icon(90, art.SKY_DARK, "男"),
        "girl": art.gender_icon(90, art.CORAL, "女"),
        "link_agreement": art.pill_button(190, 60, art.SKY, art.SKY_DARK, "用户协议", 26),
        "link_privacy": art.pill_button(190, 60, art.SKY, art.SKY_DARK, "隐私政策", 26),
        "btn_logout": art.pill_button(190, 76, art.ORANGE, art.ORANGE_DARK, "退出登录", 28),
        "btn_remove": art.pill_button(190, 76, art.CORAL, art.RED, "注销账号", 28),
        "slider_bar": art.slider_bar(600, 18, (230, 230, 230)),
        "slider_progress": art.slider_bar(600, 18, (251, 105, 24)),
        "slider_ball": art.slider_ball(52, (251, 105, 24)),
        "switch_bar": art.slider_bar(200, 56, (210, 210, 210)),
        "switch_progress": art.slider_bar(200, 56, (120, 221, 59)),
        "cell": art.cell_square(),
        "bar_bg": art.rounded(120, 34, (235, 235, 235), radius=16),
        "bar_fill": art.rounded(120, 26, (120, 221, 59), radius=12),
        "woman": art.woman_picture(),
    }
    for age in range(1, 10):
        pics[f"zh2_{age}"] = art.age_picture(age)
    return {f"parent/{k}.png": v for k, v in pics.items()}


# --- card collection ------------------------------------------------------------

def c(name):
    return frame(f"PinyinCardUi/{name}.png", CARD_SHEET)


def card_layout():
    cells = []
    for i in range(1, 5):
        cells.append(node("ImageView", f"ItemCell_{i}", (150 + 300 * (i - 1), 165),
                          image="PinyinCard/PinyinCardPic/ka_bm.png", children=[
            node("Button", "Button_cell", (120, 150), normal=c("clear"), scale9=True, size=[240, 300]),
            node("ImageView", "pinyinIcon", (120, 200), image={"frame": "PinyinKa/dym_a.png", "sheet": "mainscene/PinyinKa"}),
            node("ImageView", "py_small", (120, 70), image={"frame": "qi_py1/dym_a.png", "sheet": "pinyinCourse/step1/qi_py1"}),
            node("ImageView", "py_big", (120, 150), image={"frame": "qi_py1/dym_a.png", "sheet": "pinyinCourse/step1/qi_py1"},
                 visible=False),
        ]))
    buttons = [node("Button", name, (270 + 210 * k, 720), normal=c(f"type_{name}"), disabled=c(f"type_{name}_on"))
               for k, name in enumerate(["Button_dym", "Button_sm", "Button_fym", "Button_qhbym", "Button_ztrd"])]
    content = node("Panel", "Panel_rightTop", (0, 400), anchor=[0, 0.5], size=[1280, 800], children=[
        node("ListView", "ListView_content", (40, 20), size=[1200, 640], direction="vertical", margin=10),
        node("Panel", "Panel_itemTempl", (40, 0), size=[1200, 330], visible=False, children=cells),
        *buttons,
        node("Button", "Button_back", (80, 730), normal=c("back")),
    ])
    return layout([filled([content], ("#D7F0FF", "#BFE3FF"))], [CARD_SHEET, "mainscene/PinyinKa"])


def card_pictures():
    colours = {"Button_dym": art.ORANGE, "Button_sm": art.SKY_DARK, "Button_fym": art.GREEN,
               "Button_qhbym": art.CORAL, "Button_ztrd": (165, 115, 240)}
    labels = {"Button_dym": "单韵母", "Button_sm": "声母", "Button_fym": "复韵母", "Button_qhbym": "前后鼻韵母",
              "Button_ztrd": "整体认读"}
    pics = {"clear": art.rounded(16, 16, (255, 255, 255, 0), radius=4), "back": art.back_button()}
    for name, colour in colours.items():
        pics[f"type_{name}"] = art.category_button(labels[name], tuple(int(v * 0.75 + 60) for v in colour))
        pics[f"type_{name}_on"] = art.category_button(labels[name], colour)
    return {f"PinyinCardUi/{k}.png": v for k, v in pics.items()}


# --- introduction -----------------------------------------------------------------

def intro_layout():
    return layout([
        node("Panel", "Panel_alignCenterAll", (640, 400), anchor=[0.5, 0.5], size=[1280, 800],
             background={"type": "solid", "color": "#1C1E30"}),
        node("Panel", "Panel_alignLeftTop", (0, 680), size=[200, 120], children=[
            node("Button", "Button_exit", (80, 60), normal="mainscene/intro_exit.png"),
        ]),
    ])


def main():
    sheets = {PARENT_SHEET: parent_pictures(), CARD_SHEET: card_pictures()}
    for name, pictures in sheets.items():
        atlas.write_sheet(pictures, paths.res_file(name + ".png"), paths.res_file(name + ".json"))
        print(f"  {name} ({len(pictures)} frames)")
    files = {
        "mainscene/mainbg00.png": art.mayday_background(),
        "mainscene/mainbg01_wuyi.png": art.mayday_top(),
        "mainscene/mainbg02_wuyi.png": art.mayday_bottom(),
        "mainscene/intro_exit.png": art.back_button(),
        "PinyinCard/PinyinCardPic/ka_zm.png": art.card_face(True),
        "PinyinCard/PinyinCardPic/ka_bm.png": art.card_face(False),
    }
    for name, img in files.items():
        atlas.save_png(img, paths.res_file(name))
        print(f"  {name} {img.size[0]}x{img.size[1]}")
    write_layout("parent/ParentScene", parent_layout())
    write_layout("PinyinCard/PinyinCardScene", card_layout())
    write_layout("mainscene/IntroduceScene", intro_layout())


if __name__ == "__main__":
    main()
