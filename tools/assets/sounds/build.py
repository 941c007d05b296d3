#!/usr/bin/python3
"""Effects, jingles and step music."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import audio, paths  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402

EFFECTS = {
    "sound/clickBtn.ogg": effects.click,
    "sound/dongdong.ogg": effects.dongdong,
    "sound/popolopinyin.ogg": effects.app_jingle,
    "sound/voiceStep6/huanhu.ogg": effects.cheer,
}
EFFECT_QUALITY = 3
MUSIC_QUALITY = 2


def main():
    tmp = paths.scratch("sounds")
    for name, make in EFFECTS.items():
        made, wav = tmp / (Path(name).stem + "_made.wav"), tmp / (Path(name).stem + ".wav")
        make(tmp, made)
        audio.level(made, wav, rms_db=-16.0, peak_db=-1.0, fade_s=0.003)
        audio.encode_ogg(wav, paths.res_file(name), EFFECT_QUALITY)
        print(f"  {name} ({audio.duration(paths.res_file(name)):.2f} s)")
    for piece in music.PIECES:
        name = f"sound/courseBgm/{piece.name}.ogg"
        wav = tmp / f"{piece.name}.wav"
        music.render(piece, tmp, wav)
        audio.encode_ogg(wav, paths.res_file(name), MUSIC_QUALITY)
        print(f"  {name} ({audio.duration(paths.res_file(name)):.2f} s)")


if __name__ == "__main__":
    main()
