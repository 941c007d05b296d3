"""Sound helpers: loudness levelling and deterministic Ogg Vorbis encoding."""
import array
import math
import subprocess
import wave

RATE = 22050
# sox input of nothing, at the output rate so sample counts mean output samples.
SILENCE_IN = ["-r", str(RATE), "-c", "1", "-n"]


def run(*cmd):
    done = subprocess.run([str(c) for c in cmd], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    if done.returncode:
        raise RuntimeError(f"{cmd[0]} failed: {done.stderr.strip()}\n  {' '.join(map(str, cmd))}")


def sox(*args):
    """sox in repeatable mode: noise, pluck and dither use a fixed seed."""
    run("sox", "-R", *args)


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError(f"{path}: expected 16-bit mono")
        samples = array.array("h", w.readframes(w.getnframes()))
        return samples, w.getframerate()


def write_wav(path, samples, rate):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())


def level(src, dst, rms_db=-17.0, peak_db=-1.0, fade_s=0.02):
    """Scale to an RMS level (within a peak ceiling) and fade both ends."""
    samples, rate = read_wav(src)
    if not samples:
        raise ValueError(f"{src}: no sound")
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768
    peak = max(abs(s) for s in samples) / 32768
    if rms <= 1e-4:
        raise ValueError(f"{src}: silent")
    gain = min(10 ** (rms_db / 20) / rms, 10 ** (peak_db / 20) / peak)
    n = len(samples)
    fade = max(1, int(fade_s * rate))
    out = array.array("h", bytes(2 * n))
    for i, s in enumerate(samples):
        ramp = min(1.0, (i + 1) / fade, (n - i) / fade)
        out[i] = max(-32767, min(32767, round(s * gain * ramp)))
    write_wav(dst, out, rate)


def encode_ogg(wav, ogg, quality):
    """Ogg Vorbis with a fixed stream serial, so equal input gives equal bytes."""
    ogg.parent.mkdir(parents=True, exist_ok=True)
    run("oggenc", "-Q", "--serial", "1", "-q", quality, "-o", ogg, wav)


def duration(path):
    out = subprocess.run(["soxi", "-D", str(path)], check=True, capture_output=True, text=True)
    return float(out.stdout)
