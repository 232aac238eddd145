#!/usr/bin/env python3
"""Draws the cover panel's pictures into resources/effectpanels/pictures: the
nine shape icons of its combo box (16 x 16, the shape filled light on
transparent) and the mask editor's file button, a strip of four 73 x 23
frames (disabled, normal, hovered, pressed). Plain Python: each picture is a
function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "pictures")
ICON = 16
SHAPE_COLOUR = hexrgb("#d8dce6")


def polygon_inside(points, x, y):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def regular(n, radius, turn=0.0):
    c = ICON / 2
    return [(c + radius * math.sin(turn + 2 * math.pi * k / n), c - radius * math.cos(turn + 2 * math.pi * k / n))
            for k in range(n)]


def star(x, y):
    points = []
    for k in range(10):
        r = 7 if k % 2 == 0 else 3
        a = math.pi * k / 5
        points.append((8 + r * math.sin(a), 8.5 - r * math.cos(a)))
    return polygon_inside(points, x, y)


def flower(x, y):
    dx, dy = x - 8, y - 8
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    return r <= 4.5 + 2.5 * abs(math.cos(2.5 * a))


def heart(x, y):
    u, v = (x - 8) / 6.5, (8.5 - y) / 6.5
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def rounded(x, y):
    left, top, right, bottom, r = 2, 4, 14, 12, 3
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return left <= x <= right and top <= y <= bottom and math.hypot(x - cx, y - cy) <= r


SHAPES = {
    "icon_hua.png": flower,
    "icon_lengxin.png": lambda x, y: abs(x - 8) / 5 + abs(y - 8) / 7 <= 1,
    "icon_sanxiaoxin.png": lambda x, y: polygon_inside([(8, 1.5), (14.5, 14), (1.5, 14)], x, y),
    "icon_liubianxin.png": lambda x, y: polygon_inside(regular(6, 7, math.pi / 6), x, y),
    "icon_tuoyuan.png": lambda x, y: ((x - 8) / 7) ** 2 + ((y - 8) / 4.5) ** 2 <= 1,
    "icon_wujiaoxin.png": star,
    "icon_xinxing.png": heart,
    "icon_yuanjiao.png": rounded,
    "icon_yuan.png": lambda x, y: math.hypot(x - 8, y - 8) <= 6.5,
}

BUTTON_W, BUTTON_H = 73, 23
BUTTON_COLOURS = ["#3a3d45", "#3d5a80", "#4a72a8", "#2a4466"]


def button(x, y):
    frame = int(x // BUTTON_W)
    fx = x - frame * BUTTON_W
    inset = 0.5
    if fx < inset or fx > BUTTON_W - inset or y < inset or y > BUTTON_H - inset:
        return hexrgb("#6b7890")
    return hexrgb(BUTTON_COLOURS[frame])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in SHAPES.items():
        write_png(os.path.join(OUT, name), ICON, ICON,
                  lambda x, y, shape=shape: SHAPE_COLOUR if shape(x, y) else (0, 0, 0, 0))
    write_png(os.path.join(OUT, "btn_dlianjie_dis_nor_hot_pre.png"), BUTTON_W * 4, BUTTON_H, button)


if __name__ == "__main__":
    main()
