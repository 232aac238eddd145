#!/usr/bin/env python3
"""Draws the pictures of the media library panel into
resources/medialibrary/panelpictures: the media-type filter buttons (plain
and checked), the add and delete buttons, the view-mode buttons, the
picture-optimisation and assistant buttons, the tab bar's add button and the
sub-group list's add and scroll buttons. Button strips hold four frames:
disabled, normal, hover, pressed. Plain Python: each picture is a function
of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "panelpictures")
CLEAR = (0, 0, 0, 0)
MARKS = ["#5a5b60", "#9a9ea8", "#ffffff", "#ffffff"]
CHECKED = ["#2a4f80", "#2687fe", "#5fb0ff", "#1f6fd0"]
BACKS = [None, None, "#33353c", "#255085"]


def strip(size, mark, checked=False, height=None):
    w, h = size, height or size
    colours = CHECKED if checked else MARKS

    def pixel(x, y):
        frame = min(int(x // w), 3)
        u, v = (x - frame * w) / w, y / h
        if mark(u, v):
            return hexrgb(colours[frame])
        back = BACKS[frame]
        if back and 0.06 < u < 0.94 and 0.06 < v < 0.94:
            return hexrgb(back, 140)
        return CLEAR
    return pixel


def box(u, v, a, b, c, d):
    return a <= u <= c and b <= v <= d


def ring(u, v, r, t=0.09):
    return abs(math.hypot(u - 0.5, v - 0.5) - r) <= t / 2


def all_mark(u, v):  # four squares
    return any(box(u, v, x, y, x + 0.3, y + 0.3) for x in (0.15, 0.55) for y in (0.15, 0.55))


def video(u, v):
    return (box(u, v, 0.12, 0.28, 0.66, 0.72) and not box(u, v, 0.2, 0.36, 0.58, 0.64)) or \
        (0.68 <= u <= 0.9 and abs(v - 0.5) <= (u - 0.62) * 0.9)


def audio(u, v):
    return box(u, v, 0.3, 0.18, 0.4, 0.72) or box(u, v, 0.3, 0.18, 0.78, 0.28) or \
        box(u, v, 0.68, 0.18, 0.78, 0.62) or math.hypot(u - 0.26, v - 0.74) <= 0.13 or \
        math.hypot(u - 0.64, v - 0.64) <= 0.13


def picture(u, v):
    frame = box(u, v, 0.12, 0.2, 0.88, 0.8) and not box(u, v, 0.2, 0.28, 0.8, 0.72)
    hill = 0.28 <= v <= 0.72 and v >= 0.72 - (0.4 - abs(u - 0.45)) * 0.9 and box(u, v, 0.2, 0.28, 0.8, 0.72)
    return frame or hill or math.hypot(u - 0.66, v - 0.4) <= 0.07


def text(u, v):
    return box(u, v, 0.18, 0.18, 0.82, 0.3) or box(u, v, 0.44, 0.18, 0.56, 0.84)


def capture_screen(u, v):
    return (box(u, v, 0.1, 0.18, 0.9, 0.68) and not box(u, v, 0.18, 0.26, 0.82, 0.6)) or \
        box(u, v, 0.44, 0.68, 0.56, 0.8) or box(u, v, 0.28, 0.78, 0.72, 0.86)


def office(u, v):
    page = box(u, v, 0.22, 0.12, 0.78, 0.88) and not box(u, v, 0.3, 0.2, 0.7, 0.8)
    return page or any(box(u, v, 0.36, y, 0.64, y + 0.06) for y in (0.32, 0.46, 0.6))


def network(u, v):
    return ring(u, v, 0.36) or abs(u - 0.5) <= 0.04 and 0.14 <= v <= 0.86 or \
        abs(v - 0.5) <= 0.04 and 0.14 <= u <= 0.86 or \
        abs(math.hypot((u - 0.5) * 2.2, v - 0.5) - 0.36) <= 0.045


def browser(u, v):
    return (box(u, v, 0.1, 0.18, 0.9, 0.82) and not box(u, v, 0.18, 0.36, 0.82, 0.74)) or \
        any(math.hypot(u - x, v - 0.27) <= 0.04 for x in (0.24, 0.34, 0.44))


def camera(u, v):
    return (box(u, v, 0.1, 0.3, 0.64, 0.72) and not box(u, v, 0.18, 0.38, 0.56, 0.64)) or \
        (0.66 <= u <= 0.9 and abs(v - 0.51) <= (u - 0.6) * 0.7)


def folder_plus(u, v):
    body = box(u, v, 0.14, 0.3, 0.86, 0.78) and not box(u, v, 0.2, 0.36, 0.8, 0.72)
    tab = box(u, v, 0.14, 0.22, 0.44, 0.3)
    plus = box(u, v, 0.46, 0.42, 0.54, 0.66) or box(u, v, 0.38, 0.5, 0.62, 0.58)
    return body or tab or plus


def bin_mark(u, v):
    can = box(u, v, 0.26, 0.32, 0.74, 0.84) and not box(u, v, 0.34, 0.32, 0.66, 0.76)
    return can or box(u, v, 0.18, 0.22, 0.82, 0.28) or box(u, v, 0.4, 0.14, 0.6, 0.22)


def grid_mark(u, v):
    return any(box(u, v, x, y, x + 0.16, y + 0.16) for x in (0.24, 0.42, 0.6) for y in (0.24, 0.42, 0.6))


def list_mark(u, v):
    return any(box(u, v, 0.22, y, 0.3, y + 0.08) or box(u, v, 0.36, y, 0.78, y + 0.08)
               for y in (0.26, 0.46, 0.66))


def plus(u, v):
    return box(u, v, 0.44, 0.22, 0.56, 0.78) or box(u, v, 0.22, 0.44, 0.78, 0.56)


def up_arrow(u, v):
    return 0.2 <= v <= 0.8 and abs(u - 0.5) <= (v - 0.2) * 0.5 and abs(u - 0.5) <= 0.2


def down_arrow(u, v):
    return up_arrow(u, 1 - v)


def add_plan(u, v):
    return (box(u, v, 0.16, 0.16, 0.62, 0.84) and not box(u, v, 0.24, 0.24, 0.54, 0.76)) or \
        box(u, v, 0.68, 0.5, 0.76, 0.9) or box(u, v, 0.52, 0.66, 0.92, 0.74)


def auto_opt(u, v):
    return picture(u, v) or (ring(u, v, 0.44, 0.06) and v > 0.5)


def optimise(u, v):
    star = abs(u - 0.72) + abs(v - 0.28) <= 0.14
    return star or (box(u, v, 0.12, 0.32, 0.66, 0.86) and not box(u, v, 0.2, 0.4, 0.58, 0.78)) or \
        (0.4 <= v <= 0.78 and v >= 0.78 - (0.22 - abs(u - 0.39)) and 0.2 <= u <= 0.58)


def cancel_opt(u, v):
    cross = abs(abs(u - 0.5) - abs(v - 0.5)) <= 0.05 and abs(u - 0.5) <= 0.26
    return cross or ring(u, v, 0.4, 0.07)


def transcode(u, v):
    top = box(u, v, 0.18, 0.3, 0.72, 0.38) or (0.72 <= u <= 0.88 and abs(v - 0.34) <= (0.88 - u) * 0.8)
    bottom = box(u, v, 0.28, 0.62, 0.82, 0.7) or (0.12 <= u <= 0.28 and abs(v - 0.66) <= (u - 0.12) * 0.8)
    return top or bottom


def both(name, size, mark):
    write_png(os.path.join(OUT, "btn_%s_dis_nor_hot_press.png" % name), size * 4, size, strip(size, mark))
    write_png(os.path.join(OUT, "btn_%s2_dis_nor_hot_press.png" % name), size * 4, size, strip(size, mark, True))


os.makedirs(OUT, exist_ok=True)
for name, mark in [("quanbu", all_mark), ("shipin", video), ("yingyue", audio), ("tupian", picture),
                   ("wenben", text), ("jiepingsucai", capture_screen), ("office", office),
                   ("wangluo", network), ("browser", browser), ("caijika", camera)]:
    both(name, 16, mark)
write_png(os.path.join(OUT, "btn_wenjianjia_dis_nor_hot_press.png"), 34 * 4, 34, strip(34, folder_plus))
write_png(os.path.join(OUT, "btn_shanchu_dis_nor_hot_press.png"), 24 * 4, 24, strip(24, bin_mark))
write_png(os.path.join(OUT, "btn_suoluetu_dis_nor_hot_press.png"), 35 * 4, 35, strip(35, grid_mark))
write_png(os.path.join(OUT, "btn_liebiao_dis_nor_hot_press.png"), 35 * 4, 35, strip(35, list_mark))
write_png(os.path.join(OUT, "btn_add_dis_nor_hot_press.png"), 26 * 4, 32, strip(26, plus, height=32))
write_png(os.path.join(OUT, "btn_addfile_dis_nor_hot_press.png"), 30 * 4, 30, strip(30, folder_plus))
write_png(os.path.join(OUT, "btn_frontpage_dis_nor_hot_press.png"), 24 * 4, 12, strip(24, up_arrow, height=12))
write_png(os.path.join(OUT, "btn_fellowpage_dis_nor_hot_press.png"), 24 * 4, 12, strip(24, down_arrow, height=12))
write_png(os.path.join(OUT, "btn_liebiaomoshi_dis_nor_hot_pre.png"), 16 * 4, 16, strip(16, list_mark))
write_png(os.path.join(OUT, "btn_selliebiaomoshi_dis_nor_hot_pre.png"), 16 * 4, 16, strip(16, list_mark, True))
write_png(os.path.join(OUT, "btn_tupianmoshi_dis_nor_hot_pre.png"), 16 * 4, 16, strip(16, grid_mark))
write_png(os.path.join(OUT, "btn_seltupianmoshi_dis_nor_hot_pre.png"), 16 * 4, 16, strip(16, grid_mark, True))
write_png(os.path.join(OUT, "btn_listaddyuan_dis_nor_hover_press.png"), 18 * 4, 18, strip(18, add_plan))
write_png(os.path.join(OUT, "btn_zidongyouhua_dis_nor_hot_pre.png"), 26 * 4, 26, strip(26, auto_opt))
write_png(os.path.join(OUT, "btn_selzidongyouhua_dis_nor_hot_pre.png"), 26 * 4, 26, strip(26, auto_opt, True))
write_png(os.path.join(OUT, "btn_youhua_dis_nor_hot_pre.png"), 26 * 4, 26, strip(26, optimise))
write_png(os.path.join(OUT, "btn_quxiaoyouhua_dis_nor_hot_pre.png"), 26 * 4, 26, strip(26, cancel_opt))
write_png(os.path.join(OUT, "btn_zhuanma_dis_nor_hot_pre.png"), 20 * 4, 20, strip(20, transcode))
print("pictures written to", OUT)
