"""Voices and effects of the listening games under sound/voiceStep6/."""
from common import audio, paths

R = ["-r", str(audio.RATE), "-c", "1", "-b", "16"]
VOICE = "cmn-latn-pinyin+f2"
QUALITY = 3

# The spoken prompts, written for the voice in pinyin with tone digits.
LOOK_AND_LISTEN = "kan4 yi2 kan4, ting1 yi4 ting1, "
SPEECH = {
    "yin_zi": "ting1 yi4 ting1, zhao3 chu1 ni3 ting1 dao4 de5",
    "zi_yin": LOOK_AND_LISTEN + "na3 ge4 li3 he2 du2 de2 dui4?",
    "zi_yin2": LOOK_AND_LISTEN + "na3 zhi1 xiao3 niao3 du2 de2 dui4?",
    "zi_yin3": LOOK_AND_LISTEN + "ba3 du2 de2 dui4 de5 xiao3 yu2 diao4 shang4 lai2",
    "zi_yin4": LOOK_AND_LISTEN + "na3 kuai4 bing3 gan1 du2 de2 dui4?",
    "fishBegin": "wo3 men5 yi4 qi3 lai2 diao4 yu2 ba5!",
    "wrong_again": "bu2 dui4 o, zai4 shi4 yi2 ci4",
}
# The prompt before the target sound, which sounds 4 s after it starts.
MAX_PROMPT_SECONDS = {"yin_zi": 3.5}


def say(tmp, name, text, pitch=62, speed=150):
    raw, out = tmp / f"{name}_raw.wav", tmp / f"{name}.wav"
    audio.run("espeak-ng", "-v", VOICE, "-p", pitch, "-s", speed, "-w", raw, text)
    audio.sox(raw, *R, out, "silence", "1", "0.005", "0.4%", "reverse",
              "silence", "1", "0.005", "0.4%", "reverse", "pad", "0.02", "0.05")
    return out


def tone(path, seconds, *synth, fade_out=None, volume=1.0, delay=0.0, effects=()):
    fade = ["fade", "q", "0.004", str(seconds), str(fade_out or seconds * 0.8)]
    audio.sox(*audio.SILENCE_IN, *R, path, "synth", str(seconds), *synth, *effects, *fade,
              "vol", str(volume), "pad", str(delay))
    return path


def noise(path, seconds, colour, *filters, fade_in=0.004, fade_out=None, volume=1.0, delay=0.0):
    fade = ["fade", "q", str(fade_in), str(seconds), str(fade_out or seconds * 0.8)]
    audio.sox(*audio.SILENCE_IN, *R, path, "synth", str(seconds), colour, *filters, *fade,
              "vol", str(volume), "pad", str(delay))
    return path


def mix(out, parts):
    if len(parts) == 1:
        audio.sox(parts[0], *R, out)
        return
    args = ["-m"]
    for p in parts:
        args += ["-v", "1", p]
    audio.sox(*args, *R, out, "gain", "-n", "-2")


def knocks(tmp, name, times, low=260, length=0.12, volume=0.8):
    """Wooden knocks at the given start times."""
    parts = []
    for k, t in enumerate(times):
        parts.append(tone(tmp / f"{name}{k}.wav", length, "sine", f"{low}-{low * 0.6}", "sine", "mix",
                          f"{low * 2.3}", fade_out=length, volume=volume, delay=t))
    return parts


def bridge_move(tmp):
    """Footsteps over wooden planks for the 2 s walk."""
    return knocks(tmp, "step", [0.05 + 0.25 * i for i in range(8)], low=300, length=0.1)


def bridge_wrong(tmp):
    """A falling whistle, then a splash."""
    whistle = tone(tmp / "fall.wav", 0.9, "sine", "1400-300", fade_out=0.2, volume=0.5)
    splash = noise(tmp / "splash.wav", 0.6, "pinknoise", "lowpass", "2500", fade_out=0.55, volume=0.9, delay=0.85)
    return [whistle, splash] + knocks(tmp, "plop", [0.85], low=180, length=0.2)


def qiang(tmp):
    """A toy gun's pop with the balloon bursting."""
    pop = noise(tmp / "pop.wav", 0.18, "whitenoise", "highpass", "600", fade_out=0.17, volume=0.9)
    return [pop] + knocks(tmp, "pop_low", [0.0], low=220, length=0.15)


def wrong_dudu(tmp):
    """Two low buzzes: du du."""
    return [tone(tmp / f"du{k}.wav", 0.18, "square", "196", fade_out=0.05, volume=0.35, delay=0.25 * k,
                 effects=("lowpass", "1200")) for k in range(2)]


def fruit_on(tmp):
    return knocks(tmp, "plonk", [0.0], low=400, length=0.25)


def fruit_right(tmp):
    """The juicer whirrs, then a bright chime."""
    whirr = tone(tmp / "whirr.wav", 1.0, "sawtooth", "90", fade_out=0.3, volume=0.25,
                 effects=("tremolo", "18", "60", "lowpass", "900"))
    return [whirr] + chime(tmp, "juice", [659.25, 880.0, 1318.5], 0.1, 0.8, delay=0.9)


def fruit_wrong(tmp):
    """A springy boing."""
    return [tone(tmp / "boing.wav", 0.6, "sine", "150-90", "sine", "fmod", "12", fade_out=0.5, volume=0.7,
                 effects=("tremolo", "14", "50"))]


def yanhua(tmp):
    """A rocket rising, then a bang with crackles."""
    rise = noise(tmp / "rise.wav", 0.8, "whitenoise", "bandpass", "3000", "2000", fade_in=0.5, fade_out=0.05,
                 volume=0.5)
    bang = noise(tmp / "bang.wav", 0.7, "brownnoise", "lowpass", "800", fade_out=0.65, volume=1.0, delay=0.8)
    crackle = noise(tmp / "crackle.wav", 0.6, "whitenoise", "highpass", "2500", "tremolo", "30", "90",
                    fade_out=0.5, volume=0.4, delay=1.0)
    return [rise, bang, crackle]


def yanhua_fail(tmp):
    """A fizzle that dies away with a sad little tone."""
    fizz = noise(tmp / "fizz.wav", 0.9, "whitenoise", "highpass", "4000", "tremolo", "25", "70",
                 fade_out=0.85, volume=0.5)
    return [fizz, tone(tmp / "sad.wav", 0.4, "sine", "400-250", fade_out=0.3, volume=0.4, delay=0.6)]


def chime(tmp, name, notes, step, length, delay=0.0, volume=0.45):
    return [tone(tmp / f"{name}{k}.wav", length, "sine", str(f), "sine", "mix", str(f * 2.76),
                 fade_out=length, volume=volume, delay=delay + k * step) for k, f in enumerate(notes)]


def gift_right(tmp):
    """The lid pops and sparkles ring out."""
    return (knocks(tmp, "lid", [0.0], low=350, length=0.15) +
            chime(tmp, "gift", [783.99, 987.77, 1174.66, 1567.98], 0.09, 0.9, delay=0.1))


def fish_wrong(tmp):
    """Uh-oh: two falling notes."""
    return [tone(tmp / "uh.wav", 0.22, "triangle", "440", fade_out=0.1, volume=0.6),
            tone(tmp / "oh.wav", 0.35, "triangle", "330-300", fade_out=0.25, volume=0.6, delay=0.25)]


def biscuit(tmp):
    """Three crunchy bites."""
    return [noise(tmp / f"bite{k}.wav", 0.16, "whitenoise", "bandpass", "2500", "1500", fade_out=0.14,
                  volume=0.8, delay=0.22 * k) for k in range(3)]


def build_la(tmp):
    """A rubber band stretched: a rising creak."""
    return [tone(tmp / "creak.wav", 0.8, "sawtooth", "120-260", fade_out=0.2, volume=0.3,
                 effects=("tremolo", "35", "60", "lowpass", "1500"))]


def bulid_right(tmp):
    """The bird flung off with a whoosh and a thump."""
    whoosh = noise(tmp / "whoosh.wav", 0.6, "pinknoise", "bandpass", "1500", "1200", fade_in=0.2,
                   fade_out=0.3, volume=0.7)
    return [whoosh] + knocks(tmp, "thump", [0.6], low=160, length=0.25)


def fish_la(tmp):
    """The reel's clicks as the line is drawn."""
    return knocks(tmp, "reel", [0.07 * i for i in range(8)], low=1200, length=0.04, volume=0.5)


EFFECTS = {
    "Bridge_move": bridge_move, "Bridge_wrong": bridge_wrong, "qiang": qiang, "wrong_dudu": wrong_dudu,
    "Fruit_on": fruit_on, "Fruit_right": fruit_right, "Fruit_wrong": fruit_wrong,
    "yanhua": yanhua, "yanhuaFail": yanhua_fail, "gitBox_right": gift_right, "fish_wrong": fish_wrong,
    "Biscuit": biscuit, "build_la": build_la, "bulid_right": bulid_right, "fish_la": fish_la,
}


def build():
    tmp = paths.scratch("step6_sounds")
    made = {}
    for name, text in SPEECH.items():
        made[name] = (say(tmp, name, text), -17.0, 0.02)
    for name, make in EFFECTS.items():
        wav = tmp / f"{name}_mixed.wav"
        mix(wav, make(tmp))
        made[name] = (wav, -16.0, 0.003)
    for name, (wav, rms, fade) in made.items():
        levelled = tmp / f"{name}_level.wav"
        audio.level(wav, levelled, rms_db=rms, peak_db=-1.0, fade_s=fade)
        out = paths.res_file(f"sound/voiceStep6/{name}.ogg")
        audio.encode_ogg(levelled, out, QUALITY)
        seconds = audio.duration(out)
        limit = MAX_PROMPT_SECONDS.get(name)
        if limit and seconds >= limit:
            raise SystemExit(f"sound/voiceStep6/{name}.ogg lasts {seconds:.2f} s, not under {limit} s")
        print(f"  sound/voiceStep6/{name}.ogg ({seconds:.2f} s)")
