#!/usr/bin/python3
"""Pinyin voices under sound/tone/, spoken by espeak-ng's Mandarin pinyin voice."""
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import names  # noqa: E402
from common import audio, paths  # noqa: E402

VOICE = "cmn-latn-pinyin+f2"
SPEED = 125   # words per minute: slow and clear for children
PITCH = 60
QUALITY = 2

# Initials are read the classroom way, each with its carrier vowel.
INITIAL_READINGS = {
    "b": "bo1", "p": "po1", "m": "mo1", "f": "fo1", "d": "de1", "t": "te1",
    "n": "ne1", "l": "le1", "g": "ge1", "k": "ke1", "h": "he1", "j": "ji1",
    "q": "qi1", "x": "xi1", "zh": "zhi1", "ch": "chi1", "sh": "shi1", "r": "ri4",
    "z": "zi1", "c": "ci1", "s": "si1", "y": "yi1", "w": "wu1",
}
# Finals said on their own are written as the syllables that sound them.
FINAL_SPELLINGS = {
    "i": "yi", "u": "wu", "v": "yu", "ui": "wei", "iu": "you", "ie": "ye",
    "ve": "yue", "in": "yin", "un": "wen", "vn": "yun", "ing": "ying",
}


def spoken(syllable, tone):
    if tone is None:
        return INITIAL_READINGS[syllable]
    return FINAL_SPELLINGS.get(syllable, syllable) + str(tone)


def make_voice(job):
    name, syllable, tone, tmp = job
    stem = tmp / Path(name).stem
    raw, trimmed, levelled = (stem.with_suffix(s) for s in (".raw.wav", ".trim.wav", ".wav"))
    audio.run("espeak-ng", "-v", VOICE, "-s", SPEED, "-p", PITCH, "-w", raw,
              spoken(syllable, tone))
    audio.sox(raw, "-r", audio.RATE, "-c", "1", "-b", "16", trimmed,
              "silence", "1", "0.005", "0.4%", "reverse",
              "silence", "1", "0.005", "0.4%", "reverse", "pad", "0.02", "0.03")
    audio.level(trimmed, levelled)
    audio.encode_ogg(levelled, paths.res_file(name), QUALITY)
    return name, audio.duration(paths.res_file(name))


def main():
    tmp = paths.scratch("voices")
    jobs = [(n, s, t, tmp) for n, s, t in names.voice_sounds()]
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        results = list(pool.map(make_voice, jobs))
    longest = max(results, key=lambda r: r[1])
    too_long = [n for n, d in results if d >= 1.0]
    if too_long:
        raise SystemExit(f"voices of 1 s or more: {too_long}")
    print(f"  {len(results)} voices, longest {longest[0]} ({longest[1]:.2f} s)")


if __name__ == "__main__":
    main()
