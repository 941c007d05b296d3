"""Shelf packer writing sprite sheets in the JSON-hash atlas format."""
import json
import math

from PIL import Image

PADDING = 2
MAX_SIDE = 2048


def _shelves(sizes, width):
    """Place (name, w, h) boxes on shelves; returns positions and used height."""
    x = y = shelf = 0
    places = {}
    for name, w, h in sizes:
        if x > 0 and x + w > width:
            y += shelf + PADDING
            x = shelf = 0
        places[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return places, y + shelf


def pack(images):
    """Pack {frame name: RGBA image} into one sheet; returns (sheet, frames)."""
    sizes = sorted(((n, im.width, im.height) for n, im in images.items()),
                   key=lambda s: (-s[2], -s[1], s[0]))
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    widest = max(w for _, w, _ in sizes)
    best = None
    start = max(widest, int(math.sqrt(area)) // 16 * 16)
    for width in range(start, MAX_SIDE + 1, 16):
        places, height = _shelves(sizes, width)
        if height <= MAX_SIDE and (best is None or width * height < best[0]):
            best = (width * height, width, height, places)
        if height <= width:
            break
    if best is None:
        raise ValueError(f"frames do not fit in {MAX_SIDE}x{MAX_SIDE}")
    _, width, height, places = best
    used_w = max(places[n][0] + w for n, w, _ in sizes)
    sheet = Image.new("RGBA", (used_w, height), (0, 0, 0, 0))
    frames = {}
    for name in sorted(images):
        im = images[name]
        x, y = places[name]
        sheet.paste(im, (x, y))
        frames[name] = {
            "frame": {"x": x, "y": y, "w": im.width, "h": im.height},
            "rotated": False,
            "trimmed": False,
            "spriteSourceSize": {"x": 0, "y": 0, "w": im.width, "h": im.height},
            "sourceSize": {"w": im.width, "h": im.height},
        }
    return sheet, frames


def save_png(image, path):
    """PNG without metadata, so the bytes depend only on the pixels."""
    image.save(path, format="PNG", optimize=True)


def write_sheet(images, png_path, json_path):
    sheet, frames = pack(images)
    save_png(sheet, png_path)
    desc = {
        "frames": frames,
        "meta": {
            "image": png_path.name,
            "size": {"w": sheet.width, "h": sheet.height},
            "format": "RGBA8888",
            "scale": "1",
        },
    }
    json_path.write_text(json.dumps(desc, indent=1, ensure_ascii=False) + "\n")
    return sheet
