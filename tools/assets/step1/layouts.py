"""The six step-1 layouts, as node trees in the format of
engine/layout/README.md. Every game node named by the app sits in one space
(the layout root, or Panel_1 for the blocks) so positions carry across."""

SIZE = [1280, 800]
BASE = "pinyinCourse/step1"

# Fruit places on the tree, in tap order of the names.
FRUITS = [(360, 590), (560, 620), (760, 590), (360, 410), (560, 440), (760, 410)]
BASKET = (1010, 120)
PICK_POPOLO = (230, 100)
# Fish rows (start x, y); 1, 2 and 5 swim right, 3, 4 and 6 left.
FISH = [(300, 650), (900, 553), (500, 456), (1100, 359), (160, 262), (820, 165)]
CANNON = (640, 40)
# Pumpkins along the maze path, and the runner's start.
PUMPKINS = [(470, 460), (640, 540), (860, 600), (1060, 470), (840, 330), (540, 210), (880, 105)]
RUNNER = (180, 560)
# Shells on the beach and the place the letters rise from.
SHELLS = [(250, 210), (445, 140), (640, 115), (835, 140), (1030, 210)]
BAN = (640, 380)
# Blocks at home and their outlines, in Panel_1's space.
BLOCKS = [(300, 150), (210, 360), (400, 360), (300, 570)]
OUTLINES = [(860, 170), (780, 335), (940, 335), (860, 505)]
BLOCK_POPOLO = (1120, 120)


def _root(children):
    return {"type": "Panel", "name": "Panel_root", "size": SIZE, "anchor": [0, 0], "children": children}


def _bg(path):
    return {"type": "ImageView", "name": "Image_bg", "position": [640, 400], "image": path}


def _panel(name, centred=False, **extra):
    node = {"type": "Panel", "name": name, "size": SIZE}
    if centred:
        node.update(anchor=[0.5, 0.5], position=[640, 400])
    node.update(extra)
    return node


def _node(name, at, children=None):
    node = {"type": "Node", "name": name, "position": list(at)}
    if children:
        node["children"] = children
    return node


def picking(kind):
    folder = f"{BASE}/pick{kind}/base"
    fruits = [{"type": "Button", "name": f"Button_{'apple'}{i}", "position": list(at),
               "normal": f"{folder}/{kind}.png", "pressedAction": True}
              for i, at in enumerate(FRUITS, start=1)]
    return _root([_bg(f"{folder}/bg.png"), *fruits, _node("Node_basket", BASKET),
                  _node("Node_popolo", PICK_POPOLO), _panel("Panel_1"), _panel("Panel_alignCenterAll", True)])


def catch_fish():
    fish = [_node(f"Node_{i}", at, [{"type": "ImageView", "name": "kuangPic", "image": f"{BASE}/catchFish/kuang.png"}])
            for i, at in enumerate(FISH, start=1)]
    return _root([_bg(f"{BASE}/catchFish/bg.png"), *fish, _node("Node_paotai", CANNON)])


def dajimu():
    folder = f"{BASE}/dajimu"
    outlines = [{"type": "ImageView", "name": f"jimu_xu{i}", "position": list(at), "image": f"{folder}/xu{i}.png"}
                for i, at in enumerate(OUTLINES, start=1)]
    blocks = [{"type": "ImageView", "name": f"jimu_{i}", "position": list(at), "image": f"{folder}/jimu{i}.png"}
              for i, at in enumerate(BLOCKS, start=1)]
    panel = _panel("Panel_1", True, children=[*outlines, *blocks])
    return _root([_bg(f"{folder}/bg.png"),
                  _panel("Panel_alignCenterAll", True, children=[panel, _node("Node_popolo", BLOCK_POPOLO)])])


def migong():
    pumpkins = [_node(f"Node_{i}", at) for i, at in enumerate(PUMPKINS, start=1)]
    mask = _panel("Panel_maskbg", visible=False, backgroundImage=f"{BASE}/migong/maskbg.png")
    return _root([_bg(f"{BASE}/migong/bg.png"), *pumpkins, _node("Node_role", RUNNER), mask])


def washa():
    folder = f"{BASE}/washa"
    shells = [_node(f"Node_{i}", at) for i, at in enumerate(SHELLS, start=1)]
    return _root([_bg(f"{folder}/bg.png"),
                  {"type": "ImageView", "name": "Image_ban", "position": list(BAN), "image": f"{folder}/ban.png"},
                  *shells, _panel("Panel_1"),
                  {"type": "Button", "name": "Button_shatan", "position": [1120, 520], "normal": f"{folder}/shatan.png"}])


LAYOUTS = {
    f"{BASE}/pickapple/base/PickAppleLayer": lambda: picking("apple"),
    f"{BASE}/pickpear/base/PickPearLayer": lambda: picking("pear"),
    f"{BASE}/catchFish/catchFishLayer": catch_fish,
    f"{BASE}/dajimu/dajimuLayer": dajimu,
    f"{BASE}/migong/migongLayer": migong,
    f"{BASE}/washa/washaLayer": washa,
}
