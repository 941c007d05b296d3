"""Spoken prompts (espeak-ng's Mandarin pinyin voice, tones as digits) and
sox effects of the step-1 games."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "sounds"))

from common import audio, paths  # noqa: E402
import effects  # noqa: E402

B = "pinyinCourse/step1"
VOICE = "cmn-latn-pinyin+f2"
SPEED = "135"
PITCH = "65"
QUALITY = "2"

PROMPTS = {
    # "Little friend, tap the apples and put them into the basket!"
    f"{B}/pickapple/sound/cueSound.ogg": "xiao3 peng2 you3, dian3 yi4 dian3 ping2 guo3, ba3 ping2 guo3 zhai1 xia4 lai2,"
                                         " fang4 jin4 lan2 zi li3 ba!",
    # "... tap the pears and put them into the basket!"
    f"{B}/pickpear/sound/cueSound.ogg": "xiao3 peng2 you3, dian3 yi4 dian3 xiang1 li2, ba3 xiang1 li2 zhai1 xia4 lai2,"
                                        " fang4 jin4 lan2 zi li3 ba!",
    # "Let's go fishing! Every fish carries the letter:"
    f"{B}/catchFish/sound/buyu_1.ogg": "wo3 men qu4 bu3 yu2 ba! mei3 tiao2 xiao3 yu2 dou1 dai4 zhe pin1 yin1:",
    # "Tap a fish and catch all of them!"
    f"{B}/catchFish/sound/buyu_2.ogg": "dian3 yi4 dian3 xiao3 yu2, ba3 ta1 men dou1 zhua1 qi3 lai2!",
    # "Let's build a house! The blocks carry the letter:"
    f"{B}/dajimu/sound/jimu_1.ogg": "wo3 men lai2 da1 fang2 zi ba! ji1 mu4 shang4 de pin1 yin1 shi4:",
    # "Drag each block onto its outline in the house!"
    f"{B}/dajimu/sound/jimu_2.ogg": "ba3 mei3 kuai4 ji1 mu4 tuo1 dao4 fang2 zi de xu1 xian4 shang4!",
    # "Help the little fox through the maze! The pumpkins carry the letter:"
    f"{B}/migong/sound/migong_1.ogg": "bang1 xiao3 hu2 li zou3 chu1 mi2 gong1! nan2 gua1 shang4 de pin1 yin1 shi4:",
    # "Tap the pumpkins one after another!"
    f"{B}/migong/sound/migong_2.ogg": "an4 shun4 xu4 yi2 ge4 yi2 ge4 dian3 nan2 gua1 ba!",
    # "Letters pop out of the sand: tap a shell to catch each one!"
    f"{B}/washa/sound/shatan.ogg": "sha1 tan1 li3 mao4 chu1 le pin1 yin1! dian3 yi2 ge4 bei4 ke2, ba3 pin1 yin1"
                                   " zhuang1 jin4 qu4 ba!",
}

R = effects.R


def _drop(tmp, wav):
    """A soft thump of a fruit landing in the basket."""
    body, rustle = tmp / "drop_body.wav", tmp / "drop_rustle.wav"
    effects._tone(body, 0.22, "sine", "260-90", fade_out=0.2, volume=0.9)
    audio.sox(*audio.SILENCE_IN, *R, rustle, "synth", "0.12", "pinknoise", "lowpass", "2500",
              "fade", "q", "0.002", "0.12", "0.1", "vol", "0.4")
    effects._mix(wav, [body, rustle], gain=-2)


def _shot(tmp, wav):
    """The cannon's pop and the net's whoosh."""
    pop, whoosh = tmp / "shot_pop.wav", tmp / "shot_whoosh.wav"
    effects._tone(pop, 0.15, "sine", "180-60", fade_out=0.14, volume=1.0)
    audio.sox(*audio.SILENCE_IN, *R, whoosh, "synth", "0.5", "pinknoise", "bandpass", "1500", "1200",
              "fade", "q", "0.05", "0.5", "0.4", "vol", "0.5", "pad", "0.05")
    effects._mix(wav, [pop, whoosh], gain=-2)


def _show(tmp, wav):
    """A sparkling rise as the runner drops into the maze."""
    effects._mix(wav, effects._chime(tmp, "show", [523.25, 659.25, 783.99, 1046.5, 1318.5], 0.07, 0.6, 0.4), gain=-2)


def _fadeout(tmp, wav):
    """A falling whoosh."""
    audio.sox(*audio.SILENCE_IN, *R, wav, "synth", "0.7", "pinknoise", "bandpass", "900", "700",
              "fade", "q", "0.05", "0.7", "0.5", "vol", "0.6")


def _run(tmp, wav):
    """Quick little footsteps, about 1.6 s."""
    parts = []
    for k in range(10):
        step = tmp / f"run_{k}.wav"
        audio.sox(*audio.SILENCE_IN, *R, step, "synth", "0.05", "pinknoise", "lowpass", "1200",
                  "fade", "q", "0.002", "0.05", "0.04", "vol", "0.8", "pad", f"{k * 0.16:.2f}")
        parts.append(step)
    effects._mix(wav, parts, gain=-3)


def _win(tmp, wav):
    """A short fanfare."""
    effects._mix(wav, effects._chime(tmp, "win", [523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5], 0.13, 0.8, 0.45),
                 gain=-2)


def _shell(tmp, wav):
    """The shell opening: a wooden click and a bright ping."""
    click, ping = tmp / "shell_click.wav", tmp / "shell_ping.wav"
    effects._tone(click, 0.06, "sine", "900-400", fade_out=0.05, volume=0.9)
    effects._tone(ping, 0.5, "sine", "1568", "sine", "mix", "2349", fade_out=0.5, volume=0.5, delay=0.05)
    effects._mix(wav, [click, ping], gain=-2)


EFFECTS = {
    f"{B}/pickapple/sound/diaoluo.ogg": _drop,
    f"{B}/pickpear/sound/diaoluo.ogg": _drop,
    f"{B}/catchFish/sound/buyuEff.ogg": _shot,
    f"{B}/migong/sound/show.ogg": _show,
    f"{B}/migong/sound/fadeout.ogg": _fadeout,
    f"{B}/migong/sound/Run.ogg": _run,
    f"{B}/migong/sound/winSound.ogg": _win,
    f"{B}/washa/sound/beikes.ogg": _shell,
}


def _prompt(tmp, name, text):
    stem = tmp / name.replace("/", "_")
    raw, trimmed, levelled = (stem.with_suffix(s) for s in (".raw.wav", ".trim.wav", ".wav"))
    audio.run("espeak-ng", "-v", VOICE, "-s", SPEED, "-p", PITCH, "-w", raw, text)
    audio.sox(raw, *R, trimmed, "silence", "1", "0.005", "0.4%", "reverse",
              "silence", "1", "0.005", "0.4%", "reverse", "pad", "0.05", "0.1")
    audio.level(trimmed, levelled)
    audio.encode_ogg(levelled, paths.res_file(name), QUALITY)


def build():
    tmp = paths.scratch("step1")
    for name, text in PROMPTS.items():
        _prompt(tmp, name, text)
        print(f"  {name} ({audio.duration(paths.res_file(name)):.2f} s)")
    for name, make in EFFECTS.items():
        made, wav = tmp / (Path(name).stem + "_made.wav"), tmp / (Path(name).stem + ".wav")
        make(tmp, made)
        audio.level(made, wav, rms_db=-16.0, peak_db=-1.0, fade_s=0.003)
        audio.encode_ogg(wav, paths.res_file(name), "3")
        print(f"  {name} ({audio.duration(paths.res_file(name)):.2f} s)")
