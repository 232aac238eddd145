#!/usr/bin/env python3
"""Draws the prize-draw panels' button pictures into resources/lottery/pictures:
strips of four frames side by side (disabled, normal, hover, pressed) for the
pick and stop buttons, the small text buttons, the give-up button, the records
export, and the editor's import, refresh, add and delete buttons.
Plain Python: each picture is a function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")


def rounded(x, y, w, h, r):
    """Inside a rectangle of w x h with corners of radius r."""
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return math.hypot(x - cx, y - cy) <= r


def text_button(frame_width, height, fills, radius=3):
    """A filled rounded button per frame; the text is drawn by the widget."""
    def pixel(x, y):
        frame = min(int(x // frame_width), 3)
        local = x - frame * frame_width
        if rounded(local, y, frame_width, height, radius):
            return hexrgb(fills[frame])
        return (0, 0, 0, 0)
    return pixel


def icon(size, mark):
    """An icon strip: the mark in the frame's colour on a clear ground."""
    marks = ["#5a5b60", "#b4b6bd", "#ffffff", "#2680ed"]

    def pixel(x, y):
        frame = min(int(x // size), 3)
        local = x - frame * size
        if mark(local, y, size):
            return hexrgb(marks[frame])
        return (0, 0, 0, 0)
    return pixel


def folder(x, y, s):
    return (4 <= x <= s - 4 and 8 <= y <= s - 5) or (4 <= x <= s / 2 and 6 <= y <= 8)


def refresh(x, y, s):
    r = math.hypot(x - s / 2, y - s / 2)
    angle = math.degrees(math.atan2(y - s / 2, x - s / 2)) % 360
    ring = s / 2 - 7 <= r <= s / 2 - 4.5 and not (300 <= angle <= 350)
    head = abs(x - (s - 6)) + abs(y - (s / 2 - 3)) <= 3
    return ring or head


def plus(x, y, s):
    c = s / 2
    return (abs(x - c) <= 1.2 and abs(y - c) <= 7) or (abs(y - c) <= 1.2 and abs(x - c) <= 7)


def cross(x, y, s):
    c = s / 2
    return (abs((x - c) - (y - c)) <= 1.3 or abs((x - c) + (y - c)) <= 1.3) and abs(x - c) <= 5 and abs(y - c) <= 5


def export(x, y, s):
    c = s / 2
    tray = (3 <= x <= s - 3 and s - 5 <= y <= s - 3) or ((x <= 4.5 or x >= s - 4.5) and s - 8 <= y <= s - 3 and 3 <= x <= s - 3)
    stem = abs(x - c) <= 1 and 3 <= y <= s - 7
    arrow = abs(x - c) <= (y - 6) and 6 <= y <= s - 7 and y >= s - 11
    return tray or stem or arrow


def main():
    os.makedirs(OUT, exist_ok=True)
    red = ["#5a3a3a", "#c8343a", "#e0484e", "#a02228"]
    orange = ["#5a4a3a", "#e07b1f", "#f09437", "#b8600f"]
    grey = ["#3a3a3d", "#4e4e52", "#5e5e63", "#255085"]
    pictures = [
        ("btn_choujiangbtn_dis_nor_hot_pre.png", 72 * 4, 24, text_button(72, 24, red)),
        ("btn_tingzhibtn_dis_nor_hot_pre.png", 72 * 4, 24, text_button(72, 24, orange)),
        ("btn_choujiang_dis_nor_hot_pre.png", 50 * 4, 20, text_button(50, 20, grey)),
        ("btn_selchoujiang_dis_nor_hot_pre.png", 30 * 4, 14, text_button(30, 14, grey, 2)),
        ("btn_export_dis_nor_hot_press.png", 20 * 4, 20, icon(20, export)),
        ("btn_daoru_dis_nor_hot_pre.png", 24 * 4, 24, icon(24, folder)),
        ("btn_shuaxin_dis_nor_hot_pre.png", 24 * 4, 24, icon(24, refresh)),
        ("btn_add_dis_nor_hot_pre.png", 24 * 4, 24, icon(24, plus)),
        ("btn_delete_dis_nor_hot_press.png", 16 * 4, 16, icon(16, cross)),
    ]
    for name, width, height, pixel in pictures:
        write_png(os.path.join(OUT, name), width, height, pixel)


if __name__ == "__main__":
    main()
