"""The layouts of the eight listening games. Coordinates are design pixels
with y growing upwards; what a game moves or hits lies in
`Panel_alignCenterAll`, which the scene fits to the screen, except the pond
of the fishing game, pinned to the screen's edges so that the fish swim its
whole width."""
import json

from common import paths

SHEET = "pinyinCourse/step6/step6_ui"
W, H = 1280, 800
# The options a walk-through taps by place stand above y 300, clear of the
# result popup's buttons, which open over the last game.
QUIZ_SHEETS = {k: f"pinyinCourse/step6/py_{k}" for k in (1, 2, 3, 4)}


def node(kind, name=None, pos=None, **props):
    n = {"type": kind}
    if name:
        n["name"] = name
    if pos is not None:
        n["position"] = list(pos)
    n.update(props)
    return n


def image(name, frame=None, pos=(0, 0), **props):
    if frame:
        props["image"] = {"frame": frame}
    return node("ImageView", name, pos, **props)


def label(pos=(0, 0), **props):
    """An empty label the game fills with a quiz picture."""
    return image("Image_py", pos=pos, zOrder=1, **props)


def panel(name, children, pos=(0, 0), size=(W, H), anchor=(0, 0), **props):
    return node("Panel", name, pos, size=list(size), anchor=list(anchor), children=children, **props)


def fitted(children):
    return panel("Panel_alignCenterAll", children, pos=(W / 2, H / 2), anchor=(0.5, 0.5))


def screen(background, children, sheets=(SHEET,)):
    root = panel("Panel_root", [image(None, pos=(W / 2, H / 2), image=f"pinyinCourse/step6/bg/{background}.png")]
                 + children)
    return {"layout": 1, "sheets": list(sheets), "root": root}


def plank_button(name, pos, frame="board.png"):
    return node("Button", name, pos, normal={"frame": frame}, children=[label((120, 75))])


def cross_bridge():
    planks = [image(f"road{i}", "plank.png", (430 + 140 * (i - 1), 420)) for i in range(1, 5)]
    banks = [image(None, "bank_left.png", (200, 420)), image(None, "bank_right.png", (1080, 420))]
    options = [plank_button(f"Button_{i}", (250 + 260 * (i - 1), 150)) for i in range(1, 5)]
    return screen("bridge", [fitted(banks + planks + [node("Node", "Node_popolo", (170, 450))] + options)])


def balloon_shooting():
    balls = []
    for i in range(12):
        row, col = divmod(i, 4)
        x = 250 + 260 * col + (60 if row % 2 else 0)
        balls.append(node("Node", f"Node_ball{i + 1}", (x, 600 - 150 * row), children=[label((0, 5))]))
    board = panel("Panel_board", [])
    return screen("balloon", [fitted(balls + [board, node("Node", "Node_gun", (640, 60))])])


def fruit():
    tray = image(None, "tray.png", (760, 250))
    fruits = [node("Button", f"Button_{i}", (460 + 200 * (i - 1), 340),
                   normal={"frame": f"fruit{i}.png"}, children=[label((90, 100))]) for i in range(1, 5)]
    juicer = node("Node", "Node_juicer", (90, 610))
    tip = image("Image_tip", None, (1110, 560), visible=False)
    return screen("fruit", [fitted([tray, juicer, tip] + fruits)], sheets=(SHEET, QUIZ_SHEETS[2]))


def yan_hua():
    rockets = [node("Node", f"Node_p{i}", (250 + 260 * (i - 1), 200), children=[label((0, -40))])
               for i in range(1, 5)]
    bursts = [node("Node", f"Node_h{i}", pos) for i, pos in enumerate(
        [(200, 620), (430, 540), (640, 650), (860, 560), (1080, 640), (320, 460), (760, 470), (980, 470)], 1)]
    return screen("yanhua", [fitted(bursts + rockets)])


def option_places(count_y, voice_y, first=250, step=260):
    places = []
    for i in range(1, 5):
        children = [node("Button", "voiceBtn", (0, voice_y), normal={"frame": "plate.png"})]
        places.append(node("Node", f"Node_{i}", (first + step * (i - 1), count_y), children=children))
    return places


def shown_picture(pos):
    return [image(None, "sign.png", pos), image("vtone", None, pos)]


def gift_box():
    # The gift box has no fitted panel: its places are pinned to the design frame.
    children = shown_picture((640, 575)) + option_places(330, -150) + [node("Node", "Node_end", (640, 360))]
    return screen("giftbox", children)


def biscuit():
    return screen("biscuit", [fitted(shown_picture((640, 575)) + option_places(350, -160))])


def slingshot():
    extra = [node("Node", "Node_dangon", (60, 170)), node("Node", "Node_monster", (1150, 170))]
    return screen("slingshot", [fitted(shown_picture((640, 575)) + option_places(350, -110, 340, 200) + extra)])


def fishing():
    fish = [node("Node", f"Node_{i}", (x, y)) for i, (x, y) in
            enumerate([(200, 330), (700, 230), (500, 130), (1000, 30)], 1)]
    pond = panel("Panel_alignBottomLeft", [panel("Panel_bottomCenter", fish, size=(W, 420))], size=(W, 420))
    bank = [image(None, "grass.png", (330, 415)), image(None, "rod.png", (190, 645), rotation=22),
            node("Node", "Node_popolo", (330, 440)), image("Sprite_1", "tip.png", (36, 705)),
            image("Sprite_xing", "hook.png", (36, 500)), panel("Panel_line", [], size=(460, 800))]
    bank_panel = panel("Panel_alignRightTop", [panel("Panel_rightTop", bank, size=(460, 800))],
                       size=(460, 800), anchor=(0, 0))
    return screen("fishing", [pond, bank_panel, fitted([])], sheets=(SHEET, QUIZ_SHEETS[4]))


LAYOUTS = {
    "crossbridge/CrossBridgeLayer": cross_bridge,
    "balloonshooting/BalloonShootingLayer": balloon_shooting,
    "Fruit/FruitLayer": fruit,
    "yanhua/YanHuaLayer": yan_hua,
    "giftbox/GiftBoxLayer": gift_box,
    "Biscuit/BiscuitLayer": biscuit,
    "slingshot/SlingshotLayer": slingshot,
    "fishing/FishingLayer": fishing,
}


def build():
    for name, make in LAYOUTS.items():
        path = paths.res_file(f"pinyinCourse/step6/{name}.layout.json")
        path.write_text(json.dumps(make(), indent=1, ensure_ascii=False) + "\n")
        print(f"  pinyinCourse/step6/{name}.layout.json")
