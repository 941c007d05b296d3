"""Hand-made records that replace the derived ones: overrides/<item>.txt,
each the text the record tool (TestScene) writes for one item: JSON with a
comment after // on its lines and a comma after each value."""
import json
import re
from pathlib import Path

FOLDER = Path(__file__).resolve().parent / "overrides"


def parse(text):
    """The record of a record tool text."""
    body = "\n".join(line.split("//", 1)[0] for line in text.splitlines())
    body = re.sub(r",\s*([\]}])", r"\1", body).strip().rstrip(",")
    return json.loads(body)


def load():
    """spellChar -> hand-made record."""
    records = {}
    for path in sorted(FOLDER.glob("*.txt")):
        record = parse(path.read_text(encoding="utf-8"))
        records[record["spellChar"]] = record
    return records
