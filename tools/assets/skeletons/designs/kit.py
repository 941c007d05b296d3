"""Small pieces shared by the lesson-step designs: a transparent stand-in for
slots the app fills, painted pictures and a pop-in."""
from PIL import Image, ImageDraw

import art

# A slot that the app fills with its own picture shows this until then.
HOLE = "hole"


def hole():
    return Image.new("RGBA", (4, 4), (0, 0, 0, 0))


def drawn(w, h, paint):
    """A picture painted at art.SS scale: paint(draw, s)."""
    big = Image.new("RGBA", (w * art.SS, h * art.SS), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), art.SS)
    return big.resize((w, h), Image.LANCZOS)


def pop(anim, bone, start=0, length=12, overshoot=1.15):
    """Scale a bone from nothing up past its size and back."""
    anim.scale(bone, [(start, 0.01, 0.01, "out"), (start + length * 2 // 3, overshoot, overshoot, "inout"),
                      (start + length, 1, 1)])
