"""The layouts of steps 2, 4 and 5. Scenery is drawn at half size and shown
at scale 2 in a 1280 x 800 root, so 1280 x 720 and 1067 x 800 screens see
its middle; what the code places stays inside that middle."""

BG = {"type": "ImageView", "name": "Image_bg", "position": [640, 400], "scale": 2}


def _image(name, image, position, **extra):
    return {"type": "ImageView", "name": name, "image": image, "position": position, **extra}


def _node(name, position, **extra):
    return {"type": "Node", "name": name, "position": position, **extra}


def _layout(children):
    return {"layout": 1, "root": {"type": "Panel", "name": "Panel_root", "size": [1280, 800], "anchor": [0, 0],
                                  "children": children}}


def _board():
    return _image("Image_board", "pinyinCourse/step2/common/board.png", [640, 400], scale9=[40, 40, 80, 80],
                  size=[1280, 800])


def step2(background, basket):
    return _layout([{**BG, "image": background}, _node("Node_basket", basket), _board()])


def washa_ship():
    return _layout([
        {**BG, "image": "pinyinCourse/step2/washaShip/bg.png"},
        _node("Node_ship1", [560, 430]),
        _node("Node_ship2", [860, 430]),
        _node("Node_basket", [250, 200]),
        {"type": "Panel", "name": "Panel_a", "size": [1280, 800], "anchor": [0, 0]},
    ])


def voice_tone():
    small = [_node(f"Node_letter_{i}", [250 + 260 * (i - 1), 230], scale=0.55) for i in (1, 2, 3, 4)]
    return _layout([{**BG, "image": "pinyinCourse/step4/voicetone/a_bg1.png"},
                    _node("Node_letter", [640, 400], scale=1.2), *small])


def open_card():
    return _layout([{**BG, "image": "pinyinCourse/step4/openCard/bg.png"}, _node("Node_card", [640, 380])])


def step5(background, frame=False):
    children = [{**BG, "image": background},
                {"type": "Panel", "name": "Panel_alignBottomCenter", "size": [1280, 400], "anchor": [0.5, 0],
                 "position": [640, 0]},
                _node("Node_vtone", [640, 540])]
    if frame:
        children.insert(1, _image("Image_kuang", "pinyinCourse/step5/smallCar/kuang.png", [640, 600],
                                  scale9=[30, 30, 60, 60], size=[480, 300]))
    return _layout(children)


LAYOUTS = {
    "pinyinCourse/step2/soundrecord/base/SoundRecordLayer":
        step2("pinyinCourse/step2/soundrecord/base/bg.png", [180, 210]),
    "pinyinCourse/step2/pearBasket/base/pearBasketLayer":
        step2("pinyinCourse/step2/pearBasket/base/bg.png", [200, 300]),
    "pinyinCourse/step2/washaShip/washaShipLayer": washa_ship(),
    "pinyinCourse/step4/voicetone/VoiceToneLayer": voice_tone(),
    "pinyinCourse/step4/openCard/openCardLayer": open_card(),
    "pinyinCourse/step5/rollercoaster/RollerCoasterLayer": step5("pinyinCourse/step5/rollercoaster/bg.png"),
    "pinyinCourse/step5/smallCar/smallCarLayer": step5("pinyinCourse/step5/smallCar/bg.png", frame=True),
    "pinyinCourse/step5/Skiing/SkiingLayer": step5("pinyinCourse/step5/Skiing/bg.png"),
}
