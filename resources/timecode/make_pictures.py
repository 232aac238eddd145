#!/usr/bin/env python3
"""Draws the time-code panel's pictures into resources/timecode/pictures
(the playing marker, the default thumbnail, the fold arrows and the in-use
switch) and the time line's instruction icons into
resources/timecode/pictures/timeline. Plain Python: each picture is a
function of the pixel centre."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")
CLEAR = (0, 0, 0, 0)
TEAL = hexrgb("#8befdb")
LIGHT = hexrgb("#eeeeee")
GREY = hexrgb("#5a5f6b")
DARK = hexrgb("#2b2f38")
WHITE = hexrgb("#ffffff")


def inside_polygon(x, y, points):
    hit = False
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i], points[i - 1]
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            hit = not hit
    return hit


def polygon(points, colour):
    return lambda x, y: colour if inside_polygon(x, y, points) else CLEAR


def marker(x, y):
    return TEAL if math.hypot(x - 5, y - 5) <= 4.2 else CLEAR


def default_thumb(x, y):
    if x < 1 or y < 1 or x > 47 or y > 27:
        return GREY
    mountain = inside_polygon(x, y, [(8, 23), (19, 10), (27, 19), (32, 14), (40, 23)])
    sun = math.hypot(x - 34, y - 8) <= 3
    return GREY if mountain or sun else DARK


def switch(on):
    def pixel(x, y):
        # A rounded track 32 x 16 with its knob at the end that is on.
        cx = min(max(x, 8), 24)
        if math.hypot(x - cx, y - 8) > 7.5:
            return CLEAR
        knob = 24 if on else 8
        if math.hypot(x - knob, y - 8) <= 5.5:
            return WHITE
        return hexrgb("#2aa58f") if on else GREY
    return pixel


def bars(x, y):
    return WHITE if 3 <= y <= 11 and (3.5 <= x <= 6 or 8 <= x <= 10.5) else CLEAR


def square(x, y):
    return WHITE if 3.5 <= x <= 10.5 and 3.5 <= y <= 10.5 else CLEAR


def jump(x, y):
    arrow = inside_polygon(x, y, [(2, 6), (8, 6), (8, 3), (12, 7), (8, 11), (8, 8), (2, 8)])
    return WHITE if arrow or (1.5 <= x <= 3 and 3 <= y <= 11) else CLEAR


def ring_jump(x, y):
    r = math.hypot(x - 7, y - 7)
    ring = 3.8 <= r <= 5.4 and not (x > 7 and y < 7)
    head = inside_polygon(x, y, [(7, 0.8), (11.5, 2.6), (7, 4.8)])
    return WHITE if ring or head else CLEAR


PICTURES = {
    "icon_currentyuan.png": (10, 10, marker),
    "defaule_thumb.png": (48, 28, default_thumb),
    "icon_expand.png": (10, 10, polygon([(1, 3), (9, 3), (5, 8)], LIGHT)),
    "icon_shrink.png": (10, 10, polygon([(3, 1), (8, 5), (3, 9)], LIGHT)),
    "icon_openxu.png": (32, 16, switch(True)),
    "icon_closexu.png": (32, 16, switch(False)),
}

TIMELINE = {
    "icon_zhilin_tiaozhuan.png": jump,
    "icon_zhilin_zanting.png": bars,
    "icon_zhilin_stop.png": square,
    "icon_zhilin_bofang.png": polygon([(4, 2.5), (11.5, 7), (4, 11.5)], WHITE),
    "icon_zhilin_yuantiaozhuan.png": ring_jump,
}

if __name__ == "__main__":
    os.makedirs(os.path.join(OUT, "timeline"), exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        write_png(os.path.join(OUT, name), width, height, pixel)
    for name, pixel in TIMELINE.items():
        write_png(os.path.join(OUT, "timeline", name), 14, 14, pixel)
