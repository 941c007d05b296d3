"""Every skeleton pair the app names, with the data name it is loaded under
and the armatures, animations and slots the code relies on.

`folder` is the pair's folder under res/; shared pairs lie in the animation
folder ANIMATION_FOLDER. `design` names the module of designs/ that draws
the pair; None marks a pair still to be drawn (its screen's work), "hand" a
pair of hand-made art that the build leaves alone, "tracing" a pair that
the tracing step (tools/assets/tracing) makes from its letter forms.
Per-item pairs (tone marks, writing demonstrations) are listed once with
ITEM standing for the lesson item; with `items` the build makes one pair per
item (and samples the first in the poses sheet). `colours` stores the
picture with a palette of that many colours.
"""

ANIMATION_FOLDER = "armature"


def _shared(path):
    return f"{ANIMATION_FOLDER}/{path}"


def _card_animations(cards):
    return ["start0", "start1", "start5"] + [f"start{c}{s}" for c in range(1, cards + 1) for s in "abcdef"]


def _card_slots(kind, cards):
    own = ["ym", "sm", "tu", "py", "zi"] if kind == "A" else ["", "tu", "py", "zi"]
    slots = [f"pinyin_{c}_{s}" if s else f"pinyin_{c}" for c in range(1, cards + 1) for s in own]
    if cards >= 3:
        slots += ["pinyin_3a_ym", "pinyin_3a_sm"] if kind == "A" else ["pinyin_3a"]
    return slots


def _ride_animations():
    return ([f"start{s}" for s in range(1, 5)] + [f"start{s}a" for s in range(1, 5)] +
            [f"start{s}b" for s in range(1, 4)])


# The finals, whose tone-mark pairs ITEM_diao stand for.
FINALS = ["a", "o", "e", "i", "u", "v", "ai", "ei", "ui", "ao", "ou", "iu", "ie", "ve", "er",
          "an", "en", "in", "un", "vn", "ang", "eng", "ing", "ong"]

PAIRS = [
    # Application frame.
    dict(folder=_shared("jz_donghua"), stem="jz_donghua", data="jz_donghua", design="loading",
         armatures={"jz_donghua": dict(animations=["start0"])}),
    dict(folder=_shared("daiji"), stem="daiji", data="daiji", design="daiji",
         armatures={"daiji": dict(animations=["start0"])}),
    dict(folder="loadingscene/qidongye", stem="qidongye", data="qidongye", design="launch",
         armatures={"qidongye": dict(animations=["start0", "start1"])}),
    # Templates: shared pieces and the result popup.
    dict(folder=_shared("win"), stem="win", data="win", design="win",
         armatures={"win": dict(animations=["start0"])}),
    dict(folder="pinyinCourse/step6/crossbridge/popolo", stem="popolo", data="popolo_bridge", design="popolo",
         armatures={"popolo": dict(animations=["start0", "start1", "start2", "start3"])}),
    dict(folder=_shared("jiesuan/jiesu_faguang3"), stem="jiesu_faguang3", data="jiesu_faguang3", design="result",
         armatures={"jiesu_faguang": dict(animations=["start0"])}),
    dict(folder=_shared("jiesuan/jiesu_xing"), stem="jiesu_xing", data="jiesu_xing", design="result",
         armatures={"jiesu_xing": dict(animations=["start0"])}),
    dict(folder=_shared("maikefeng"), stem="maikefeng", data="maikefeng", design="microphone",
         armatures={"maikefeng": dict(animations=["start0"])}),
    dict(folder=_shared("laba"), stem="laba", data="laba", design="speaker",
         armatures={"laba": dict(animations=["start0", "start1"])}),
    # Step 1.
    dict(folder="pinyinCourse/step1/pickapple/a/a_qi", stem="a_qi", data="a_qi", design="basket",
         armatures={"a_qi": dict(animations=["empty"] + [f"num{n}a" for n in range(1, 6)],
                                 slots=[f"pinyin_{n}" for n in range(1, 6)])}),
    dict(folder="pinyinCourse/step1/pickpear/zhai_qi", stem="zhai_qi", data="zhai_qi", design="basket",
         armatures={"zhai_qi": dict(animations=["empty"] + [f"num{n}a" for n in range(1, 6)],
                                    slots=[f"pinyin_{n}" for n in range(1, 6)])}),
    dict(folder="pinyinCourse/step1/catchFish/buyu", stem="buyu", data="buyu", design="buyu",
         armatures={"buyu_pao": dict(animations=["start0", "start0a"]),
                    "buyu_yu": dict(animations=[f"start{i}" for i in range(1, 7)] +
                                    [f"start{i}a" for i in range(1, 7)])}),
    dict(folder="pinyinCourse/step1/migong/migongAnim", stem="migong", data="migong", design="migong",
         armatures={"migong02": dict(animations=["start0", "start1"]),
                    "migong01": dict(animations=["start0", "start2", "start3", "start3a", "start5", "start7",
                                                 "start8", "start8a", "right1", "right2"])}),
    dict(folder="pinyinCourse/step1/washa/o_qi", stem="o_qi", data="o_qi", design="o_qi",
         armatures={"o_qi0": dict(animations=["start0", "start1"]),
                    "o_qi1": dict(animations=["start0"], slots=["o"])}),
    # Step 2.
    dict(folder="pinyinCourse/step2/soundrecord/a/a_lanzi", stem="a_lanzi", data="a_lanzi", design="step2_basket",
         armatures={"a_lanzi": dict(animations=["start0", "start1"], slots=[f"pinyin_{n}" for n in range(1, 6)])}),
    dict(folder="pinyinCourse/step2/soundrecord/a/a_ren", stem="a_ren", data="a_ren", design="step2_letter",
         armatures={"a_ren": dict(animations=["start0", "start1", "start2"], slots=["pinyin_1", "pinyin_2"]),
                    "a_ren1": dict(animations=["start0"], slots=["tu"])}),
    dict(folder="pinyinCourse/step2/pearBasket/a/zhai_lanzi", stem="zhai_lanzi", data="zhai_lanzi",
         design="step2_basket",
         armatures={"zhai_lanzi": dict(animations=["start0", "start1"],
                                       slots=[f"pinyin_{n}" for n in range(1, 6)])}),
    # One data name with SoundRecord's: whichever loads first serves both, so the files are equal.
    dict(folder="pinyinCourse/step2/pearBasket/a/a_ren", stem="a_ren", data="a_ren", design="step2_letter",
         armatures={"a_ren": dict(animations=["start0", "start1", "start2"], slots=["pinyin_1", "pinyin_2"]),
                    "a_ren1": dict(animations=["start0"], slots=["tu"])}),
    dict(folder="pinyinCourse/step2/washaShip/animFile/o_beike", stem="o_beike", data="o_beike",
         design="step2_beach",
         armatures={"o_beike": dict(animations=["start0", "start1"], slots=["py1"])}),
    dict(folder="pinyinCourse/step2/washaShip/animFile/o_ren", stem="o_ren", data="o_ren", design="step2_beach",
         armatures={"o_ren": dict(animations=["start0", "start1", "start2"], slots=["pinyin_1", "pinyin_2"])}),
    dict(folder="pinyinCourse/step2/washaShip/animFile/r_o", stem="r_o", data="r_o", design="step2_beach",
         armatures={"r_o": dict(animations=["start0", "start1"], slots=["tu"])}),
    # Step 3 (writing).
    dict(folder="pinyinCourse/step3/writing/common/yan", stem="yan", data="yan", design="tracing",
         armatures={"yan": dict(animations=["start0"])}),
    dict(folder="pinyinCourse/step3/writing/common/4xian3ge", stem="4xian3ge", data="4xian3ge", design="tracing",
         armatures={"4xian3ge": dict(animations=["start0", "start1"])}),
    dict(folder="pinyinCourse/step3/writing/demonstrate/ITEM/ITEM_xie", stem="ITEM_xie", data="ITEM_xie",
         design="tracing", armatures={"ITEM_xie": dict(animations=["start0", "start1"])}),
    # Step 4.
    dict(folder="pinyinCourse/step4/voicetone/toneAnim/ITEM_diao", stem="ITEM_diao", data="ITEM_diao",
         design="tone_marks", items=FINALS, colours=96,
         armatures={"diao": dict(animations=[f"start{i}" for i in range(1, 9)])}),
    dict(folder="pinyinCourse/step4/openCard/smzt", stem="smzt", data="smzt", design="word_cards",
         armatures={"zt1": dict(animations=_card_animations(1), slots=_card_slots("B", 1)),
                    "zt4": dict(animations=_card_animations(4), slots=_card_slots("B", 4)),
                    "sm4": dict(animations=_card_animations(4), slots=_card_slots("A", 4))}),
    # Step 5.
    dict(folder="pinyinCourse/step5/vtoneAnim/diao", stem="diao", data="diao", design="ride_sign",
         armatures={"diao": dict(animations=[f"start{i}" for i in range(1, 9)], slots=["py"])}),
    dict(folder="pinyinCourse/step5/rollercoaster/AnimFile/a_du", stem="a_du", data="a_du", design="ride_vehicles",
         armatures={"a_du": dict(animations=_ride_animations())}),
    dict(folder="pinyinCourse/step5/smallCar/AnimFile/o_du", stem="o_du", data="o_du", design="ride_vehicles",
         armatures={"o_du": dict(animations=_ride_animations())}),
    dict(folder="pinyinCourse/step5/Skiing/AnimFile/du_huaxue", stem="du_huaxue", data="du_huaxue",
         design="ride_vehicles", armatures={"du_huaxue": dict(animations=_ride_animations())}),
    # Step 6.
    dict(folder="pinyinCourse/step6/balloonshooting/balloon", stem="balloon", data="balloon", design="balloon",
         armatures={"balloon_a": dict(animations=[f"start{i}" for i in range(4)] + [f"start{i}a" for i in range(4)]),
                    "qiang": dict(animations=["start0", "start1", "start2"])}),
    dict(folder="pinyinCourse/step6/Fruit/zhazhiji", stem="zhazhiji", data="zhazhiji", design="juicer",
         armatures={"zhazhiji": dict(animations=["start0", "start1", "start3", "start4"]),
                    "zhazhiji_tx": dict(animations=["start0"])}),
    dict(folder="pinyinCourse/step6/yanhua/fireworks", stem="fireworks", data="yanhua", design="fireworks",
         armatures={"fireworks": dict(animations=["start1", "start1a", "start1b"]),
                    "fireworks_1": dict(animations=["start0"])}),
    dict(folder="pinyinCourse/step6/giftbox/gift", stem="gift", data="gift", design="gift",
         armatures={"gift": dict(animations=["start0", "start1", "start1b"]),
                    "gift_1": dict(animations=["start0"])}),
    dict(folder="pinyinCourse/step6/Biscuit/binggan", stem="binggan", data="binggan", design="biscuit",
         armatures={"binggan": dict(animations=["start0", "start1", "start2"])}),
    dict(folder="pinyinCourse/step6/slingshot/bird", stem="bird", data="bird", design="bird",
         armatures={"bird": dict(animations=["start0", "start1", "start2"]),
                    "bird1": dict(animations=["start0", "start1"]),
                    "bird2": dict(animations=["start0", "start1"])}),
    dict(folder="pinyinCourse/step6/fishing/fish", stem="fish", data="fish", design="fish",
         armatures={"fish": dict(animations=["start0", "right0", "right1", "wrong0"], slots=["py"]),
                    "fish1": dict(animations=[f"start{i}" for i in range(1, 5)])}),
    # Home and card screens.
    dict(folder=_shared("mainScene/paopao000"), stem="paopao000", data="paopao000", design="bubbles",
         armatures={"paopao000": dict(animations=["start0"])}),
    dict(folder=_shared("mainScene/yuan00"), stem="yuan00", data="yuan00", design="fireworks_home",
         armatures={"yuan00": dict(animations=["start0"])}),
    dict(folder=_shared("mainScene/xuanzhong"), stem="xuanzhong", data="xuanzhong", design="selection",
         armatures={"xuanzhong": dict(animations=["start0"]), "dian000": dict(animations=["start0"])}),
    dict(folder="PinyinCard/ka", stem="ka", data="ka", design="card",
         armatures={"ka1": dict(animations=["start0", "start1"], slots=["pinyin"]),
                    "ka2": dict(animations=["start0", "start1"], slots=["pinyin1", "pinyin2", "pinyin3"])}),
]


def _expanded(pair):
    """A per-item pair with `items` stands for one pair per item."""
    if "items" not in pair:
        return [pair]
    return [{**pair, "folder": pair["folder"].replace("ITEM", item), "stem": pair["stem"].replace("ITEM", item),
             "data": pair["data"].replace("ITEM", item), "sampled": k == 0} for k, item in enumerate(pair["items"])]


def designed():
    return [e for p in PAIRS if p["design"] not in (None, "hand", "tracing") for e in _expanded(p)]
