#!/usr/bin/env python3
"""Draws the pictures of the media library's list and grid into
resources/medialibrary/viewpictures: folder branches and icon, the loading
spinner's twelve frames, the audio-track mark, the pre-plan rows' call and
insert buttons and using-state marks, the grid's add tile, size buttons,
slider and save-KV toggle. Button strips hold four frames: disabled,
normal, hover, pressed. Plain Python: each picture is a function of the pixel."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from pngwrite import hexrgb, write_png  # noqa: E402

OUT = os.path.join(HERE, "viewpictures")
CLEAR = (0, 0, 0, 0)
BACKGROUNDS = ["#2a2c33", "#2f323c", "#3c3d41", "#255085"]
MARKS = ["#5a5b60", "#c0c4cc", "#ffffff", "#ffffff"]


def strip(frame_width, mark, background=True):
    def pixel(x, y):
        frame = min(int(x // frame_width), 3)
        if mark(x - frame * frame_width, y, frame_width):
            return hexrgb(MARKS[frame])
        return hexrgb(BACKGROUNDS[frame]) if background else CLEAR
    return pixel


def triangle(down):
    def pixel(x, y):
        u, v = (x - 8, y - 8) if not down else (y - 8, x - 8)
        return hexrgb("#c0c4cc") if -4 <= u <= 3 and abs(v) <= (3 - u) * 0.6 + 0.5 else CLEAR
    return pixel


def folder(x, y):
    if 2 <= x <= 7 and 3 <= y <= 5:
        return hexrgb("#e0b040")
    return hexrgb("#f0c850") if 2 <= x <= 14 and 5 <= y <= 13 else CLEAR


def spinner(lit):
    def pixel(x, y):
        for k in range(12):
            angle = k * math.pi / 6
            cx, cy = 10 + 7 * math.sin(angle), 10 - 7 * math.cos(angle)
            if math.hypot(x - cx, y - cy) <= 1.8:
                fade = (k - lit) % 12
                level = 255 - fade * 18
                return (level, level, level, 255)
        return CLEAR
    return pixel


def audio_mark(x, y):
    bars = [(3, 9), (6, 5), (9, 7), (12, 3)]
    for bx, top in bars:
        if bx <= x <= bx + 1.5 and top <= y <= 13:
            return hexrgb("#5fb0ff")
    return CLEAR


def play_mark(x, y, w):
    u, v = x - w / 2 + 3, y - 9
    return 0 <= u <= 7 and abs(v) <= (7 - u) * 0.6


def insert_mark(x, y, w):
    u, v = x - w / 2 + 4, y - 9
    return (0 <= u <= 1.5 and abs(v) <= 5) or (3 <= u <= 9 and abs(v) <= (9 - u) * 0.7)


def dot(colour):
    def pixel(x, y):
        return hexrgb(colour) if math.hypot(x - 8, y - 8) <= 5.5 else CLEAR
    return pixel


def plus_mark(x, y, w):
    # In the upper part: the grid writes its text below.
    cx, cy = w / 2, 28
    return (abs(x - cx) <= 10 and abs(y - cy) <= 1.5) or (abs(y - cy) <= 10 and abs(x - cx) <= 1.5)


def circle(radius):
    def mark(x, y, w):
        return math.hypot(x - w / 2, y - 7.5) <= radius
    return mark


def disk_mark(x, y, w):
    return 4 <= x <= w - 4 and 4 <= y <= 16 and not (7 <= x <= w - 7 and 4 <= y <= 8)


def checked_disk(x, y, w):
    return disk_mark(x, y, w) or (abs(x - w / 2) <= 3 and 10 <= y <= 14)


def handle(x, y):
    return hexrgb("#ffffff") if math.hypot(x - 6, y - 6) <= 5 else CLEAR


def groove(x, y):
    return hexrgb("#5a5b60") if 2 <= y <= 4 else CLEAR


os.makedirs(os.path.join(OUT, "loading"), exist_ok=True)
write_png(os.path.join(OUT, "btn_closefile1.png"), 16, 16, triangle(False))
write_png(os.path.join(OUT, "btn_openfile3.png"), 16, 16, triangle(True))
write_png(os.path.join(OUT, "icon_selectfile.png"), 16, 16, folder)
for i in range(12):
    write_png(os.path.join(OUT, "loading", "%d.png" % (i + 1)), 20, 20, spinner(i))
write_png(os.path.join(OUT, "icon_yingui.png"), 16, 16, audio_mark)
write_png(os.path.join(OUT, "btn_diaoyong_dis_nor_hot_pre.png"), 18 * 4, 18, strip(18, play_mark, False))
write_png(os.path.join(OUT, "btn_chabo_dis_nor_hot_pre.png"), 18 * 4, 18, strip(18, insert_mark, False))
for name, colour in [("chaboyubian", "#ff9f1a"), ("yubian", "#3db4ff"), ("chaboshuchu", "#ff4d4d"),
                     ("shuchu", "#44d16a")]:
    write_png(os.path.join(OUT, "icon_list_%s.png" % name), 16, 16, dot(colour))
write_png(os.path.join(OUT, "btn_tianjiawenjianjia_dis_nor_hot_press.png"), 80 * 4, 80, strip(80, plus_mark))
write_png(os.path.join(OUT, "btn_littleyuan_dis_nor_hover_press.png"), 15 * 4, 15, strip(15, circle(3), False))
write_png(os.path.join(OUT, "btn_bigyuan_dis_nor_hover_press.png"), 15 * 4, 15, strip(15, circle(6), False))
write_png(os.path.join(OUT, "icon_huakuai2.png"), 12, 12, handle)
write_png(os.path.join(OUT, "icon_huatiao.png"), 114, 7, groove)
write_png(os.path.join(OUT, "btn_imgsave_dis_nor_hover_press.png"), 20 * 4, 20, strip(20, disk_mark, False))
write_png(os.path.join(OUT, "btn_imgsavesel_dis_nor_hover_press.png"), 20 * 4, 20, strip(20, checked_disk, False))
print("pictures written to", OUT)
