"""Draws the pictures of the subtitle, weather, timer and clock settings into
textmedia/: the four-state strips (disabled, normal, hovered, pressed) of the
text-colour and background-colour buttons, the unchecked and checked strips of
the style and alignment buttons, and the checker tile behind the subtitle
preview. Run it after a change; the pictures are committed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from pngwrite import hexrgb, write_png  # noqa: E402

W, H = 26, 22
STATES = ["#5a5f6b", "#c8ccd4", "#ffffff", "#2687fe"]


def strip(path, covered, colours, back=None):
    """Four frames side by side; `covered(x, y)` says where the glyph is."""
    def pixel(x, y):
        frame = int(x // W)
        if covered(x - frame * W, y):
            return hexrgb(colours[frame])
        return hexrgb(back[frame]) if back else (0, 0, 0, 0)
    write_png(path, W * 4, H, pixel)


def bars(starts, widths, rows):
    def covered(x, y):
        for (x0, w, y0) in zip(starts, widths, rows):
            if x0 <= x < x0 + w and y0 <= y < y0 + 2:
                return True
        return False
    return covered


def letter_a(x, y):
    # An "A" over the colour bar the button draws itself.
    mid = W / 2
    if 3 <= y <= 15:
        half = (y - 3) * 0.45
        if abs(abs(x - mid) - half) < 1.2:
            return True
        if 10 <= y <= 11 and abs(x - mid) < half:
            return True
    return False


def bold(x, y):
    return 8 <= x < 12 and 4 <= y < 18 or 12 <= x < 17 and (4 <= y < 7 or 9.5 <= y < 12 or 15 <= y < 18) \
        or 16 <= x < 19 and 5 <= y < 17 and not (7 <= y < 8.5 or 12.5 <= y < 14)


def italic(x, y):
    return 4 <= y < 18 and abs((x - 13) + (y - 11) * 0.35) < 1.3 or (y < 5.5 and 10 <= x < 19 and y >= 4)


def underline(x, y):
    return (9 <= x < 11 or 15 <= x < 17) and 4 <= y < 15 or 9 <= x < 17 and 13 <= y < 15 \
        or 7 <= x < 19 and 17 <= y < 18.5


def vertical(offset):
    def covered(x, y):
        return 6 <= x < 20 and offset <= y < offset + 3 or 12 <= x < 14 and 2 <= y < 20
    return covered


ALIGN = {
    "wenzizuoduiqi": bars([5, 5, 5, 5], [16, 10, 16, 10], [5, 9, 13, 17]),
    "wenzijuzhong": bars([5, 8, 5, 8], [16, 10, 16, 10], [5, 9, 13, 17]),
    "wenziyouduiqi": bars([5, 11, 5, 11], [16, 10, 16, 10], [5, 9, 13, 17]),
    "wenzishang": vertical(3),
    "wenzizhong": vertical(9.5),
    "wenzixia": vertical(16),
    "wenzijiacu": bold,
    "wenzixieti": italic,
    "wenzixiahuaxian": underline,
}


def checker(path, size, cell):
    def pixel(x, y):
        dark = (int(x // cell) + int(y // cell)) % 2
        return hexrgb("#505050" if dark else "#6a6a6a")
    write_png(path, size, size, pixel)


if __name__ == "__main__":
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "textmedia")
    os.makedirs(here, exist_ok=True)
    strip(os.path.join(here, "FColor.png"), letter_a, STATES)
    for word, covered in ALIGN.items():
        strip(os.path.join(here, "btn_%s_dis_nor_hot_pre.png" % word), covered, STATES)
        strip(os.path.join(here, "btn_sel%s_dis_nor_hot_pre.png" % word), covered,
              ["#c8ccd4", "#ffffff", "#ffffff", "#ffffff"], ["#2d3a4f", "#2687fe", "#3a95ff", "#1c6fd6"])
    checker(os.path.join(here, "trans_bkimg.png"), 16, 8)
