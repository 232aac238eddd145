#!/usr/bin/env python3
"""Draws the effect panel frame's head-row pictures into
resources/effectpanels/pictures: fold (open and closed), restore, delete and
the time-line switch (off and on) and the colour panels' pipette, each a
strip of four 18 x 18 frames (disabled, normal, hovered, pressed), and the
pipette cursor of the screen colour pick. Plain Python: each picture is a
function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")
SIDE = 18
# One colour per frame: disabled, normal, hovered, pressed.
FRAME_COLOURS = ["#55565b", "#bbbbbb", "#ffffff", "#2687fe"]
ON_COLOURS = ["#55565b", "#2687fe", "#5aa5ff", "#1a5fb4"]


def strip(shape, colours=FRAME_COLOURS):
    def pixel(x, y):
        frame = int(x // SIDE)
        if shape(x - frame * SIDE, y):
            return hexrgb(colours[frame])
        return (0, 0, 0, 0)
    return pixel


def triangle(pointing_down):
    """The fold mark: a solid triangle, pointing down while open."""
    def shape(x, y):
        c = SIDE / 2
        if pointing_down:
            return 6 <= y <= 12 and abs(x - c) <= (12 - y) * 0.75
        return 5 <= x <= 11 and abs(y - c) <= (11 - x) * 0.75
    return shape


def restore(x, y):
    """An arc of three quarters with an arrow head at its start."""
    dx, dy = x - 9, y - 9.5
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx)) % 360
    arc = abs(r - 5.5) <= 1.0 and not (250 <= angle <= 340)
    head = 2 <= y <= 7 and 9 <= x <= 14 and (x - 9) + (7 - y) <= 5.5 and (x - 9) >= (7 - y) * 0.2
    return arc or head


def cross(x, y):
    return 4 <= x <= 14 and 4 <= y <= 14 and (abs(x - y) <= 1.1 or abs(x + y - SIDE) <= 1.1)


def time_line(x, y):
    """A track with a key frame diamond on it."""
    track = abs(y - 9) <= 0.8 and 2 <= x <= 16
    diamond = abs(x - 9) + abs(y - 9) <= 4
    return track or diamond


def pipette(x, y, side=SIDE):
    """A pipette lying from the lower left (its tip) to a bulb at the upper right."""
    k = side / SIDE
    along = (x - 3 * k) + (side - 3 * k - y)
    across = abs((x - 3 * k) - (side - 3 * k - y))
    tube = across <= 1.6 * k and 0 <= along <= 17 * k
    bulb = math.hypot(x - 13.5 * k, y - 4.5 * k) <= 3.2 * k
    return tube or bulb


def cursor_pixel(x, y):
    """The pipette cursor: dark outline round a light pipette, 22 x 22."""
    if pipette(x, y, 22):
        return hexrgb("#ffffff")
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if pipette(x + dx, y + dy, 22):
            return hexrgb("#181c25")
    return (0, 0, 0, 0)


os.makedirs(OUT, exist_ok=True)
pictures = [
    ("btn_openfile_dis_nor_hot_pre.png", strip(triangle(True))),
    ("btn_closefile_dis_nor_hot_pre.png", strip(triangle(False))),
    ("btn_revert_dis_nor_hot_press.png", strip(restore)),
    ("btn_clear_dis_nor_hot_pre.png", strip(cross)),
    ("btn_openshijie_dis_nor_hot_pre.png", strip(time_line)),
    ("btn_selopenshijie_dis_nor_hot_pre.png", strip(time_line, ON_COLOURS)),
    ("btn_xiguan_dis_nor_hot_press.png", strip(pipette)),
]
for name, pixel in pictures:
    write_png(os.path.join(OUT, name), 4 * SIDE, SIDE, pixel)
write_png(os.path.join(OUT, "icon_xiguan.png"), 22, 22, cursor_pixel)
print("pictures written to", OUT)
