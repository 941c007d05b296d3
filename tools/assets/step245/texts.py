"""What the voices of steps 2 and 5 say: the Mandarin text as shown to a
reader, with the pinyin reading (tones as digits, 5 neutral) that the speech
voice speaks."""

# The item as said on its own (initials with their carrier vowel, finals as
# the syllables that sound them).
READINGS = {
    "a": "a1", "o": "o1", "e": "e1", "i": "yi1", "u": "wu1", "v": "yu1",
    "b": "bo1", "p": "po1", "m": "mo1", "f": "fo1", "d": "de1", "t": "te1",
    "n": "ne1", "l": "le1", "g": "ge1", "k": "ke1", "h": "he1", "j": "ji1",
    "q": "qi1", "x": "xi1", "z": "zi1", "c": "ci1", "s": "si1", "zh": "zhi1",
    "ch": "chi1", "sh": "shi1", "r": "ri4", "y": "yi1", "w": "wu1",
    "ai": "ai1", "ei": "ei1", "ui": "wei1", "ao": "ao1", "ou": "ou1", "iu": "you1",
    "ie": "ye1", "ve": "yue1", "er": "er2",
    "an": "an1", "en": "en1", "in": "yin1", "un": "wen1", "vn": "yun1",
    "ang": "ang1", "eng": "eng1", "ing": "ying1", "ong": "ong1",
    "zi": "zi1", "ci": "ci1", "si": "si1", "ri": "ri4", "zhi": "zhi1", "chi": "chi1",
    "shi": "shi1", "yi": "yi1", "wu": "wu1", "yu": "yu1", "ye": "ye1", "yue": "yue1",
    "yuan": "yuan1", "yin": "yin1", "yun": "yun1", "ying": "ying1",
}

# Voice 2 of step 2: a short hint for every item but the whole syllables.
HINTS = {
    "a": ("张大嘴巴 a a a", "zhang1 da4 zui3 ba5"),
    "o": ("公鸡打鸣 o o o", "gong1 ji1 da3 ming2"),
    "e": ("白鹅游游 e e e", "bai2 e2 you2 you2"),
    "i": ("一件衣服 i i i", "yi2 jian4 yi1 fu5"),
    "u": ("一间小屋 u u u", "yi4 jian1 xiao3 wu1"),
    "v": ("小鱼吐泡泡 ü ü ü", "xiao3 yu2 tu3 pao4 pao5"),
    "b": ("听广播 b b b", "ting1 guang3 bo1"),
    "p": ("爬山坡 p p p", "pa2 shan1 po1"),
    "m": ("小马跑 m m m", "xiao3 ma3 pao3"),
    "f": ("蝙蝠飞 f f f", "bian1 fu2 fei1"),
    "d": ("敲小鼓 d d d", "qiao1 xiao3 gu3"),
    "t": ("小白兔 t t t", "xiao3 bai2 tu4"),
    "n": ("一个门洞 n n n", "yi2 ge4 men2 dong4"),
    "l": ("一根蜡烛 l l l", "yi4 gen1 la4 zhu2"),
    "g": ("白鸽飞 g g g", "bai2 ge1 fei1"),
    "k": ("小蝌蚪 k k k", "xiao3 ke1 dou3"),
    "h": ("喝口水 h h h", "he1 kou3 shui3"),
    "j": ("小鸡叫 j j j", "xiao3 ji1 jiao4"),
    "q": ("红气球 q q q", "hong2 qi4 qiu2"),
    "x": ("切西瓜 x x x", "qie1 xi1 gua1"),
    "z": ("写汉字 z z z", "xie3 han4 zi4"),
    "c": ("小刺猬 c c c", "xiao3 ci4 wei5"),
    "s": ("一根丝线 s s s", "yi4 gen1 si1 xian4"),
    "zh": ("小蜘蛛 zh zh zh", "xiao3 zhi1 zhu1"),
    "ch": ("吃米饭 ch ch ch", "chi1 mi3 fan4"),
    "sh": ("大狮子 sh sh sh", "da4 shi1 zi5"),
    "r": ("红太阳 r r r", "hong2 tai4 yang2"),
    "y": ("小鸭子 y y y", "xiao3 ya1 zi5"),
    "w": ("一双袜子 w w w", "yi4 shuang1 wa4 zi5"),
    "ai": ("我爱妈妈 ai ai ai", "wo3 ai4 ma1 ma5"),
    "ei": ("飞机飞 ei ei ei", "fei1 ji1 fei1"),
    "ui": ("喝口水 ui ui ui", "he1 kou3 shui3"),
    "ao": ("小猫叫 ao ao ao", "xiao3 mao1 jiao4"),
    "ou": ("小猴子 ou ou ou", "xiao3 hou2 zi5"),
    "iu": ("去游泳 iu iu iu", "qu4 you2 yong3"),
    "ie": ("一片叶子 ie ie ie", "yi2 pian4 ye4 zi5"),
    "ve": ("弯弯月亮 üe üe üe", "wan1 wan1 yue4 liang5"),
    "er": ("小耳朵 er er er", "xiao3 er3 duo5"),
    "an": ("一座高山 an an an", "yi2 zuo4 gao1 shan1"),
    "en": ("一扇大门 en en en", "yi2 shan4 da4 men2"),
    "in": ("一颗爱心 in in in", "yi4 ke1 ai4 xin1"),
    "un": ("春天来了 un un un", "chun1 tian1 lai2 le5"),
    "vn": ("一朵白云 ün ün ün", "yi4 duo3 bai2 yun2"),
    "ang": ("一只小羊 ang ang ang", "yi4 zhi1 xiao3 yang2"),
    "eng": ("一盏台灯 eng eng eng", "yi4 zhan3 tai2 deng1"),
    "ing": ("满天星星 ing ing ing", "man3 tian1 xing1 xing5"),
    "ong": ("一条小龙 ong ong ong", "yi4 tiao2 xiao3 long2"),
}

GENDU = ("跟我读", "gen1 wo3 du2")

# Step 5: the tone prompts, the follow-me prompt and the two opening words.
TONE_PROMPTS = {
    1: ("第一声", "di4 yi1 sheng1"),
    2: ("第二声", "di4 er4 sheng1"),
    3: ("第三声", "di4 san1 sheng1"),
    4: ("第四声", "di4 si4 sheng1"),
}
OPENING = {
    "star_1": ("准备出发", "zhun3 bei4 chu1 fa1"),
    "star_2": ("一起读吧", "yi4 qi3 du2 ba5"),
}


def step2_voices(item, kind):
    """Voice number -> reading: 1 the item, 2 the hint and the item three
    times, 3 (2 for whole syllables) follow me and the item."""
    said = READINGS[item]
    follow = f"{GENDU[1]}, {said}"
    if kind == "zt":
        return {1: said, 2: follow}
    hint = HINTS[item][1]
    return {1: said, 2: f"{hint}, {said}, {said}, {said}", 3: follow}
