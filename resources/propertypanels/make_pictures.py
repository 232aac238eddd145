#!/usr/bin/env python3
"""Draws the W6 page's button pictures into resources/propertypanels/pictures
(and the pre-plan group panel's into resources/preplangroup/pictures):
the four layer-order buttons and the lock (open and closed), each a strip of
four frames (disabled, normal, hovered, pressed). Plain Python: each picture
is a function of the pixel."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")
# One colour per frame: disabled, normal, hovered, pressed.
FRAME_COLOURS = ["#55565b", "#bbbbbb", "#ffffff", "#2687fe"]


def strip(side, shape):
    """A strip of four frames of side x side; shape(x, y, side) says whether
    the pixel is ink."""
    def pixel(x, y):
        frame = int(x // side)
        if shape(x - frame * side, y, side):
            return hexrgb(FRAME_COLOURS[frame])
        return (0, 0, 0, 0)
    return pixel


def arrow(x, y, side, up):
    """A chevron pointing up (or down) in the middle of the frame."""
    c = side / 2
    tip = side * 0.3 if up else side * 0.7
    depth = side * 0.25
    dy = (y - tip) if up else (tip - y)
    return 0 <= dy <= depth + 1.5 and abs(abs(x - c) - dy) <= 1.0


def bar(y, side, top):
    at = side * 0.18 if top else side * 0.82
    return abs(y - at) <= 1.0 and side * 0.2 <= y + side * 0.8


def layer_shape(kind):
    def shape(x, y, side):
        inside = side * 0.2 <= x <= side * 0.8
        if kind == "top":
            return arrow(x, y + side * 0.08, side, True) or (inside and bar(y, side, True))
        if kind == "bottom":
            return arrow(x, y - side * 0.08, side, False) or (inside and bar(y, side, False))
        if kind == "up":
            return arrow(x, y + side * 0.1, side, True) or arrow(x, y - side * 0.15, side, True)
        return arrow(x, y - side * 0.1, side, False) or arrow(x, y + side * 0.15, side, False)
    return shape


def lock_shape(closed):
    def shape(x, y, side):
        body = 3 <= x <= side - 3 and side * 0.5 <= y <= side - 2
        cx = side / 2
        r = side * 0.28
        shackle_y = side * 0.5
        # The shackle: a ring's upper half; an open lock lifts and shifts it.
        ox = 0 if closed else side * 0.22
        oy = 0 if closed else -side * 0.1
        dx = x - cx - ox
        dy = y - shackle_y - oy
        ring = abs((dx * dx + dy * dy) ** 0.5 - r) <= 1.0 and dy <= 0
        leg = abs(abs(dx) - r) <= 1.0 and 0 <= dy <= 2
        hole = abs(x - cx) <= 0.8 and side * 0.62 <= y <= side * 0.8
        return (body and not hole) or ring or leg
    return shape


os.makedirs(OUT, exist_ok=True)
for name, kind in [("btn_zhiding", "top"), ("btn_zhidi", "bottom"), ("btn_shangyiceng", "up"),
                   ("btn_xiayiceng", "down")]:
    write_png(os.path.join(OUT, name + "_dis_nor_hot_press.png"), 72, 18, strip(18, layer_shape(kind)))
write_png(os.path.join(OUT, "btn_lock_dis_nor_hot_press.png"), 64, 16, strip(16, lock_shape(False)))
write_png(os.path.join(OUT, "btn_lock2_dis_nor_hot_press.png"), 64, 16, strip(16, lock_shape(True)))
print("pictures written to", OUT)

# The pre-plan group panel's pictures: a group (a stack of cards) and the
# main KV group (a star), each plain and selected, and the add button's
# strip (a plus).
GROUPS = os.path.join(os.path.dirname(HERE), "preplangroup", "pictures")
os.makedirs(GROUPS, exist_ok=True)


def cards(colour):
    def pixel(x, y):
        back = 3 <= x <= 14 and 2 <= y <= 11 and not (4 <= x <= 13 and 3 <= y <= 10)
        front = 1 <= x <= 12 and 5 <= y <= 14
        return hexrgb(colour) if back or front else (0, 0, 0, 0)
    return pixel


def star(colour):
    import math

    def pixel(x, y):
        dx, dy = x - 8, y - 8.5
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx) + math.pi / 2
        edge = 3.2 + 3.6 * (0.5 + 0.5 * math.cos(5 * a))
        return hexrgb(colour) if r <= edge else (0, 0, 0, 0)
    return pixel


def plus(x, y, side):
    c = side / 2
    return (abs(x - c) <= 1 and 3 <= y <= side - 3) or (abs(y - c) <= 1 and 3 <= x <= side - 3)


write_png(os.path.join(GROUPS, "icon_yuan.png"), 16, 16, cards("#9a9aa0"))
write_png(os.path.join(GROUPS, "icon_selyuan.png"), 16, 16, cards("#ffffff"))
write_png(os.path.join(GROUPS, "icon_zhukvnor.png"), 16, 16, star("#d4a017"))
write_png(os.path.join(GROUPS, "icon_zhukv.png"), 16, 16, star("#ffd84a"))
write_png(os.path.join(GROUPS, "btn_addyu_dis_nor_hover_press.png"), 64, 16, strip(16, plus))
print("pictures written to", GROUPS)


def marker(x, y):
    """A small play triangle: the group of the pre-plan opened last."""
    return hexrgb("#2687fe") if 4 <= x <= 12 and abs(y - 8) <= (x - 4) * 0.6 and x <= 11 else (0, 0, 0, 0)


write_png(os.path.join(GROUPS, "icon_dangqianyuan.png"), 16, 16, lambda x, y: marker(16 - x, y))
