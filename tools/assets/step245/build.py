#!/usr/bin/python3
"""Steps 2, 4 and 5: layouts, scenery, mnemonic and word-card pictures, step-5
sign pictures, the step-2 voices, the word-card sounds, the step-5 prompts
and the three vehicle sounds. Voices run in parallel; everything is
deterministic."""
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))

import cards  # noqa: E402
import layouts  # noqa: E402
import names  # noqa: E402
import pictures  # noqa: E402
import rides  # noqa: E402
import texts  # noqa: E402
from common import audio, paths  # noqa: E402

VOICE = "cmn-latn-pinyin+f2"
SPEED = 120
PITCH = 60
QUALITY = -1
# Speech needs no more than 8 kHz of bandwidth.
RATE = 16000
STEP2_SOUND = "pinyinCourse/step2/sound/ren_{item}{n}.ogg"
CARD_SOUND = "pinyinCourse/step4/openCard/sound/{item}_{n}.ogg"
STEP5_SOUND = "pinyinCourse/step5/sound/"


def save(name, image):
    image.save(paths.res_file(name), optimize=True)


def speech_jobs():
    """(resource name, pinyin reading) of every voice these steps play."""
    jobs = []
    for item, kind in names.LESSONS:
        for n, reading in texts.step2_voices(item, kind).items():
            jobs.append((STEP2_SOUND.format(item=item, n=n), reading))
        if item in cards.CARDS:
            for n, reading in cards.sound_names(item).items():
                jobs.append((CARD_SOUND.format(item=item, n=n), reading))
    for tone, (_, reading) in texts.TONE_PROMPTS.items():
        jobs.append((f"{STEP5_SOUND}vtone_{tone}.ogg", reading))
    jobs.append((f"{STEP5_SOUND}gendu.ogg", texts.GENDU[1]))
    for stem, (_, reading) in texts.OPENING.items():
        jobs.append((f"{STEP5_SOUND}{stem}.ogg", reading))
    return jobs


def speak(job, tmp):
    name, reading = job
    stem = tmp / name.replace("/", "_")
    raw, trimmed, levelled = (stem.with_suffix(s) for s in (".raw.wav", ".trim.wav", ".wav"))
    audio.run("espeak-ng", "-v", VOICE, "-s", SPEED, "-p", PITCH, "-w", raw, reading)
    audio.sox(raw, "-r", RATE, "-c", "1", "-b", "16", trimmed,
              "silence", "1", "0.005", "0.4%", "reverse",
              "silence", "1", "0.005", "0.4%", "reverse", "pad", "0.02", "0.05")
    audio.level(trimmed, levelled)
    audio.encode_ogg(levelled, paths.res_file(name), QUALITY)
    return name


def make_pictures():
    count = 0
    for item, kind in names.LESSONS:
        if kind in ("dym", "sm"):
            save(f"pinyinCourse/step2/ren_xingxiang/{item}.png", pictures.mnemonic(item))
            count += 1
        if item in cards.CARDS:
            for rel, image in pictures.card_pictures(item, kind).items():
                save(f"pinyinCourse/step4/openCard/{rel}", image)
                count += 1
        if kind in ("sm", "zt"):
            for rel, image in pictures.sign_pictures(item, kind).items():
                save(f"pinyinCourse/step5/vtoneAnim/{rel}", image)
                count += 1
    scenery = {
        "pinyinCourse/step2/soundrecord/base/bg.png": pictures.orchard((235, 60, 60), 1),
        "pinyinCourse/step2/pearBasket/base/bg.png": pictures.orchard((215, 205, 80), 2),
        "pinyinCourse/step2/washaShip/bg.png": pictures.beach(),
        "pinyinCourse/step2/common/board.png": pictures.board(),
        "pinyinCourse/step4/voicetone/a_bg1.png": pictures.tone_room(1),
        "pinyinCourse/step4/voicetone/a_bg2.png": pictures.tone_room(2),
        "pinyinCourse/step4/openCard/bg.png": pictures.card_table(),
        "pinyinCourse/step5/rollercoaster/bg.png": pictures.funfair(),
        "pinyinCourse/step5/smallCar/bg.png": pictures.road(),
        "pinyinCourse/step5/smallCar/kuang.png": pictures.sign_frame(),
        "pinyinCourse/step5/Skiing/bg.png": pictures.snow(),
    }
    for name, image in scenery.items():
        save(name, image)
    return count + len(scenery)


def make_layouts():
    for name, tree in layouts.LAYOUTS.items():
        paths.res_file(f"{name}.layout.json").write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


def main():
    tmp = paths.scratch("step245")
    jobs = speech_jobs()
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        spoken = pool.map(lambda j: speak(j, tmp), jobs)
        drawn = pool.submit(make_pictures)
        for name, make in rides.SOUNDS.items():
            make(tmp, paths.res_file(f"{STEP5_SOUND}{name}"))
        made = list(spoken)
        count = drawn.result()
    make_layouts()
    print(f"  {len(made)} voices, {len(rides.SOUNDS)} vehicle sounds, {count} pictures, "
          f"{len(layouts.LAYOUTS)} layouts")


if __name__ == "__main__":
    main()
