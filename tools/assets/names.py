"""Lesson items and the resource names the app forms from them.

The single list of expected resource names: the generators make exactly these
files and frames, and tools/assets/check verifies them. Standard library only.
"""
import json
import sys
from pathlib import Path

# The 63 lesson items in learning order, with their type words.
_BLOCKS = [
    ("dym", "a o e i u v"),
    ("sm", "b p m f d t n l g k h j q x z c s zh ch sh r y w"),
    ("fym", "ai ei ui ao ou iu ie ve er"),
    ("qbym", "an en in un vn"),
    ("hbym", "ang eng ing ong"),
    ("zt", "zi ci si ri zhi chi shi yi wu yu ye yue yuan yin yun ying"),
]

LESSONS = [(item, kind) for kind, items in _BLOCKS for item in items.split()]
INITIALS = [item for item, kind in LESSONS if kind == "sm"]
TONES = (1, 2, 3, 4)

# Tones that have a sound of their own, for the items whose set is incomplete.
OWN_TONES = {"er": (2, 3, 4), "si": (1, 3, 4), "zi": (1, 3, 4),
             "ci": (1, 2, 4), "yue": (1, 4), "ri": (4,)}
# Syllable that stands in for the missing tones.
ZIMU_TELI = {"er": "ei", "si": "ci", "zi": "ci", "ci": "si", "yue": "yun"}
# Syllable per tone 1 to 4 for "ri".
TABLE_RI = ("si", "ci", "zi", "ri")

LETTER_SHEETS = {
    "qi_py1": "pinyinCourse/step1/qi_py1",
    "qi_py2": "pinyinCourse/step1/qi_py2",
    "qi_py3": "pinyinCourse/step1/qi_py3",
    "ren_py1": "pinyinCourse/step2/ren_py1",
}
QUIZ_SHEETS = {f"py_{k}": f"pinyinCourse/step6/py_{k}" for k in (1, 2, 3, 4)}
CARD_SHEET = ("PinyinKa", "mainscene/PinyinKa")
# The spare widgets' back button (tools/assets/widgets).
BACK_BUTTON_SHEET = ("ui/common/common0", ["ty_fanhui.png", "ty_fanhui002.png"])

EFFECT_SOUNDS = [
    "sound/clickBtn.ogg",
    "sound/dongdong.ogg",
    "sound/popolopinyin.ogg",
    "sound/voiceStep6/huanhu.ogg",
    "sound/courseResult/win.ogg",
    "sound/courseResult/xiu.ogg",
]
STEP_MUSIC = [
    "sound/courseBgm/qiBgm.ogg",
    "sound/courseBgm/renBgm.ogg",
    "sound/courseBgm/xie.ogg",
    "sound/courseBgm/diao.ogg",
    "sound/courseBgm/du.ogg",
] + [f"sound/courseBgm/lianBgm{n}.ogg" for n in (1, 2, 3, 4)]

PICTURES = ["common/finger.png", "common/TVSelected.png"]


def own_tones(item, kind):
    if kind == "sm":
        return ()
    return OWN_TONES.get(item, TONES)


def substitute(item, tone):
    """Syllable that sounds and pictures the option of `tone` for `item`."""
    if item == "ri":
        return TABLE_RI[tone - 1]
    if tone not in OWN_TONES.get(item, TONES):
        return ZIMU_TELI[item]
    return item


def toned_sound(syllable, tone):
    return f"sound/tone/{syllable}{tone}.ogg"


def plain_sound(item, kind):
    if item == "er":
        return toned_sound(item, 2)
    if item == "ri":
        return toned_sound(item, 4)
    if kind == "sm":
        return f"sound/tone/{item}.ogg"
    return toned_sound(item, 1)


def letter_frame(sheet, kind, item):
    return f"{sheet}/{kind}_{item}.png"


def quiz_frame(sheet, kind, syllable, tone=None):
    return f"{sheet}/{kind}_{syllable}{'' if tone is None else tone}.png"


def lesson_sounds(item, kind):
    """Every voice under sound/tone/ that a lesson of `item` can ask for."""
    if kind == "sm":
        return {plain_sound(i, "sm") for i in INITIALS}
    names = {plain_sound(item, kind)}
    names |= {toned_sound(item, t) for t in own_tones(item, kind)}
    names |= {toned_sound(substitute(item, t), t) for t in TONES}
    return names


def lesson_quiz_frames(sheet, item, kind):
    if kind == "sm":
        return {quiz_frame(sheet, "sm", i) for i in INITIALS}
    return {quiz_frame(sheet, kind, substitute(item, t), t) for t in TONES}


def expected_sounds():
    names = set(EFFECT_SOUNDS) | set(STEP_MUSIC)
    for item, kind in LESSONS:
        names |= lesson_sounds(item, kind)
    return sorted(names)


def voice_sounds():
    """(file name, syllable, tone or None) of every voice under sound/tone/."""
    voices = []
    for name in expected_sounds():
        if not name.startswith("sound/tone/"):
            continue
        stem = name[len("sound/tone/"):-len(".ogg")]
        if stem[-1].isdigit():
            voices.append((name, stem[:-1], int(stem[-1])))
        else:
            voices.append((name, stem, None))
    return voices


def expected_frames():
    """Sheet path -> sorted frame names it must hold."""
    sheets = {}
    for short, path in LETTER_SHEETS.items():
        sheets[path] = sorted(letter_frame(short, k, i) for i, k in LESSONS)
    for short, path in QUIZ_SHEETS.items():
        frames = set()
        for item, kind in LESSONS:
            frames |= lesson_quiz_frames(short, item, kind)
        sheets[path] = sorted(frames)
    short, path = CARD_SHEET
    sheets[path] = sorted(letter_frame(short, k, i) for i, k in LESSONS)
    sheets[BACK_BUTTON_SHEET[0]] = BACK_BUTTON_SHEET[1]
    return sheets


def parse_frame(frame):
    """'py_1/fym_ei1.png' -> ('fym', 'ei', 1); 'qi_py1/sm_zh.png' -> ('sm', 'zh', None)."""
    base = frame.split("/", 1)[1][:-len(".png")]
    kind, text = base.split("_", 1)
    if text[-1].isdigit():
        return kind, text[:-1], int(text[-1])
    return kind, text, None


def written_form(item):
    """The item as a lesson cell writes it: "v" is ü."""
    return item.replace("v", "ü") if item in ("v", "ve", "vn") else item


def type_word(lesson_id):
    if lesson_id < 200:
        return "dym"
    if lesson_id < 300:
        return "sm"
    if lesson_id < 400:
        return "fym"
    if lesson_id < 405:
        return "qbym"
    if lesson_id < 500:
        return "hbym"
    return "zt"


TYPE_WORDS = ("dym", "sm", "fym", "qbym", "hbym", "zt")
NASALS = ("qbym", "hbym")


# ---------------------------------------------------------------------------
# What every screen and template uses, per lesson.
#
# A screen or template is a function (item, kind) -> Uses, registered under
# its template id with @template or under a screen name with @screen, each in
# a block of its own below. `built=True` marks one whose scene is built: the
# check then fails on any missing name; the others only have their missing
# names counted. tools/assets/README.md tells how to add one.
# ---------------------------------------------------------------------------

class Uses:
    """Resource names one screen or template needs for one lesson.

    sounds, pictures: files under res/; layouts: layout names (without
    .layout.json); frames: (sheet path or None, frame name), None meaning a
    sheet listed by one of `layouts`; skeletons: pair paths folder/stem under
    res/, as catalogued in skeletons/catalogue.py (its armature, animation and
    slot names are checked too).
    """

    def __init__(self, sounds=(), pictures=(), layouts=(), frames=(), skeletons=()):
        self.sounds = set(sounds)
        self.pictures = set(pictures)
        self.layouts = set(layouts)
        self.frames = set(frames)
        self.skeletons = set(skeletons)

    def __or__(self, other):
        return Uses(self.sounds | other.sounds, self.pictures | other.pictures,
                    self.layouts | other.layouts, self.frames | other.frames,
                    self.skeletons | other.skeletons)

    def count(self):
        return sum(len(s) for s in (self.sounds, self.pictures, self.layouts, self.frames, self.skeletons))


class Entry:
    def __init__(self, key, path, built, uses):
        self.key, self.path, self.built, self.uses = key, path, built, uses


TEMPLATES = {}  # template id -> Entry
SCREENS = {}    # screen name -> Entry


def template(template_id, path, built=False):
    def register(uses):
        TEMPLATES[template_id] = Entry(template_id, path, built, uses)
        return uses
    return register


def screen(name, path, built=False):
    def register(uses):
        SCREENS[name] = Entry(name, path, built, uses)
        return uses
    return register


def built_templates():
    """Ids of the templates whose scene is built."""
    return sorted(t.key for t in TEMPLATES.values() if t.built)


# Shared pieces of the naming rules, for the entries below.

def shared_pair(path):
    """A pair in the animation folder: "win/win" -> "armature/win/win"."""
    return f"armature/{path}"


def letter(sheet_short, kind, item):
    """A letter frame with its sheet."""
    return (LETTER_SHEETS[sheet_short], letter_frame(sheet_short, kind, item))


def card_icon(kind, item):
    return (CARD_SHEET[1], letter_frame(CARD_SHEET[0], kind, item))


def quiz(sheet_short, kind, syllable, tone=None):
    return (QUIZ_SHEETS[sheet_short], quiz_frame(sheet_short, kind, syllable, tone))


def step_music(template_id):
    family = template_id // 10
    if family >= 6:
        return [f"sound/courseBgm/lianBgm{n}.ogg" for n in (1, 2, 3, 4)]
    return [STEP_MUSIC[family - 1]]


def word_card_sounds(item, numbers):
    return [f"pinyinCourse/step4/openCard/sound/{item}_{n}.ogg" for n in numbers]


def word_card_count(item):
    """Word-card sounds of an item: two per card, one card for "ri"."""
    return 2 if item == "ri" else 8


def tone_mark_pair(item):
    name = f"{item}_diao"
    return f"pinyinCourse/step4/voicetone/toneAnim/{name}/{name}"


def step6_targets(item, kind):
    """Sounds of the targets of a listening game."""
    if kind == "sm":
        return [plain_sound(item, kind)]
    return [toned_sound(item, t) for t in own_tones(item, kind)]


def step6_option_sounds(item, kind):
    """Sounds of the four options of a one-question game."""
    if kind == "sm":
        return [plain_sound(i, "sm") for i in INITIALS]
    return [toned_sound(substitute(item, t), t) for t in TONES]


def step6_option_frames(sheet_short, item, kind):
    """Pictures of the options (the target among them), through substitutes."""
    if kind == "sm":
        return [quiz(sheet_short, "sm", i) for i in INITIALS]
    return [quiz(sheet_short, kind, substitute(item, t), t) for t in TONES]


def step6_target_frames(sheet_short, item, kind):
    if kind == "sm":
        return [quiz(sheet_short, "sm", item)]
    return [quiz(sheet_short, kind, item, t) for t in own_tones(item, kind)]


def base_uses(template_id):
    """What the template base adds to every template: its step music."""
    return Uses(sounds=step_music(template_id))


# --- Screens -----------------------------------------------------------------

@screen("home", "MainScene", built=True)
def home_uses(item, kind):
    return Uses(
        layouts=["mainscene/mainscene"],
        pictures=["mainscene/mainbg.png", "mainscene/mainbg02.png", "mainscene/mainbg03.png"],
        sounds=["sound/bgm.ogg"],
        frames=[(None, f"mainIcon/pinyin_{t}_bg.png") for t in TYPE_WORDS]
        + [(None, "mainIcon/zt03.png"), (None, "mainIcon/zt00.png"), card_icon(kind, item)],
        skeletons=[shared_pair("mainScene/paopao000/paopao000"), shared_pair("mainScene/xuanzhong/xuanzhong")],
    )


@screen("overlay", "pinyinCourse/CommonLayer", built=True)
def overlay_uses(item, kind):
    steps = range(1, 8)
    return Uses(
        layouts=["pinyinCourse/CommonLayer"],
        sounds=["sound/clickBtn.ogg", "sound/voiceStep6/huanhu.ogg"],
        frames=[(None, f"ui/jindu_{n}.png") for n in steps] + [(None, f"ui/jindu_{n}a.png") for n in steps],
        skeletons=[shared_pair("win/win"), "pinyinCourse/step6/crossbridge/popolo/popolo"],
    )


@screen("result", "courseResultLayer", built=True)
def result_uses(item, kind):
    return Uses(
        layouts=["view/courseResultLayer"],
        sounds=["sound/courseResult/win.ogg", "sound/courseResult/xiu.ogg"],
        frames=[(None, "jiesuan/js_right.png"), (None, "jiesuan/js_wrong.png"), letter("qi_py1", kind, item)],
        skeletons=[shared_pair("jiesuan/jiesu_faguang3/jiesu_faguang3"),
                   shared_pair("jiesuan/jiesu_xing/jiesu_xing")],
    )


# --- Templates ---------------------------------------------------------------
# One block per template, in id order. Each lists the names its game uses for
# the lesson: those formed by the naming rules and those its screen fixes.

_STEP1 = "pinyinCourse/step1"


def _step1(item, kind, sheet, pair, layout, sounds, pictures=()):
    return Uses(sounds=[plain_sound(item, kind)] + [f"{_STEP1}/{s}" for s in sounds],
                frames=[letter(sheet, kind, item)], layouts=[f"{_STEP1}/{layout}"],
                pictures=[f"{_STEP1}/{p}" for p in pictures],
                skeletons=[f"{_STEP1}/{pair}"] if pair else [])


@template(10, "pinyinCourse.step1.PickApple", built=True)
def pick_apple_uses(item, kind):
    return _step1(item, kind, "qi_py1", "pickapple/a/a_qi/a_qi", "pickapple/base/PickAppleLayer",
                  ["pickapple/sound/cueSound.ogg", "pickapple/sound/diaoluo.ogg"])


@template(11, "pinyinCourse.step1.washa", built=True)
def washa_uses(item, kind):
    return _step1(item, kind, "qi_py2", "washa/o_qi/o_qi", "washa/washaLayer",
                  ["washa/sound/shatan.ogg", "washa/sound/beikes.ogg"])


@template(12, "pinyinCourse.step1.catchFish", built=True)
def catch_fish_uses(item, kind):
    return _step1(item, kind, "qi_py1", "catchFish/buyu/buyu", "catchFish/catchFishLayer",
                  ["catchFish/sound/buyu_1.ogg", "catchFish/sound/buyu_2.ogg",
                   "catchFish/sound/buyuEff.ogg"])


@template(13, "pinyinCourse.step1.migong", built=True)
def migong_uses(item, kind):
    return _step1(item, kind, "qi_py1", "migong/migongAnim/migong", "migong/migongLayer",
                  [f"migong/sound/{s}.ogg" for s in ("show", "fadeout", "migong_1", "migong_2", "Run", "winSound")]
                  )


@template(14, "pinyinCourse.step1.dajimu", built=True)
def dajimu_uses(item, kind):
    return _step1(item, kind, "qi_py1", None, "dajimu/dajimuLayer",
                  ["dajimu/sound/jimu_1.ogg", "dajimu/sound/jimu_2.ogg"],
                  [f"dajimu/changePic/jm{n}_0.png" for n in (5, 7, 4, 1)])


@template(15, "pinyinCourse.step1.PickPear", built=True)
def pick_pear_uses(item, kind):
    return _step1(item, kind, "qi_py3", "pickpear/zhai_qi/zhai_qi", "pickpear/base/PickPearLayer",
                  ["pickpear/sound/cueSound.ogg", "pickpear/sound/diaoluo.ogg"])


def _mnemonic(item, kind):
    return [f"pinyinCourse/step2/ren_xingxiang/{item}.png"] if kind in ("dym", "sm") else []


MICROPHONE = shared_pair("maikefeng/maikefeng")


def _show_and_say(item, kind, layout, pairs):
    voices = (1, 2) if kind == "zt" else (1, 2, 3)
    return Uses(layouts=[layout], frames=[letter("ren_py1", kind, item)], pictures=_mnemonic(item, kind),
                sounds=[f"pinyinCourse/step2/sound/ren_{item}{n}.ogg" for n in voices],
                skeletons=pairs + [MICROPHONE])


@template(20, "pinyinCourse.step2.SoundRecord", built=True)
def sound_record_uses(item, kind):
    return _show_and_say(item, kind, "pinyinCourse/step2/soundrecord/base/SoundRecordLayer",
                         ["pinyinCourse/step2/soundrecord/a/a_lanzi/a_lanzi",
                          "pinyinCourse/step2/soundrecord/a/a_ren/a_ren"])


@template(21, "pinyinCourse.step2.washaShip", built=True)
def washa_ship_uses(item, kind):
    return _show_and_say(item, kind, "pinyinCourse/step2/washaShip/washaShipLayer",
                         ["pinyinCourse/step2/washaShip/animFile/o_beike/o_beike",
                          "pinyinCourse/step2/washaShip/animFile/o_ren/o_ren",
                          "pinyinCourse/step2/washaShip/animFile/r_o/r_o"])


@template(22, "pinyinCourse.step2.pearBasket", built=True)
def pear_basket_uses(item, kind):
    return _show_and_say(item, kind, "pinyinCourse/step2/pearBasket/base/pearBasketLayer",
                         ["pinyinCourse/step2/pearBasket/a/zhai_lanzi/zhai_lanzi",
                          "pinyinCourse/step2/pearBasket/a/a_ren/a_ren"])


@template(30, "pinyinCourse.step3.Writing", built=True)
def writing_uses(item, kind):
    w = WRITING
    return Uses(sounds=[plain_sound(item, kind), f"{w}writeSound.ogg", f"{w}common/before_4_3.ogg",
                        f"{w}common/lineGrid.ogg"] + [f"{w}ogg/{item}/{k}.ogg" for k in (1, 2, 3, 4)],
                pictures=[f"{w}drawLetter/{item}.png", f"{w}gridLetter/{item}.png", f"{w}common/finger.png"]
                + [f"{w}pen/dot{b}.png" for b in WRITING_BRUSHES],
                layouts=[f"{w}layout/WritingLayer"],
                frames=[(None, f"write/00{k}.png") for k in range(1, 10)],
                skeletons=[f"{w}common/yan/yan", f"{w}common/4xian3ge/4xian3ge",
                           f"{w}demonstrate/{item}/{item}_xie/{item}_xie"])


WRITING = "pinyinCourse/step3/writing/"
WRITING_BRUSHES = [80, 90, 100, 110, 120, 130, 140, 150, 200, "b", "p"]


@template(40, "pinyinCourse.step4.VoiceTone", built=True)
def voice_tone_uses(item, kind):
    backgrounds = [f"pinyinCourse/step4/voicetone/a_bg{n}.png" for n in (1, 2)]
    if kind in ("sm", "zt"):
        return Uses(layouts=["pinyinCourse/step4/voicetone/VoiceToneLayer"], pictures=backgrounds)
    return Uses(layouts=["pinyinCourse/step4/voicetone/VoiceToneLayer"], pictures=backgrounds,
                sounds=[toned_sound(item, t) for t in own_tones(item, kind)],
                skeletons=[tone_mark_pair(item)])


def word_card_pictures(item, kind):
    """The pictures of every card: syllable (in two parts for initials and
    nasal finals), picture, word in pinyin and in characters."""
    cards = 1 if item == "ri" else 4
    folder = "pinyinCourse/step4/openCard/"
    names = []
    for i in range(1, cards + 1):
        names += [f"{folder}py/{item}{i}.png", f"{folder}pic/{item}{i}.png",
                  f"{folder}py_zuci/{item}{i}_1.png", f"{folder}py_zuci/{item}{i}.png"]
        if kind != "zt":
            names.append(f"{folder}py/{item}{i}_1.png")
    return names


@template(41, "pinyinCourse.step4.openCard", built=True)
def open_card_uses(item, kind):
    if kind not in ("sm", "zt", "qbym", "hbym"):
        return Uses(layouts=["pinyinCourse/step4/openCard/openCardLayer"])
    return Uses(layouts=["pinyinCourse/step4/openCard/openCardLayer"],
                sounds=word_card_sounds(item, range(1, word_card_count(item) + 1)),
                pictures=word_card_pictures(item, kind),
                skeletons=["pinyinCourse/step4/openCard/smzt/smzt"])


STEP5_SOUNDS = "pinyinCourse/step5/sound/"


def step5_signs(item, kind):
    if kind == "sm":
        return [f"pinyinCourse/step5/vtoneAnim/sm/{item}{s}.png" for s in TONES]
    if kind == "zt":
        return [f"pinyinCourse/step5/vtoneAnim/zt/{item}.png"]
    return []


def _ride(item, kind, layout, pair, vehicle_sound):
    if kind == "sm":
        sounds = word_card_sounds(item, (1, 3, 5, 7))
    else:
        sounds = [toned_sound(item, t) for t in own_tones(item, kind)]
        sounds += [f"{STEP5_SOUNDS}vtone_{t}.ogg" for t in own_tones(item, kind) if kind != "zt"]
    sounds += [f"{STEP5_SOUNDS}{n}.ogg" for n in ("gendu", "star_1", "star_2", vehicle_sound)]
    tone_marks = "pinyinCourse/step5/vtoneAnim/diao/diao" if kind in ("sm", "zt") else tone_mark_pair(item)
    return Uses(layouts=[layout], sounds=[plain_sound(item, kind)] + sounds, pictures=step5_signs(item, kind),
                skeletons=[tone_marks, pair, MICROPHONE])


@template(50, "pinyinCourse.step5.RollerCoaster", built=True)
def roller_coaster_uses(item, kind):
    return _ride(item, kind, "pinyinCourse/step5/rollercoaster/RollerCoasterLayer",
                 "pinyinCourse/step5/rollercoaster/AnimFile/a_du/a_du", "roller")


@template(51, "pinyinCourse.step5.smallCar", built=True)
def small_car_uses(item, kind):
    return _ride(item, kind, "pinyinCourse/step5/smallCar/smallCarLayer",
                 "pinyinCourse/step5/smallCar/AnimFile/o_du/o_du", "Car") | Uses(
        pictures=["pinyinCourse/step5/smallCar/kuang.png"])


@template(52, "pinyinCourse.step5.Skiing", built=True)
def skiing_uses(item, kind):
    return _ride(item, kind, "pinyinCourse/step5/Skiing/SkiingLayer",
                 "pinyinCourse/step5/Skiing/AnimFile/du_huaxue/du_huaxue", "skiingSound")


def _balloon_frames(item, kind):
    if kind == "sm":
        return [quiz("py_2", "sm", i) for i in INITIALS]
    if item == "ri":
        return [quiz("py_2", kind, TABLE_RI[t - 1], t) for t in TONES]
    return [quiz("py_2", kind, item, t) for t in own_tones(item, kind)]


def _step6(layout, background, sounds, skeletons, frames=()):
    """What a listening game fixes itself: its layout over the props sheet,
    its background, voices and effects, pairs, and the cheer and win."""
    v = "sound/voiceStep6/"
    return Uses(layouts=[f"pinyinCourse/step6/{layout}"],
                pictures=[f"pinyinCourse/step6/bg/{background}.png"],
                sounds=[v + n + ".ogg" for n in sounds] + [v + "huanhu.ogg"],
                frames=list(frames),
                skeletons=list(skeletons) + [shared_pair("win/win")])


@template(60, "pinyinCourse.step6.BalloonShooting", built=True)
def balloon_shooting_uses(item, kind):
    return Uses(sounds=step6_targets(item, kind), frames=_balloon_frames(item, kind),
                skeletons=["pinyinCourse/step6/balloonshooting/balloon/balloon"]) | _step6(
        "balloonshooting/BalloonShootingLayer", "balloon", ["yin_zi", "qiang", "wrong_dudu"], [])


@template(61, "pinyinCourse.step6.YanHua", built=True)
def yan_hua_uses(item, kind):
    return Uses(sounds=step6_targets(item, kind), frames=step6_option_frames("py_1", item, kind),
                skeletons=["pinyinCourse/step6/yanhua/fireworks/fireworks"]) | _step6(
        "yanhua/YanHuaLayer", "yanhua", ["yin_zi", "yanhua", "yanhuaFail"], [])


@template(62, "pinyinCourse.step6.CrossBridge", built=True)
def cross_bridge_uses(item, kind):
    return Uses(sounds=step6_targets(item, kind), frames=step6_option_frames("py_3", item, kind),
                skeletons=["pinyinCourse/step6/crossbridge/popolo/popolo"]) | _step6(
        "crossbridge/CrossBridgeLayer", "bridge", ["yin_zi", "Bridge_move", "Bridge_wrong"], [],
        [(None, "plank.png"), (None, "board.png")])


JUICES = ["lizhi_1.png", "pg_1.png", "sanzu_1.png", "mihout_1.png"]


@template(63, "pinyinCourse.step6.Fruit", built=True)
def fruit_uses(item, kind):
    return Uses(sounds=step6_targets(item, kind), frames=step6_option_frames("py_2", item, kind),
                skeletons=["pinyinCourse/step6/Fruit/zhazhiji/zhazhiji"]) | _step6(
        "Fruit/FruitLayer", "fruit", ["yin_zi", "Fruit_on", "Fruit_right", "Fruit_wrong"], [],
        [(QUIZ_SHEETS["py_2"], j) for j in JUICES] + [(None, f"fruit{i}.png") for i in (1, 2, 3, 4)])


def _one_question(item, kind, pair, layout, background, sounds, speaker=True):
    skeletons = [pair] + ([shared_pair("laba/laba")] if speaker else [])
    return Uses(sounds=step6_option_sounds(item, kind), frames=step6_target_frames("py_4", item, kind),
                skeletons=[pair]) | _step6(layout, background, sounds, skeletons)


@template(70, "pinyinCourse.step6.GiftBox", built=True)
def gift_box_uses(item, kind):
    return _one_question(item, kind, "pinyinCourse/step6/giftbox/gift/gift", "giftbox/GiftBoxLayer", "giftbox",
                         ["zi_yin", "gitBox_right", "fish_wrong"])


@template(71, "pinyinCourse.step6.Slingshot", built=True)
def slingshot_uses(item, kind):
    return _one_question(item, kind, "pinyinCourse/step6/slingshot/bird/bird", "slingshot/SlingshotLayer",
                         "slingshot", ["zi_yin2", "build_la", "bulid_right"])


@template(72, "pinyinCourse.step6.Fishing", built=True)
def fishing_uses(item, kind):
    return _one_question(item, kind, "pinyinCourse/step6/fishing/fish/fish", "fishing/FishingLayer", "fishing",
                         ["fishBegin", "zi_yin3", "fish_la", "fish_wrong"], speaker=False)


@template(73, "pinyinCourse.step6.Biscuit", built=True)
def biscuit_uses(item, kind):
    return _one_question(item, kind, "pinyinCourse/step6/Biscuit/binggan/binggan", "Biscuit/BiscuitLayer",
                         "biscuit", ["zi_yin4", "Biscuit", "wrong_again"])


def naming_table(lesson_id, item):
    """What the naming rules give for one lesson, as the app's naming unit is
    compared with it."""
    kind = type_word(lesson_id)
    initial = kind == "sm"
    mnemonic = f"pinyinCourse/step2/ren_xingxiang/{item}.png" if kind in ("dym", "sm") else ""
    return {
        "id": lesson_id, "item": item, "kind": kind,
        "plain": plain_sound(item, kind),
        "ownTones": list(own_tones(item, kind)),
        "toned": [toned_sound(item, t) for t in own_tones(item, kind)],
        "substitutes": [] if initial else [substitute(item, t) for t in TONES],
        "optionSounds": [plain_sound(item, kind) if initial else toned_sound(substitute(item, t), t) for t in TONES],
        "letters": {short: letter_frame(short, kind, item) for short in LETTER_SHEETS},
        "quiz": {str(k): [quiz_frame(f"py_{k}", "sm", item)] if initial
                 else [quiz_frame(f"py_{k}", kind, substitute(item, t), t) for t in TONES] for k in (1, 2, 3, 4)},
        "card": letter_frame(CARD_SHEET[0], kind, item),
        "written": written_form(item),
        "mnemonic": mnemonic,
        "wordCards": word_card_sounds(item, range(1, word_card_count(item) + 1)),
        "toneMark": tone_mark_pair(item) + "_ske.json",
    }


def _main(args):
    """`names.py built`: the ids of the built templates, one a line.
    `names.py lessons`: the naming rules' names for every lesson, as JSON."""
    if args == ["built"]:
        print("\n".join(str(t) for t in built_templates()))
        return 0
    if args == ["lessons"]:
        sys.path.insert(0, str(Path(__file__).resolve().parent))
        import lesson_walk
        root = Path(__file__).resolve().parents[2]
        print(json.dumps([naming_table(i, item) for i, item, _, _ in lesson_walk.read_lessons(root)],
                         ensure_ascii=False))
        return 0
    print("usage: names.py built | lessons", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(_main(sys.argv[1:]))
