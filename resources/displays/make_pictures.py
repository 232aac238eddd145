#!/usr/bin/env python3
"""Draws the displays area's pictures into resources/displays/pictures: the
send switch of the NDI and Spout panel, off and on, and the row icon of the
output marks. Plain Python: each picture is a function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")


def switch(track, knob, knob_x):
    def pixel(x, y):
        if math.hypot(x - knob_x, y - 9) <= 5.5:
            return hexrgb(knob)
        # A pill 30 x 14 centred in 32 x 18.
        cx = min(max(x, 8), 24)
        if math.hypot(x - cx, y - 9) <= 7:
            return hexrgb(track)
        return (0, 0, 0, 0)
    return pixel


def mark(x, y):
    on_frame = (2 <= x <= 18 and 3 <= y <= 14) and not (4 <= x <= 16 and 5 <= y <= 12)
    if on_frame:
        return hexrgb("#2687fe")
    if (9 <= x <= 11 and 14 <= y <= 17) or (6 <= x <= 14 and 17 <= y <= 18):
        return hexrgb("#bbbbbb")
    return (0, 0, 0, 0)


os.makedirs(OUT, exist_ok=True)
write_png(os.path.join(OUT, "icon_closexu.png"), 32, 18, switch("#5a5b60", "#d8d8d8", 9))
write_png(os.path.join(OUT, "icon_openxu.png"), 32, 18, switch("#2687fe", "#ffffff", 23))
write_png(os.path.join(OUT, "icon_mark.png"), 20, 20, mark)
print("pictures written to", OUT)
