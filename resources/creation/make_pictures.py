"""Draws the pictures of the media creation dialogs into pictures/: the
refresh button's four-state strip (disabled, normal, hovered, pressed) and
the searching animation's frames, which make_pictures.sh joins into a GIF."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from pngwrite import hexrgb, write_png  # noqa: E402


def arrow_alpha(x, y, size, start):
    """Coverage of a three-quarter ring with an arrow head, turned by start."""
    cx = cy = size / 2.0
    dx, dy = x - cx, y - cy
    radius = math.hypot(dx, dy)
    outer, inner = size * 0.40, size * 0.26
    angle = (math.degrees(math.atan2(dy, dx)) - start) % 360.0
    ring = inner <= radius <= outer and angle <= 280.0
    # The head: a triangle at the ring's end pointing along it.
    end = math.radians(start + 280.0)
    hx, hy = cx + math.cos(end) * (outer + inner) / 2, cy + math.sin(end) * (outer + inner) / 2
    tx, ty = -math.sin(end), math.cos(end)
    along = (x - hx) * tx + (y - hy) * ty
    across = abs((x - hx) * math.cos(end) + (y - hy) * math.sin(end))
    head = 0 <= along <= size * 0.22 and across <= (size * 0.22 - along) * 0.9
    return ring or head


def strip(path, size, colours):
    def pixel(x, y):
        frame = int(x // size)
        if arrow_alpha(x - frame * size, y, size, -90.0):
            return hexrgb(colours[frame])
        return (0, 0, 0, 0)
    write_png(path, size * len(colours), size, pixel)


def spinner_frames(folder, size, count):
    for i in range(count):
        start = i * 360.0 / count

        def pixel(x, y, start=start):
            return hexrgb("#2687fe") if arrow_alpha(x, y, size, start) else (255, 255, 255, 255)
        write_png(os.path.join(folder, "spinner_%02d.png" % i), size, size, pixel)


if __name__ == "__main__":
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
    strip(os.path.join(here, "btn_shuaxin_dis_nor_hot_pre.png"), 20, ["#5a5f6b", "#c8ccd4", "#ffffff", "#2687fe"])
    spinner_frames(sys.argv[1] if len(sys.argv) > 1 else here, 16, 8)
