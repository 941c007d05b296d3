#!/usr/bin/python3
"""The login screen and the login popup: the layouts
mobileLogin/MobileLoginLayer and view/mobileLoginLayer, the sheet
mobileLogin/MobileLoginUi (buttons, check-box looks, the agreement hint, the
code button's picture btn_fa, the popup's box frames, countdown and tip
backgrounds) and the nine-slice text-box background
mobileLogin/input_box.png."""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "screens"))

import art  # noqa: E402
from common import atlas, paths  # noqa: E402
from PIL import ImageDraw  # noqa: E402

BROWN = [122, 64, 38, 255]
FONT = "fonts/FZHTJW_0.TTF"
SHEET = "mobileLogin/MobileLoginUi"
INPUT_BOX = "mobileLogin/input_box.png"
LABEL_X = 420  # labels end here; their boxes start 15 to the right


def node(kind, name=None, position=(0, 0), children=(), **props):
    n = {"type": kind}
    if name:
        n["name"] = name
    n["position"] = list(position)
    n.update(props)
    if children:
        n["children"] = list(children)
    return n


def f(name):
    return {"frame": f"mobileLogin/{name}.png", "sheet": SHEET}


def text(name, position, value, size=34, colour=BROWN, box=(200, 60), h="center", **props):
    return node("Text", name, position, text=value, font=FONT, fontSize=size, textColor=colour, hAlign=h,
                vAlign="center", size=list(box), **props)


def label(name, y, value):
    return text(name, (LABEL_X, y), value, 34, box=(180, 60), h="right", anchor=[1, 0.5])


def button(name, position, picture, title=None, size=30, colour=(255, 255, 255), **props):
    extra = {"title": {"text": title, "font": FONT, "fontSize": size, "color": list(colour)}} if title else {}
    return node("Button", name, position, normal=f(picture), **extra, **props)


def panel(name, children, visible=True):
    return node("Panel", name, (640, 400), anchor=[0.5, 0.5], size=[1280, 800], visible=visible, children=children)


def code_panel():
    return panel("Panel_CodeLogin", [
        label("mobileLabel1", 560, "手机号"),
        label("codeLabel1", 450, "验证码"),
        button("getCodeBtn_0", (880, 450), "btn_fa", "发送验证码", 28),
        button("codeLoginBtn", (640, 320), "btn_login", "登录", 38),
        button("toPwdLoginBtn", (930, 320), "link", "密码登录", 28),
    ])


def password_panel():
    return panel("Panel_PwdLogin", [
        label("accountLabel", 560, "账号"),
        label("pwdLabel", 450, "密码"),
        button("pwdLoginBtn", (640, 320), "btn_login", "登录", 38),
        button("toCodeLoginBtn", (930, 320), "link", "验证码登录", 28),
        button("retrievePwdBtn", (930, 240), "link", "忘记密码", 28),
    ], visible=False)


def reset_panel():
    return panel("Panel_RetrievePwd", [
        label("mobileLabel2", 580, "手机号"),
        label("codeLabel2", 470, "验证码"),
        button("getCodeBtn_1", (880, 470), "btn_fa", "发送验证码", 28),
        label("newPasswordLabel", 360, "新密码"),
        button("changePwdBtn", (640, 230), "btn_login", "确定", 38),
    ], visible=False)


def agreement_row():
    return node("Panel", "Panel_yinsi", (640, 170), anchor=[0.5, 0.5], size=[760, 70], children=[
        node("Button", "Button_checkBox", (40, 35), normal=f("check_bg"), children=[
            node("ImageView", "Image_unslected", (24, 24), image=f("check_off")),
            node("ImageView", "Image_slected", (24, 24), image=f("check_on"), visible=False),
        ]),
        text(None, (170, 35), "我已阅读并同意", 28, box=(200, 50)),
        button("Button_yinsi", (370, 35), "link_page", "《隐私政策》", 26, art.SKY_DARK),
        button("Button_xieyi", (570, 35), "link_page", "《用户协议》", 26, art.SKY_DARK),
        node("ImageView", "yinsiPrompt", (40, 2), anchor=[0.15, 1], image=f("hint"), visible=False),
    ])


def login_layout():
    screen = node("Panel", "Panel_alignCenterAll", (640, 400), anchor=[0.5, 0.5], size=[1280, 800],
                  background={"type": "gradient", "start": "#D7F0FF", "end": "#FFF1D6", "vector": [0, -1]},
                  children=[
                      node("ImageView", None, (640, 380), image=f("card"), scale9=True, size=[980, 640]),
                      text("title", (640, 660), "验证码登录", 44, box=(400, 70)),
                      code_panel(), password_panel(), reset_panel(), agreement_row(),
                      button("Button_back", (80, 730), "back"),
                  ])
    return {"layout": 1, "sheets": [SHEET],
            "root": node("Panel", "Panel_root", size=[1280, 800], children=[screen])}


# The popup's boxes are made in code inside Panel_login, anchored at their
# left middle: the number box 400 x 90 at (265, 443), the code box 280 x 90 at
# (265, 294). Their frames stand behind them.
POPUP_PANEL = (190, 90)
POPUP_BOXES = {"account": (265, 443, 400), "code": (265, 294, 280)}
GREY_TEXT = [88, 88, 88, 255]


def popup_row(name, key, value):
    x, y, width = POPUP_BOXES[key]
    return [
        text(name, (x - 20, y), value, 34, box=(160, 60), h="right", anchor=[1, 0.5]),
        node("ImageView", None, (x - 12, y), anchor=[0, 0.5], image=f("popup_input"), scale9=True,
             size=[width + 24, 96]),
    ]


def popup_login_panel():
    code_x = POPUP_BOXES["code"][0] + POPUP_BOXES["code"][2] + 125
    code_y = POPUP_BOXES["code"][1]
    return node("Panel", "Panel_login", POPUP_PANEL, size=[900, 620], children=[
        *popup_row(None, "account", "手机号"),
        *popup_row(None, "code", "验证码"),
        button("getCodeBtn", (code_x, code_y), "btn_fa", "获取验证码", 28),
        node("Panel", "Panel_daojis", (code_x, code_y), anchor=[0.5, 0.5], size=[190, 82], visible=False, children=[
            node("ImageView", None, (95, 41), image=f("countdown_bg")),
            # White text under the node colour, which the countdown turns red.
            text("Text_djs", (95, 41), "60s", 36, list(art.WHITE) + [255], box=(180, 70), color=BROWN[:3]),
        ]),
    ])


def popup_agreement_row(y):
    return [
        node("Button", "Button_checkBox", (370, y), normal=f("check_bg"), children=[
            node("ImageView", "Image_unslected", (24, 24), image=f("check_off")),
            node("ImageView", "Image_slected", (24, 24), image=f("check_on"), visible=False),
        ]),
        text(None, (500, y), "我已阅读并同意", 28, box=(200, 50)),
        button("Button_yinsi", (700, y), "link_page", "《隐私政策》", 26, art.SKY_DARK),
        button("Button_xieyi", (890, y), "link_page", "《用户协议》", 26, art.SKY_DARK),
    ]


def popup_layout():
    return {"layout": 1, "sheets": [SHEET], "root": node("Panel", "Panel_root", size=[1280, 800], children=[
        node("ImageView", "Image_bg", (640, 400), image=f("card"), scale9=True, size=[900, 620]),
        text("Text_title", (640, 655), "手机号登录", 44, box=(400, 70)),
        node("Button", "closeBtn", (1065, 685), normal="view/common/btn_close.png"),
        popup_login_panel(),
        *popup_agreement_row(270),
        button("loginBtn", (640, 165), "btn_login", "登录", 38),
        node("Panel", "Panel_tip", (640, 655), anchor=[0.5, 0.5], size=[1000, 80], visible=False, children=[
            node("ImageView", "Image_back", (500, 40), image=f("tip_bg"), scale9=True, size=[400, 80]),
            text("Text_tip", (500, 40), "", 36, list(art.WHITE) + [255], box=(980, 70)),
        ]),
        node("Panel", "Panel_webviewBg", (640, 400), anchor=[0.5, 0.5], size=[1280, 800], visible=False,
             zOrder=10, background={"type": "solid", "color": "#000000", "opacity": 160}),
    ])}


def check_mark(size, ticked):
    img = art.rounded(size, size, art.WHITE, radius=10, rim=art.ORANGE, rim_w=4)
    if ticked:
        d = ImageDraw.Draw(img)
        d.line([(size * 0.22, size * 0.52), (size * 0.43, size * 0.74), (size * 0.8, size * 0.28)],
               fill=art.ORANGE_DARK, width=max(3, size // 8), joint="curve")
    return img


def hint(w=240, h=70):
    img = art.rounded(w, h - 12, art.CORAL, radius=14)
    canvas = img.crop((0, -12, w, h - 12))
    d = ImageDraw.Draw(canvas)
    d.polygon([(26, 12), (46, 12), (36, 0)], fill=art.CORAL)
    d.text((w / 2, 12 + (h - 12) / 2), "请先勾选同意哦", font=art.font(24), fill=art.WHITE, anchor="mm")
    return canvas


def input_box(w=90, h=82):
    return art.rounded(w, h, art.WHITE, radius=18, rim=(200, 170, 140), rim_w=3)


def pictures():
    pics = {
        "btn_fa": art.rounded(190, 82, art.ORANGE, radius=20, shade=art.ORANGE_DARK),
        "btn_login": art.rounded(320, 92, art.GREEN, radius=46, shade=(60, 150, 60)),
        "link": art.rounded(200, 60, art.SKY, radius=30, shade=art.SKY_DARK),
        "link_page": art.rounded(190, 50, (255, 255, 255, 0), radius=10),
        "check_bg": art.rounded(48, 48, (255, 255, 255, 0), radius=10),
        "check_off": check_mark(44, False),
        "check_on": check_mark(44, True),
        "hint": hint(),
        "card": art.rounded(120, 120, (255, 255, 255, 235), radius=40),
        "back": art.back_button(),
        "popup_input": input_box(96, 96),
        "countdown_bg": art.rounded(190, 82, (236, 236, 236), radius=20, rim=art.GREY, rim_w=3),
        "tip_bg": art.rounded(120, 80, (60, 40, 30, 240), radius=36),
    }
    return {f"mobileLogin/{k}.png": v for k, v in pics.items()}


def main():
    atlas.write_sheet(pictures(), paths.res_file(SHEET + ".png"), paths.res_file(SHEET + ".json"))
    print(f"  {SHEET}.json / .png")
    atlas.save_png(input_box(), paths.res_file(INPUT_BOX))
    print(f"  {INPUT_BOX}")
    path = paths.res_file("mobileLogin/MobileLoginLayer.layout.json")
    path.write_text(json.dumps(login_layout(), indent=1, ensure_ascii=False) + "\n")
    print("  mobileLogin/MobileLoginLayer.layout.json")
    path = paths.res_file("view/mobileLoginLayer.layout.json")
    path.write_text(json.dumps(popup_layout(), indent=1, ensure_ascii=False) + "\n")
    print("  view/mobileLoginLayer.layout.json")


if __name__ == "__main__":
    main()
