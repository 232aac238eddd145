#!/usr/bin/env python3
"""Draws the media library panel's pictures into resources/medialibrary/pictures:
the group tab bar's add and scroll buttons (strips of four frames: disabled,
normal, hover, pressed), the ten tab icons and the side strips' tile.
Plain Python: each picture is a function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")


# Frame backgrounds and mark colours: disabled, normal, hover, pressed.
BACKGROUNDS = ["#2a2c33", "#2f323c", "#3c3d41", "#255085"]
MARKS = ["#5a5b60", "#9094a0", "#ffffff", "#ffffff"]


def strip(frame_width, height, mark):
    def pixel(x, y):
        frame = min(int(x // frame_width), 3)
        local = x - frame * frame_width
        if mark(local, y, frame_width, height):
            return hexrgb(MARKS[frame])
        return hexrgb(BACKGROUNDS[frame])
    return pixel


def plus(x, y, w, h):
    cx, cy = 18, h / 2
    return (abs(x - cx) <= 6 and abs(y - cy) <= 1.2) or (abs(y - cy) <= 6 and abs(x - cx) <= 1.2)


def chevron(up):
    def mark(x, y, w, h):
        cx, cy = w / 2, h / 2
        dy = (y - cy) if up else (cy - y)
        return abs(abs(x - cx) - (dy + 2.5)) <= 1.0 and abs(x - cx) <= 5
    return mark


def tab_icon(hue):
    def pixel(x, y):
        r = math.hypot(x - 8, y - 8)
        if r <= 5.5:
            h = hue / 60.0
            c = 200
            xcomp = int(c * (1 - abs(h % 2 - 1)))
            rgb = [(c, xcomp, 0), (xcomp, c, 0), (0, c, xcomp), (0, xcomp, c), (xcomp, 0, c), (c, 0, xcomp)][int(h) % 6]
            return (rgb[0] + 40, rgb[1] + 40, rgb[2] + 40, 255)
        return (0, 0, 0, 0)
    return pixel


def tile(x, y):
    # A rounded square of 13 x 13 at (2, 1) with radius 3 on the strip colour.
    qx = min(max(x, 5), 12)
    qy = min(max(y, 4), 11)
    if 2 <= x <= 15 and 1 <= y <= 14 and math.hypot(x - qx, y - qy) <= 3:
        return hexrgb("#282829")
    return hexrgb("#1d1d1d")


os.makedirs(OUT, exist_ok=True)
write_png(os.path.join(OUT, "btn_add_label_dis_nor_hot_press.png"), 160 * 4, 39, strip(160, 39, plus))
write_png(os.path.join(OUT, "btn_pull_up_dis_nor_hot_press.png"), 160 * 4, 17, strip(160, 17, chevron(True)))
write_png(os.path.join(OUT, "btn_drop_down_dis_nor_hot_press.png"), 160 * 4, 17, strip(160, 17, chevron(False)))
for i in range(10):
    write_png(os.path.join(OUT, "icon_%d.png" % (i + 1)), 16, 16, tab_icon(i * 36))
write_png(os.path.join(OUT, "image_fangge.png"), 17, 15, tile)
print("pictures written to", OUT)
