"""Short effects and jingles made with sox (and espeak-ng for the words)."""
from common import audio

R = ["-r", str(audio.RATE), "-c", "1", "-b", "16"]


def _tone(path, seconds, *synth, fade_out=None, volume=1.0, delay=0.0):
    fade = ["fade", "q", "0.003", str(seconds), str(fade_out or seconds * 0.9)]
    audio.sox(*audio.SILENCE_IN, *R, path, "synth", str(seconds), *synth, *fade,
              "vol", str(volume), "pad", str(delay))


def _mix(out, parts, gain=-1.0):
    args = ["-m"]
    for p in parts:
        args += ["-v", "1", p]
    audio.sox(*args, *R, out, "gain", "-n", str(gain))


def _chime(tmp, name, notes, step, length, volume=0.5):
    """Bell notes (Hz) starting `step` seconds apart, ringing for `length`."""
    parts = []
    for k, f in enumerate(notes):
        part = tmp / f"{name}_{k}.wav"
        _tone(part, length, "sine", str(f), "sine", "mix", str(f * 2.76), "sine", "mix",
              str(f * 5.4), fade_out=length, volume=volume, delay=k * step)
        parts.append(part)
    return parts


def _say(tmp, name, text, pitch, speed, delay):
    raw, out = tmp / f"{name}_raw.wav", tmp / f"{name}.wav"
    audio.run("espeak-ng", "-v", "cmn-latn-pinyin+f2", "-p", pitch, "-s", speed, "-w", raw, text)
    audio.sox(raw, *R, out, "silence", "1", "0.005", "0.4%", "reverse",
              "silence", "1", "0.005", "0.4%", "reverse", "norm", "-3", "pad", str(delay))
    return out


def click(tmp, wav):
    body, tick = tmp / "click_body.wav", tmp / "click_tick.wav"
    _tone(body, 0.07, "sine", "1500-700", fade_out=0.06, volume=0.9)
    audio.sox(*audio.SILENCE_IN, *R, tick, "synth", "0.012", "whitenoise", "highpass", "3000",
              "fade", "q", "0.001", "0.012", "0.01", "vol", "0.5")
    _mix(wav, [body, tick], gain=-3)


def dongdong(tmp, wav):
    """Two soft drum beats, 0.3 s apart, the second ringing out (about 0.85 s)."""
    parts = []
    for k, (delay, length) in enumerate(((0.0, 0.45), (0.3, 0.55))):
        low, knock = tmp / f"dong_{k}_low.wav", tmp / f"dong_{k}_knock.wav"
        _tone(low, length, "sine", "190-95", "sine", "mix", "380-190",
              fade_out=length, volume=0.9, delay=delay)
        audio.sox(*audio.SILENCE_IN, *R, knock, "synth", "0.03", "pinknoise", "lowpass", "1800",
                  "fade", "q", "0.001", "0.03", "0.025", "vol", "0.6", "pad", str(delay))
        parts += [low, knock]
    _mix(wav, parts, gain=-2)


def cheer(tmp, wav):
    """A rising chime under children's "ye! hao bang!" and a crowd swell."""
    parts = _chime(tmp, "cheer_chime", [523.25, 659.25, 783.99, 1046.5], 0.08, 0.9, 0.4)
    crowd = tmp / "cheer_crowd.wav"
    audio.sox(*audio.SILENCE_IN, *R, crowd, "synth", "1.5", "pinknoise", "bandpass", "1200", "900",
              "tremolo", "9", "40", "fade", "h", "0.25", "1.5", "0.8", "vol", "0.35")
    parts.append(crowd)
    for k, (pitch, delay) in enumerate(((75, 0.10), (90, 0.14), (60, 0.18))):
        parts.append(_say(tmp, f"cheer_voice{k}", "ye4! hao3 bang4!", pitch, 170, delay))
    _mix(wav, parts, gain=-2)


def app_jingle(tmp, wav):
    """A bright chime, then the app's name spoken in Mandarin."""
    parts = _chime(tmp, "jingle_chime", [783.99, 1046.5, 1318.5, 1568.0], 0.09, 1.0, 0.35)
    parts.append(_say(tmp, "jingle_voice", "珀珀拼音", 70, 140, 0.45))
    _mix(wav, parts, gain=-2)
