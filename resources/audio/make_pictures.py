#!/usr/bin/env python3
"""Draws the channel grid's check mark into resources/audio/pictures:
icon_yes.png, 14 x 10, a green tick on transparent. Plain Python: the
picture is a function of the pixel."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")
TICK = hexrgb("#00c853")
CLEAR = (0, 0, 0, 0)


def distance_to_segment(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return ((x - px) ** 2 + (y - py) ** 2) ** 0.5


def tick(x, y):
    near = min(distance_to_segment(x, y, (1.5, 5.0), (5.5, 8.5)),
               distance_to_segment(x, y, (5.5, 8.5), (12.5, 1.5)))
    return TICK if near <= 1.6 else CLEAR


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "icon_yes.png"), 14, 10, tick)
