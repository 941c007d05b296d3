"""The step-5 vehicle sounds, made with sox."""
from common import audio

R = ["-r", str(audio.RATE), "-c", "1", "-b", "16"]


def _finish(tmp, made, out, quality=1):
    wav = tmp / (out.stem + ".wav")
    audio.level(made, wav, rms_db=-18.0, peak_db=-2.0, fade_s=0.05)
    audio.encode_ogg(wav, out, quality)


def roller(tmp, out):
    """A rumble on the rails with the clack of the joints (1.6 s)."""
    made = tmp / "roller_made.wav"
    audio.sox(*audio.SILENCE_IN, *R, made, "synth", "1.6", "brownnoise", "synth", "1.6", "sine", "amod", "14",
              "lowpass", "700", "tremolo", "7", "60", "fade", "h", "0.2", "1.6", "0.4")
    _finish(tmp, made, out)


def car(tmp, out):
    """A little engine revving up and a toot (1.4 s)."""
    made, engine, horn = tmp / "car_made.wav", tmp / "car_engine.wav", tmp / "car_horn.wav"
    audio.sox(*audio.SILENCE_IN, *R, engine, "synth", "1.4", "sawtooth", "55-95", "lowpass", "500",
              "tremolo", "22", "50", "fade", "q", "0.1", "1.4", "0.3")
    audio.sox(*audio.SILENCE_IN, *R, horn, "synth", "0.25", "square", "440", "square", "mix", "554",
              "lowpass", "2000", "fade", "q", "0.02", "0.25", "0.05", "vol", "0.4", "pad", "1.0")
    audio.sox("-m", engine, horn, *R, made, "gain", "-n", "-2")
    _finish(tmp, made, out)


def skiing(tmp, out):
    """The swish of skis on snow (1.5 s)."""
    made = tmp / "skiing_made.wav"
    audio.sox(*audio.SILENCE_IN, *R, made, "synth", "1.5", "pinknoise", "bandpass", "2500", "1500",
              "tremolo", "2", "70", "fade", "q", "0.3", "1.5", "0.5")
    _finish(tmp, made, out)


SOUNDS = {"roller.ogg": roller, "Car.ogg": car, "skiingSound.ogg": skiing}
