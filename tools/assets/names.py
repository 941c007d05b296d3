"""Lesson items and the resource names the app forms from them.

The single list of expected resource names: the generators make exactly these
files and frames, and tools/assets/check verifies them. Standard library only.
"""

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

EFFECT_SOUNDS = [
    "sound/clickBtn.ogg",
    "sound/dongdong.ogg",
    "sound/popolopinyin.ogg",
    "sound/voiceStep6/huanhu.ogg",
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
    return sheets


def parse_frame(frame):
    """'py_1/fym_ei1.png' -> ('fym', 'ei', 1); 'qi_py1/sm_zh.png' -> ('sm', 'zh', None)."""
    base = frame.split("/", 1)[1][:-len(".png")]
    kind, text = base.split("_", 1)
    if text[-1].isdigit():
        return kind, text[:-1], int(text[-1])
    return kind, text, None
