"""The tracing step's voices: sentences read by the speech voice with the
item's plain sound spliced in, and the pencil scratch."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import audio  # noqa: E402

VOICE = "cmn-latn-pinyin+f2"
SPEED = 165
PITCH = 60
QUALITY = 2
COUNTS = {1: "yi1", 2: "liang3", 3: "san1", 4: "si4", 5: "wu3", 6: "liu4", 7: "qi1", 8: "ba1"}

# Pinyin readings of the sentences; ITEM marks where the item's sound goes.
SENTENCES = {
    1: ["wo3 men5 lai2 xie3", "ITEM"],                                # 我们来写 + item
    2: ["kan4 qing1 chu5", "ITEM", "yi2 gong4 you3 {n} bi3"],         # 看清楚，item 一共有N笔。
    3: ["gen1 zhe5 xiao3 shou3, yi4 bi3 yi4 bi3 miao2 yi4 miao2"],    # 跟着小手，一笔一笔描一描。
    4: ["xie3 de5 zhen1 hao3! wo3 men5 zai4 xie3 yi2 bian4"],         # 写得真好！我们再写一遍。
}
BEFORE_GRID = "pin1 yin1 zi4 mu3 zhu4 zai4 si4 xian4 san1 ge2 li3"           # 拼音字母住在四线三格里。
LINE_GRID = "kan4, zi4 mu3 yao4 xie3 zai4 si4 xian4 san1 ge2 de5 zheng4 que4 wei4 zhi4"  # 看，字母要写在四线三格的正确位置。


GAP = "gap.wav"


def silence(tmp):
    """The pause put between the parts of a sentence."""
    audio.sox(*audio.SILENCE_IN, "-b", "16", tmp / GAP, "trim", "0", "0.12")


def _speak(text, wav):
    raw = wav.with_suffix(".raw.wav")
    audio.run("espeak-ng", "-v", VOICE, "-s", SPEED, "-p", PITCH, "-w", raw, text)
    audio.sox(raw, "-r", audio.RATE, "-c", "1", "-b", "16", wav,
              "silence", "1", "0.005", "0.4%", "reverse", "silence", "1", "0.005", "0.4%", "reverse")


def _sound(ogg, wav):
    audio.sox(ogg, "-r", audio.RATE, "-c", "1", "-b", "16", wav)


def sentence(parts, item_sound, out, tmp, n=None):
    """Speaks the parts, the item's sound where ITEM stands, with short
    pauses between, levelled and encoded to `out`."""
    pieces = []
    for k, part in enumerate(parts):
        wav = tmp / f"{out.parent.name}_{out.stem}_{k}.wav"
        if part == "ITEM":
            _sound(item_sound, wav)
        else:
            _speak(part.format(n=COUNTS.get(n, "")), wav)
        pieces.append(wav)
    joined = tmp / f"{out.parent.name}_{out.stem}.join.wav"
    gap = tmp / GAP
    seq = [p for piece in pieces for p in (piece, gap)][:-1]
    audio.sox(*seq, joined, "pad", "0.02", "0.05")
    levelled = joined.with_suffix(".level.wav")
    audio.level(joined, levelled)
    audio.encode_ogg(levelled, out, QUALITY)


def scratch(out, tmp):
    """A soft pencil scratch, 0.45 s."""
    wav = tmp / "scratch.wav"
    audio.sox(*audio.SILENCE_IN, "-b", "16", wav, "synth", "0.45", "pinknoise",
              "sinc", "1500-6000", "tremolo", "18", "60", "fade", "t", "0.04", "0.45", "0.12", "vol", "0.6")
    levelled = tmp / "scratch.level.wav"
    audio.level(wav, levelled, rms_db=-26.0)
    audio.encode_ogg(levelled, out, QUALITY)
