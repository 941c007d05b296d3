"""The walk of every lesson: each screen (home, overlay, result popup) and
each template of the lesson's study order (read from app/data) names what it
uses (names.py); every name is looked up under res/.

A missing name of a built screen or template is a fault; for those still to
come the walk only counts their missing names. Standard library only.
"""
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "skeletons"))

import catalogue  # noqa: E402
import names  # noqa: E402


def read_lessons(root):
    """(lesson id, item, kind, template ids in play order) of every lesson."""
    data = Path(root) / "app" / "data"
    courses = json.loads((data / "CourseConfig.json").read_text(encoding="utf-8"))
    orders = {o["id"]: o["order"] for o in json.loads((data / "StudyOrders.json").read_text(encoding="utf-8"))}
    lessons = []
    for course in courses:
        order = orders.get(course["studyOrdeId"], [])
        steps = [step if isinstance(step, list) else [step] for step in order]
        lessons.append((course["id"], course["content"], names.type_word(course["id"]),
                        [t for step in steps for t in step]))
    return lessons


def _catalogued(pair):
    """The catalogue entry of a pair path (ITEM standing for any item)."""
    for entry in catalogue.PAIRS:
        pattern = re.escape(f"{entry['folder']}/{entry['stem']}").replace("ITEM", "[a-z]+")
        if re.fullmatch(pattern, pair):
            return entry
    return None


class Lookup:
    """Answers whether a name exists under res/, once per name."""

    def __init__(self, res, sheets):
        self.res = Path(res)
        self.sheets = sheets  # sheet path -> frame names
        self._cache = {}

    def _once(self, key, find):
        if key not in self._cache:
            self._cache[key] = find()
        return self._cache[key]

    def file(self, name):
        return self._once(("file", name), lambda: None if (self.res / name).is_file() else "missing")

    def layout_sheets(self, layout):
        def read():
            path = self.res / f"{layout}.layout.json"
            try:
                return json.loads(path.read_text(encoding="utf-8")).get("sheets", [])
            except (OSError, ValueError, AttributeError):
                return None
        return self._once(("layout", layout), read)

    def layout(self, layout):
        return None if self.layout_sheets(layout) is not None else "missing or unreadable"

    def frame(self, sheet, frame, layouts):
        if sheet is not None:
            if sheet not in self.sheets:
                return f"its sheet {sheet} is missing"
            return None if frame in self.sheets[sheet] else f"not in sheet {sheet}"
        listed = [s for layout in layouts for s in (self.layout_sheets(layout) or [])]
        if not listed:
            return f"no sheet listed by {sorted(layouts)}"
        return None if any(frame in self.sheets.get(s, ()) for s in listed) else f"in none of the sheets {listed}"

    def skeleton(self, pair):
        return self._once(("skeleton", pair), lambda: self._skeleton(pair))

    def _skeleton(self, pair):
        entry = _catalogued(pair)
        if entry is None:
            return "not in skeletons/catalogue.py"
        for suffix in ("_ske.json", "_tex.json", "_tex.png"):
            if not (self.res / f"{pair}{suffix}").is_file():
                return f"missing {pair}{suffix}"
        try:
            ske = json.loads((self.res / f"{pair}_ske.json").read_text(encoding="utf-8"))
            armatures = {a["name"]: a for a in ske["armature"]}
        except (OSError, ValueError, KeyError, TypeError) as error:
            return f"unreadable skeleton ({error!r})"
        lacking = []
        stem = re.escape(entry["stem"]).replace("ITEM", "(?P<item>[a-z]+)")
        item = re.fullmatch(stem, pair.rsplit("/", 1)[-1]).groupdict().get("item")
        for name, wants in entry["armatures"].items():
            name = name.replace("ITEM", item) if item else name
            if name not in armatures:
                lacking.append(f"armature {name}")
                continue
            have = {a["name"] for a in armatures[name].get("animation", [])}
            slots = {s["name"] for s in armatures[name].get("slot", [])}
            lacking += [f"{name}.{a}" for a in wants.get("animations", []) if a not in have]
            lacking += [f"{name} slot {s}" for s in wants.get("slots", []) if s not in slots]
        return f"lacks {lacking}" if lacking else None


def missing_names(uses, lookup):
    """(name, reason) of every name of a Uses that res/ lacks."""
    found = []
    for name in sorted(uses.sounds | uses.pictures):
        if (why := lookup.file(name)):
            found.append((f"res/{name}", why))
    for layout in sorted(uses.layouts):
        if (why := lookup.layout(layout)):
            found.append((f"layout {layout}", why))
    for sheet, frame in sorted(uses.frames, key=lambda f: (f[0] or "", f[1])):
        if (why := lookup.frame(sheet, frame, uses.layouts)):
            found.append((f"frame {frame}", why))
    for pair in sorted(uses.skeletons):
        if (why := lookup.skeleton(pair)):
            found.append((f"skeleton {pair}", why))
    return found


def _label(entry):
    return f"template {entry.key} {entry.path}" if isinstance(entry.key, int) else f"screen {entry.key} {entry.path}"


def walk(root, res, sheets):
    """Walks every lesson; returns (faults, notes, counts)."""
    lookup = Lookup(res, sheets)
    missing = {}  # entry label -> {name: (reason, first lesson)}
    entries = {}
    faults = []
    lessons = read_lessons(root)
    checked = 0
    for lesson_id, item, kind, template_ids in lessons:
        if not template_ids:
            faults.append(f"lesson {lesson_id}: no study order")
        visited = list(names.SCREENS.values())
        for template_id in template_ids:
            entry = names.TEMPLATES.get(template_id)
            if entry is None:
                faults.append(f"lesson {lesson_id}: template {template_id} is not in names.TEMPLATES")
                continue
            visited.append(entry)
        for entry in visited:
            uses = entry.uses(item, kind)
            if isinstance(entry.key, int):
                uses = uses | names.base_uses(entry.key)
            checked += uses.count()
            label = _label(entry)
            entries[label] = entry
            for name, why in missing_names(uses, lookup):
                missing.setdefault(label, {}).setdefault(name, (why, f"{lesson_id} {item}"))
    notes = []
    for label in sorted(missing):
        lacking = missing[label]
        if entries[label].built:
            for name, (why, lesson) in sorted(lacking.items()):
                faults.append(f"{label}: {name}: {why} (lesson {lesson} and maybe more)")
        else:
            notes.append(f"{label} (not built yet): {len(lacking)} name(s) missing")
    return faults, notes, (len(lessons), checked)
