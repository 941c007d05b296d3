#!/usr/bin/python3
"""Pinyin voices under sound/tone/, spoken by espeak-ng's Mandarin pinyin voice.

The voice is our own variant (popolo.voice) of the pinyin voice, loaded from a
scratch copy of espeak-ng's data folder. Each syllable is spelled for the
voice so that its tone comes out clean; the file keeps the written name.
"""
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import names  # noqa: E402
from common import audio, paths  # noqa: E402
from voices import checks, contact  # noqa: E402

HERE = Path(__file__).resolve().parent
ESPEAK_DATA = Path("/usr/lib/x86_64-linux-gnu/espeak-ng-data")
VOICE = "cmn-latn-pinyin+popolo"
SPEED = 105   # words per minute: slow and clear for children
QUALITY = 2
FADE_IN, FADE_OUT = 0.012, 0.025   # half-sine fades over the sound's own ends
PAD = 0.003

# Initials are read the classroom way, each with its carrier vowel.
INITIAL_READINGS = {
    "b": "bo1", "p": "po1", "m": "mo1", "f": "fo1", "d": "de1", "t": "te1",
    "n": "ne1", "l": "le1", "g": "ge1", "k": "ke1", "h": "he1", "j": "ji1",
    "q": "qi1", "x": "xi1", "zh": "zhi1", "ch": "chi1", "sh": "shi1", "r": "ri4",
    "z": "zi1", "c": "ci1", "s": "si1", "y": "yi1", "w": "wu1",
}
# Syllables spelled in the voice's phonemes ({t} is the tone's contour):
# - the bare final for those the voice would start with a voiced glide (y, w)
#   or misread: the glide's lower pitch made first tones rise before levelling;
# - aspirated initials with a longer breath (one more h), so p, t, k, q, ch, c
#   stand clearly apart from b, d, g, j, zh, z as a teacher says them.
PHONEMES = {
    "i": "'i{t}", "yi": "'i{t}", "u": "'u{t}", "wu": "'u{t}", "v": "'y{t}", "yu": "'y{t}",
    "ie": "'iE{t}", "ye": "'iE{t}", "ve": "'yE{t}", "yue": "'yE{t}",
    "iu": "'iou{t}", "ui": "'uei{t}", "in": "'i{t}n", "yin": "'i{t}n",
    "ing": "'i{t}N", "ying": "'i{t}N", "un": "'u@{t}n", "vn": "'y@{t}n", "yun": "'y@{t}n",
    "yuan": "'y&{t}n",
    "po": "phh'o{t}", "te": "thh'@{t}", "ke": "khh'o-{t}", "qi": "tS;hh'i{t}",
    "chi": "ts.hh'i.{t}", "ci": "tshh'i[{t}",
}
CONTOURS = {1: "55", 2: "35", 3: "214", 4: "51"}


def spoken(syllable, tone):
    """What the voice is given for a syllable (tone None: an initial's reading)."""
    if tone is None:
        reading = INITIAL_READINGS[syllable]
        syllable, tone = reading[:-1], int(reading[-1])
    spelling = PHONEMES.get(syllable)
    if spelling is None:
        return f"{syllable}{tone}"
    return "[[" + spelling.format(t=CONTOURS[tone]) + "]]"


def espeak_data(tmp):
    """A copy of espeak-ng's data folder (links) that also holds our variant."""
    root = tmp / "espeak"
    data = root / "espeak-ng-data"
    variants = data / "voices" / "!v"
    variants.mkdir(parents=True, exist_ok=True)
    for entry in ESPEAK_DATA.iterdir():
        if entry.name != "voices":
            link = data / entry.name
            if not link.exists():
                link.symlink_to(entry)
    for entry in (ESPEAK_DATA / "voices").iterdir():
        link = data / "voices" / entry.name
        if entry.name != "!v" and not link.exists():
            link.symlink_to(entry)
    (variants / "popolo").write_text((HERE / "popolo.voice").read_text())
    return root


def make_voice(job):
    name, syllable, tone, tmp, data = job
    stem = tmp / Path(name).stem
    raw, trimmed, faded, levelled = (stem.with_suffix(s) for s in
                                     (".raw.wav", ".trim.wav", ".fade.wav", ".wav"))
    audio.run("espeak-ng", f"--path={data}", "-v", VOICE, "-s", SPEED, "-w", raw,
              spoken(syllable, tone))
    # No DC, the silence cut to the sound, and fades that reach into it.
    audio.sox(raw, "-r", audio.RATE, "-c", "1", "-b", "16", trimmed, "highpass", "40",
              "silence", "1", "0.002", "0.3%", "reverse",
              "silence", "1", "0.002", "0.3%", "reverse")
    audio.sox(trimmed, faded, "fade", "h", FADE_IN, "-0", FADE_OUT, "pad", PAD, PAD)
    audio.level(faded, levelled, fade_s=0)
    audio.encode_ogg(levelled, paths.res_file(name), QUALITY)
    return name, audio.duration(paths.res_file(name))


def main():
    tmp = paths.scratch("voices")
    data = espeak_data(tmp)
    jobs = [(n, s, t, tmp, data) for n, s, t in names.voice_sounds()]
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        results = list(pool.map(make_voice, jobs))
    longest = max(results, key=lambda r: r[1])
    too_long = [n for n, d in results if d >= 1.0]
    if too_long:
        raise SystemExit(f"voices of 1 s or more: {too_long}")
    print(f"  {len(results)} voices, longest {longest[0]} ({longest[1]:.2f} s)")
    measured = [m for m in checks.measure(paths.RES) if not isinstance(m[2], ValueError)]
    sheet = paths.BUILD / "voices_contact_sheet.png"
    contact.write(sheet, measured)
    print(f"  contact sheet: {sheet}\n{contact.table(measured)}")


if __name__ == "__main__":
    main()
