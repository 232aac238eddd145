#!/usr/bin/env python3
"""Draws the mapping editors' pictures into resources/external/pictures:
the learn button off and on (a five-pin MIDI socket, four frames each:
disabled, normal, hovered, pressed) and the clear button of a bound row
(a cross in a disc). Plain Python: each picture is a function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")
FRAMES = ("disabled", "normal", "hovered", "pressed")


def strip(size, frame_pixel):
    """Four frames side by side; frame_pixel(x, y, frame) inside one frame."""
    def pixel(x, y):
        frame = min(int(x // size), 3)
        return frame_pixel(x - frame * size, y, FRAMES[frame])
    return pixel


def socket(on):
    ring = {"disabled": "#5a5b60", "normal": "#bbbbbb", "hovered": "#ffffff", "pressed": "#9a9a9a"}
    back = {"disabled": None, "normal": None, "hovered": "#3a3b3f", "pressed": "#2a2a2c"}
    if on:
        ring = {"disabled": "#4a6f9a", "normal": "#ffffff", "hovered": "#ffffff", "pressed": "#dddddd"}
        back = {"disabled": "#2b3f57", "normal": "#2687fe", "hovered": "#4a9bff", "pressed": "#1c6ccf"}

    def pixel(x, y, frame):
        cx, cy = 10.0, 10.0
        r = math.hypot(x - cx, y - cy)
        # Five pins on an arc, as on a MIDI socket.
        for k in range(5):
            a = math.radians(180 + 45 * k)
            if math.hypot(x - (cx + 4.2 * math.cos(a)), y - (cy - 4.2 * math.sin(a) + 1.5)) <= 1.1:
                return hexrgb(ring[frame])
        if 6.6 <= r <= 8.0:
            return hexrgb(ring[frame])
        if 8.0 < r <= 7.9 or (abs(x - cx) <= 1.0 and 2.0 <= y <= 3.4):
            return hexrgb(ring[frame])
        if back[frame] and 1 <= x <= 19 and 1 <= y <= 19:
            return hexrgb(back[frame])
        return (0, 0, 0, 0)
    return pixel


def clear(x, y, frame):
    disc = {"disabled": "#5a5b60", "normal": "#8a8b90", "hovered": "#e04343", "pressed": "#b02e2e"}[frame]
    cx, cy = 7.0, 7.0
    if math.hypot(x - cx, y - cy) > 6.5:
        return (0, 0, 0, 0)
    u, v = x - cx, y - cy
    if abs(u) <= 3.2 and abs(v) <= 3.2 and (abs(u - v) <= 0.9 or abs(u + v) <= 0.9):
        return hexrgb("#ffffff")
    return hexrgb(disc)


os.makedirs(OUT, exist_ok=True)
write_png(os.path.join(OUT, "btn_midiedit_dis_nor_hot_pre.png"), 80, 20, strip(20, socket(False)))
write_png(os.path.join(OUT, "btn_selmidiedit_dis_nor_hot_pre.png"), 80, 20, strip(20, socket(True)))
write_png(os.path.join(OUT, "btn_mididelete_dis_nor_hot_press.png"), 56, 14, strip(14, clear))
print("pictures written to", OUT)
