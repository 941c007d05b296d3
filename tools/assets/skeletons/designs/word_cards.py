"""smzt: the word cards. "sm4" (initials and nasal finals, the syllable in
two parts "_sm" and "_ym"), "zt4" and "zt1" (whole syllables, one syllable
slot). Every card also has its picture "_tu", the word's pinyin "_py" and
characters "_zi". Card 3 has a second copy of its syllable ("3a") that rises
above it while the picture comes.

"start0" deals the cards face down, "start1" makes them bob; for card c,
"c a" brings it to the middle and turns it over (its syllable shows), "c f"
pulses the syllable, "c b" shows its picture and word, "c c" and "c d" make
the word pulse and sway, "c e" puts it back in the row face up. "start5"
makes every card hop. The other cards fade while one is in the middle.
Each animation keys the whole state of every card, so any one of them
starts from where the last one left the cards."""
import art
import rig
from designs import kit, palette

CARD = (250, 330)
MIDDLE = (0, -20)
# Slot -> (x, y, scale) on the card; letters and words come as plain images.
PLACES_A = {"sm": (-38, -105, 0.62), "ym": (36, -105, 0.62)}
PLACES_B = {"": (0, -105, 0.62)}
PLACES_WORD = {"tu": (0, -8, 0.72), "py": (0, 82, 0.8), "zi": (0, 124, 0.8)}


def _row(count):
    if count == 1:
        return [(0, 40)]
    return [(-420 + 280 * k, 40) for k in range(count)]


def _back():
    def paint(d, s):
        w, h = CARD
        d.rounded_rectangle((0, 0, w * s, h * s), 28 * s, fill=(70, 150, 240), outline=(40, 90, 180), width=6 * s)
        for y in range(40, h, 60):
            for x in range(40, w, 60):
                d.regular_polygon((x * s, y * s, 12 * s), 5, fill=(255, 230, 120))
    return kit.drawn(*CARD, paint)


def _slot_names(c, kind):
    base = [f"pinyin_{c}_{p}" for p in ("sm", "ym")] if kind == "A" else [f"pinyin_{c}"]
    return base, [f"pinyin_{c}_{p}" for p in ("tu", "py", "zi")]


class _State:
    """Where a card is and what shows: pos (x, y), scale, face (0 back, 1
    front), word (0..1: picture and word shown), echo (card 3's copy)."""

    def __init__(self, pos, scale=1.0, face=0, word=0.0, lift=0.0, shown=1.0):
        self.pos, self.scale, self.face, self.word, self.lift = pos, scale, face, word, lift
        self.shown = shown


def _key(anim, c, kind, keys):
    """keys: [(frame, _State, tween)] -> the card's timelines."""
    bone = f"card{c}"
    anim.move(bone, [(f, s.pos[0], s.pos[1] - s.lift, tw) for f, s, tw in keys])
    anim.scale(bone, [(f, s.scale, s.scale, tw) for f, s, tw in keys])
    anim.fade(f"back{c}", [(f, (1 - s.face) * s.shown, tw) for f, s, tw in keys])
    anim.fade(f"front{c}", [(f, s.face * s.shown, tw) for f, s, tw in keys])
    syllable, word = _slot_names(c, kind)
    for slot in syllable:
        anim.fade(slot, [(f, s.face * s.shown, tw) for f, s, tw in keys])
    for slot in word:
        anim.fade(slot, [(f, s.face * s.word * s.shown, tw) for f, s, tw in keys])
    if c == 3:
        for slot in _echo_slots(kind):
            anim.fade(slot, [(f, s.face * (1 if 0 < s.word < 1 else 0), "step") for f, s, _ in keys])


def _echo_slots(kind):
    return ["pinyin_3a_sm", "pinyin_3a_ym"] if kind == "A" else ["pinyin_3a"]


def _armature(name, cards, kind):
    a = rig.Armature(name)
    row = _row(cards)
    for c in range(1, cards + 1):
        a.bone(f"card{c}", x=row[c - 1][0], y=row[c - 1][1])
        # Flipping squeezes the card sideways, so the face changes unseen.
        a.bone(f"flip{c}", f"card{c}")
        a.slot(f"back{c}", f"flip{c}", ["back"])
        a.slot(f"front{c}", f"flip{c}", ["front"], alpha=0)
        places = dict(PLACES_A if kind == "A" else PLACES_B)
        syllable, word = _slot_names(c, kind)
        for slot, key in zip(syllable + word, list(places) + list(PLACES_WORD)):
            x, y, sc = {**places, **PLACES_WORD}[key]
            a.bone(f"at_{slot}", f"flip{c}", x=x, y=y, sx=sc, sy=sc)
            a.slot(slot, f"at_{slot}", [kit.HOLE], alpha=0)
        if c == 3:
            for slot, (x, _, sc) in zip(_echo_slots(kind), places.values()):
                a.bone(f"at_{slot}", f"flip{c}", x=x, y=-230, sx=sc, sy=sc)
                a.slot(slot, f"at_{slot}", [kit.HOLE], alpha=0)
    home = {c: row[c - 1] for c in range(1, cards + 1)}
    # Offsets are from each bone's own place; the middle is the same spot for all.
    rel = {c: (MIDDLE[0] - home[c][0], MIDDLE[1] - home[c][1]) for c in home}
    big = 1.5

    def rest(c, face, shown=1.0):
        return _State((0, 0), 1.0, face, 1.0 if face else 0.0, shown=shown)

    def anim(name, frames, plan, play_times=1):
        """plan(c) -> keys for card c."""
        an = a.animation(name, frames, play_times)
        for c in home:
            _key(an, c, kind, plan(c))
            if name.endswith("a") and name[5:6].isdigit() and int(name[5]) == c:
                an.scale(f"flip{c}", [(0, 1, 1, "in"), (8, 0.02, 1, "out"), (16, 1, 1)])
        return an

    anim("start0", 24, lambda c: [(0, _State((0, 500 + 40 * c)), "out"), (10 + 3 * c, _State((0, -20)), "inout"),
                                  (min(24, 14 + 3 * c), _State((0, 0)), "linear")])
    anim("start1", 24, lambda c: [(0, _State((0, 0)), "inout"), (6 + c, _State((0, -14)), "inout"),
                                  (min(24, 14 + c), _State((0, 0)), "linear")])
    for n in range(1, cards + 1):
        def before(c, n=n):
            return rest(c, 1 if c < n else 0)

        def hidden(c, n=n):
            return rest(c, 1 if c < n else 0, shown=0.0)
        mid = lambda w, lift=0.0, n=n: _State(rel[n], big, 1, w, lift)  # noqa: E731
        anim(f"start{n}a", 16, lambda c, n=n: [(0, before(c), "inout"), (8, _State(
            (rel[n][0] / 2, rel[n][1] / 2), 1.25, 0), "step"), (9, _State((rel[n][0] / 2, rel[n][1] / 2), 1.25, 1),
            "inout"), (16, mid(0), "linear")] if c == n else [(0, before(c), "linear"), (8, hidden(c), "linear")])
        anim(f"start{n}f", 24, lambda c, n=n: [(0, mid(0), "inout"), (12, mid(0, 10), "inout"), (24, mid(0), "linear")]
             if c == n else [(0, hidden(c), "linear")])
        anim(f"start{n}b", 16, lambda c, n=n: [(0, mid(0), "out"), (8, mid(0.5), "out"), (16, mid(1), "linear")]
             if c == n else [(0, hidden(c), "linear")])
        anim(f"start{n}c", 16, lambda c, n=n: [(0, mid(1), "inout"), (8, mid(1, 14), "inout"), (16, mid(1), "linear")]
             if c == n else [(0, hidden(c), "linear")])
        anim(f"start{n}d", 24, lambda c, n=n: [(0, mid(1), "inout"), (12, mid(1, 6), "inout"), (24, mid(1), "linear")]
             if c == n else [(0, hidden(c), "linear")])
        anim(f"start{n}e", 16, lambda c, n=n: [(0, mid(1), "inout"), (16, rest(c, 1), "linear")]
             if c == n else [(0, hidden(c), "linear"), (16, before(c), "linear")])
    anim("start5", 30, lambda c: [(0, rest(c, 1), "out"), (6 + 2 * c, _State((0, -60), 1.1, 1, 1.0), "in"),
                                  (min(30, 14 + 2 * c), rest(c, 1), "linear")])
    return a


def build(stem):
    pictures = {"back": _back(), "front": art.part(CARD[0] - 16, CARD[1] - 16, art.rounded(26), palette.WHITE,
                                                   (255, 246, 225), line=palette.ORANGE, line_w=8),
                kit.HOLE: kit.hole()}
    return [_armature("zt1", 1, "B"), _armature("zt4", 4, "B"), _armature("sm4", 4, "A")], pictures
