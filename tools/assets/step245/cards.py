"""The word cards of the items that play the word-card step: per card its
syllable, a word a child knows (characters and pinyin, tones as digits, 5 for
the neutral tone, v for ü) and the picture's emoji.

Initials and nasal finals: card i's syllable is an initial and a final in
tone i. Whole syllables: the item in tone i where it has it, else the item in
the neutral tone; "ri" has one card. The word-card sounds 2i - 1 (the
syllable) and 2i (the word), the step-5 sign pictures of initials and every
"py/", "pic/", "py_zuci/" picture are made from this table.
"""

CARDS = {
    # Initials.
    "b": [("ba1", "巴士", "ba1 shi4", "🚌"), ("bai2", "白菜", "bai2 cai4", "🥬"),
          ("bao3", "宝石", "bao3 shi2", "💎"), ("bao4", "报纸", "bao4 zhi3", "📰")],
    "p": [("pai1", "拍手", "pai1 shou3", "👏"), ("pan2", "盘子", "pan2 zi5", "🍽"),
          ("pao3", "跑步", "pao3 bu4", "🏃"), ("pao4", "泡泡", "pao4 pao5", "🫧")],
    "m": [("mao1", "猫咪", "mao1 mi1", "🐱"), ("mo2", "蘑菇", "mo2 gu5", "🍄"),
          ("ma3", "蚂蚁", "ma3 yi3", "🐜"), ("mao4", "帽子", "mao4 zi5", "🧢")],
    "f": [("fei1", "飞机", "fei1 ji1", "✈"), ("fang2", "房子", "fang2 zi5", "🏡"),
          ("fu3", "斧头", "fu3 tou5", "🪓"), ("fan4", "饭团", "fan4 tuan2", "🍙")],
    "d": [("deng1", "灯笼", "deng1 long5", "🏮"), ("du2", "读书", "du2 shu1", "📖"),
          ("da3", "打鼓", "da3 gu3", "🥁"), ("dan4", "蛋糕", "dan4 gao1", "🎂")],
    "t": [("tian1", "天鹅", "tian1 e2", "🦢"), ("tang2", "糖果", "tang2 guo3", "🍬"),
          ("tu3", "土豆", "tu3 dou4", "🥔"), ("tu4", "兔子", "tu4 zi5", "🐰")],
    "n": [("niu1", "妞妞", "niu1 niu5", "👧"), ("niu2", "牛奶", "niu2 nai3", "🥛"),
          ("nai3", "奶牛", "nai3 niu2", "🐄"), ("nao4", "闹钟", "nao4 zhong1", "⏰")],
    "l": [("la1", "垃圾桶", "la1 ji1 tong3", "🗑"), ("lan2", "篮球", "lan2 qiu2", "🏀"),
          ("lao3", "老虎", "lao3 hu3", "🐯"), ("la4", "辣椒", "la4 jiao1", "🌶")],
    "g": [("ge1", "哥哥", "ge1 ge5", "👦"), ("guo2", "国旗", "guo2 qi2", "🚩"),
          ("gou3", "小狗", "xiao3 gou3", "🐶"), ("gu4", "故事", "gu4 shi5", "📚")],
    "k": [("kai1", "开心", "kai1 xin1", "😀"), ("kui2", "葵花", "kui2 hua1", "🌻"),
          ("kou3", "口罩", "kou3 zhao4", "😷"), ("ku4", "裤子", "ku4 zi5", "👖")],
    "h": [("hua1", "花朵", "hua1 duo3", "🌸"), ("hou2", "猴子", "hou2 zi5", "🐵"),
          ("huo3", "火车", "huo3 che1", "🚂"), ("hua4", "画画", "hua4 hua4", "🎨")],
    "j": [("ji1", "鸡蛋", "ji1 dan4", "🥚"), ("ju2", "橘子", "ju2 zi5", "🍊"),
          ("jiao3", "饺子", "jiao3 zi5", "🥟"), ("jiu4", "救护车", "jiu4 hu4 che1", "🚑")],
    "q": [("qian1", "铅笔", "qian1 bi3", "✏"), ("qie2", "茄子", "qie2 zi5", "🍆"),
          ("qiao3", "巧克力", "qiao3 ke4 li4", "🍫"), ("qi4", "汽车", "qi4 che1", "🚗")],
    "x": [("xi1", "西瓜", "xi1 gua1", "🍉"), ("xiong2", "熊猫", "xiong2 mao1", "🐼"),
          ("xi3", "洗手", "xi3 shou3", "🧼"), ("xiao4", "笑脸", "xiao4 lian3", "😊")],
    "z": [("zai1", "栽树", "zai1 shu4", "🌱"), ("zu2", "足球", "zu2 qiu2", "⚽"),
          ("zao3", "早餐", "zao3 can1", "🍳"), ("zi4", "自行车", "zi4 xing2 che1", "🚲")],
    "c": [("cong1", "小葱", "xiao3 cong1", "🧅"), ("ci2", "瓷碗", "ci2 wan3", "🥣"),
          ("cao3", "草莓", "cao3 mei2", "🍓"), ("ci4", "刺猬", "ci4 wei5", "🦔")],
    "s": [("song1", "松鼠", "song1 shu3", "🐿"), ("sui2", "随风飘", "sui2 feng1 piao1", "🍃"),
          ("san3", "雨伞", "yu3 san3", "☂"), ("si4", "四叶草", "si4 ye4 cao3", "🍀")],
    "zh": [("zhuo1", "桌子", "zhuo1 zi5", "🪑"), ("zhu2", "竹子", "zhu2 zi5", "🎋"),
           ("zhi3", "纸船", "zhi3 chuan2", "⛵"), ("zhao4", "照相机", "zhao4 xiang4 ji1", "📷")],
    "ch": [("chun1", "春天", "chun1 tian1", "🌷"), ("chong2", "虫子", "chong2 zi5", "🐛"),
           ("chao3", "炒饭", "chao3 fan4", "🍛"), ("chang4", "唱歌", "chang4 ge1", "🎤")],
    "sh": [("shu1", "书包", "shu1 bao1", "🎒"), ("shao2", "勺子", "shao2 zi5", "🥄"),
           ("shou3", "手套", "shou3 tao4", "🧤"), ("shu4", "大树", "da4 shu4", "🌳")],
    "r": [("reng1", "扔球", "reng1 qiu2", "⚾"), ("ren2", "雪人", "xue3 ren2", "⛄"),
          ("ruan3", "软糖", "ruan3 tang2", "🍭"), ("re4", "热狗", "re4 gou3", "🌭")],
    "y": [("ya1", "鸭子", "ya1 zi5", "🦆"), ("you2", "游泳", "you2 yong3", "🏊"),
          ("yi3", "椅子", "yi3 zi5", "💺"), ("yao4", "钥匙", "yao4 shi5", "🔑")],
    "w": [("wa1", "挖土", "wa1 tu3", "⛏"), ("wan2", "玩具", "wan2 ju4", "🧸"),
          ("wan3", "晚上", "wan3 shang5", "🌃"), ("wa4", "袜子", "wa4 zi5", "🧦")],
    # Front and back nasal finals.
    "an": [("shan1", "高山", "gao1 shan1", "⛰"), ("nan2", "南瓜", "nan2 gua1", "🎃"),
           ("san3", "雨伞", "yu3 san3", "☂"), ("fan4", "米饭", "mi3 fan4", "🍚")],
    "en": [("sen1", "森林", "sen1 lin2", "🌲"), ("men2", "大门", "da4 men2", "🚪"),
           ("ben3", "本子", "ben3 zi5", "📓"), ("wen4", "问号", "wen4 hao4", "❓")],
    "in": [("xin1", "爱心", "ai4 xin1", "❤"), ("lin2", "树林", "shu4 lin2", "🌳"),
           ("pin3", "品尝", "pin3 chang2", "😋"), ("xin4", "信封", "xin4 feng1", "✉")],
    "un": [("cun1", "村庄", "cun1 zhuang1", "🏘"), ("lun2", "轮船", "lun2 chuan2", "🚢"),
           ("sun3", "竹笋", "zhu2 sun3", "🎍"), ("kun4", "困了", "kun4 le5", "😴")],
    "vn": [("xun1", "勋章", "xun1 zhang1", "🎖"), ("qun2", "裙子", "qun2 zi5", "👗"),
           ("yun3", "陨石", "yun3 shi2", "☄"), ("jun4", "骏马", "jun4 ma3", "🐎")],
    "ang": [("tang1", "喝汤", "he1 tang1", "🍲"), ("yang2", "小羊", "xiao3 yang2", "🐑"),
            ("wang3", "网球", "wang3 qiu2", "🎾"), ("bang4", "棒棒糖", "bang4 bang4 tang2", "🍭")],
    "eng": [("deng1", "台灯", "tai2 deng1", "💡"), ("sheng2", "绳子", "sheng2 zi5", "🪢"),
            ("leng3", "冷饮", "leng3 yin3", "🍧"), ("meng4", "做梦", "zuo4 meng4", "💭")],
    "ing": [("xing1", "星星", "xing1 xing5", "⭐"), ("ping2", "瓶子", "ping2 zi5", "🍼"),
            ("bing3", "饼干", "bing3 gan1", "🍪"), ("jing4", "镜子", "jing4 zi5", "🪞")],
    "ong": [("dong1", "冬天", "dong1 tian1", "⛄"), ("long2", "小龙", "xiao3 long2", "🐉"),
            ("tong3", "水桶", "shui3 tong3", "🪣"), ("dong4", "动物", "dong4 wu4", "🐾")],
    # Whole syllables.
    "zi": [("zi1", "吱吱叫", "zi1 zi1 jiao4", "🐭"), ("zi5", "鼻子", "bi2 zi5", "👃"),
           ("zi3", "紫色", "zi3 se4", "🟣"), ("zi4", "写字", "xie3 zi4", "📝")],
    "ci": [("ci1", "呲牙", "ci1 ya2", "😬"), ("ci2", "磁铁", "ci2 tie3", "🧲"),
           ("ci5", "刺猬", "ci4 wei5", "🦔"), ("ci4", "鱼刺", "yu2 ci4", "🐟")],
    "si": [("si1", "丝巾", "si1 jin1", "🧣"), ("si5", "螺丝", "luo2 si1", "🔩"),
           ("si3", "撕纸", "si1 zhi3", "📄"), ("si4", "四叶草", "si4 ye4 cao3", "🍀")],
    "ri": [("ri4", "日出", "ri4 chu1", "🌅")],
    "zhi": [("zhi1", "蜘蛛", "zhi1 zhu1", "🕷"), ("zhi2", "植物", "zhi2 wu4", "🪴"),
            ("zhi3", "手指", "shou3 zhi3", "👆"), ("zhi4", "掷骰子", "zhi4 tou2 zi5", "🎲")],
    "chi": [("chi1", "吃饭", "chi1 fan4", "🍚"), ("chi2", "池塘", "chi2 tang2", "🏞"),
            ("chi3", "尺子", "chi3 zi5", "📏"), ("chi4", "翅膀", "chi4 bang3", "🦅")],
    "shi": [("shi1", "狮子", "shi1 zi5", "🦁"), ("shi2", "数字十", "shu4 zi4 shi2", "🔟"),
            ("shi3", "开始", "kai1 shi3", "🏁"), ("shi4", "世界", "shi4 jie4", "🌍")],
    "yi": [("yi1", "衣服", "yi1 fu5", "👕"), ("yi2", "阿姨", "a1 yi2", "👩"),
           ("yi3", "椅子", "yi3 zi5", "🪑"), ("yi4", "意大利面", "yi4 da4 li4 mian4", "🍝")],
    "wu": [("wu1", "乌龟", "wu1 gui1", "🐢"), ("wu2", "蜈蚣", "wu2 gong1", "🐛"),
           ("wu3", "跳舞", "tiao4 wu3", "💃"), ("wu4", "大雾", "da4 wu4", "🌫")],
    "yu": [("yu1", "吁", "yu1", "🐴"), ("yu2", "金鱼", "jin1 yu2", "🐠"),
           ("yu3", "下雨", "xia4 yu3", "🌧"), ("yu4", "玉米", "yu4 mi3", "🌽")],
    "ye": [("ye1", "椰子", "ye1 zi5", "🥥"), ("ye2", "爷爷", "ye2 ye5", "👴"),
           ("ye3", "野花", "ye3 hua1", "🌼"), ("ye4", "叶子", "ye4 zi5", "🍂")],
    "yue": [("yue1", "约好", "yue1 hao3", "🤝"), ("yue5", "跳跃", "tiao4 yue4", "🦘"),
            ("yue5", "阅读", "yue4 du2", "📖"), ("yue4", "月亮", "yue4 liang5", "🌙")],
    "yuan": [("yuan1", "鸳鸯", "yuan1 yang1", "🦆"), ("yuan2", "圆圈", "yuan2 quan1", "⭕"),
             ("yuan3", "望远镜", "wang4 yuan3 jing4", "🔭"), ("yuan4", "愿望", "yuan4 wang4", "🌠")],
    "yin": [("yin1", "音乐", "yin1 yue4", "🎵"), ("yin2", "银河", "yin2 he2", "🌌"),
            ("yin3", "饮料", "yin3 liao4", "🧃"), ("yin4", "脚印", "jiao3 yin4", "👣")],
    "yun": [("yun1", "头晕", "tou2 yun1", "😵"), ("yun2", "云朵", "yun2 duo3", "☁"),
            ("yun3", "陨石", "yun3 shi2", "☄"), ("yun4", "运动", "yun4 dong4", "🤸")],
    "ying": [("ying1", "鹦鹉", "ying1 wu3", "🦜"), ("ying2", "赢了", "ying2 le5", "🏆"),
             ("ying3", "影子", "ying3 zi5", "👤"), ("ying4", "硬币", "ying4 bi4", "🪙")],
}

INITIALS_FIRST = ("zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h",
                  "j", "q", "x", "z", "c", "s", "r", "y", "w")


def split_tone(syllable):
    """'ba1' -> ('ba', 1); a neutral syllable ('zi5') has tone None."""
    tone = int(syllable[-1])
    return syllable[:-1], (None if tone == 5 else tone)


def split_initial(letters):
    """'shan' -> ('sh', 'an')."""
    for initial in INITIALS_FIRST:
        if letters.startswith(initial) and len(letters) > len(initial):
            return initial, letters[len(initial):]
    raise ValueError(f"no initial in {letters!r}")


def sound_names(item):
    """Word-card sound n -> (what is said, in pinyin with tone digits)."""
    out = {}
    for i, (syllable, _, word, _) in enumerate(CARDS[item], start=1):
        out[2 * i - 1] = syllable
        out[2 * i] = word
    return out
