#!/usr/bin/python3
"""The login screen: layout mobileLogin/MobileLoginLayer, the sheet
mobileLogin/MobileLoginUi (buttons, check-box looks, the agreement hint, the
code button's picture btn_fa) and the nine-slice text-box background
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


if __name__ == "__main__":
    main()
