"""From play to the first frame on an output, against mpv.

Our figure: the operator presses Play on the stage (a real X key press) with
a clip placed; the time until the clip's first frame shows in the output's
window on the second display. The anchor: mpv started on the same clip, in a
window of its own on the same server, until its first frame shows. Both are
seen by the same pixel probe (ov_pixel_probe, reading the X server), so both
include the way to the screen. The clip's first frame is magenta and the rest
green: placing the clip shows its first frame paused on the output, so both
sides wait for the green that follows it (the first frame after the first,
40 ms later in both).

    /usr/bin/python3 bench/firstframe/firstframe_bench.py <build folder> [rounds]
"""

import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import ovdesk  # noqa: E402
from ovdesk import Rect, log, wait_until  # noqa: E402

FIRST_COLOUR = (0, 255, 0)
TOLERANCE = 60


def make_clip(desk):
    """One magenta frame, then twenty seconds of green."""
    path = os.path.join(desk.media, "firstframe.mp4")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y",
                    "-f", "lavfi", "-i", "color=c=0xFF00FF:size=640x360:rate=25:duration=0.04",
                    "-f", "lavfi", "-i", "color=c=0x00FF00:size=640x360:rate=25:duration=20",
                    "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
                    "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", path], check=True)
    return path


class Probe:
    def __init__(self, desk, rect):
        binary = os.path.join(desk.build_dir, "bench", "ov_pixel_probe")
        self.process = subprocess.Popen(
            [binary, str(rect.x), str(rect.y), str(rect.w), str(rect.h), *map(str, FIRST_COLOUR),
             str(TOLERANCE), "15000"], env=desk.env, stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline().split()
        if not ready or ready[0] != "ready":
            raise ovdesk.DeskError("the probe did not start")
        self.first = tuple(int(v) for v in ready[1:4])

    def seen_at(self):
        line = self.process.stdout.readline().split()
        self.process.wait()
        if not line or line[0] != "seen":
            raise ovdesk.DeskError("the first frame never showed")
        return float(line[1])


def probe_region(rect):
    x, y = rect.centre
    return Rect(x - 16, y - 16, 32, 32)


def time_program(build, clip_for):
    desk = ovdesk.Desk(build, "firstframe").start()
    try:
        op = ovdesk.Operator(desk)
        clip = clip_for(desk)
        desk.start_program()
        op.new_project("FirstFrame")
        output = wait_until(op.output_windows, 30, "an output's window")[0]
        op.place_on_stage(op.add_local_media(clip, picture=False))
        play = op.play_button()
        desk.xdotool("mousemove", "--sync", *play.centre)
        time.sleep(1.0)
        probe = Probe(desk, probe_region(output))
        if max(abs(a - b) for a, b in zip(probe.first, FIRST_COLOUR)) <= TOLERANCE:
            raise ovdesk.DeskError("the output showed the clip before play")
        pressed = time.monotonic()
        desk.xdotool("click", 1)
        return probe.seen_at() - pressed
    finally:
        desk.close()


def time_mpv(desk, clip):
    window = Rect(ovdesk.DISPLAY_WIDTH + 100, 100, 640, 360)
    probe = Probe(desk, probe_region(window))
    started = time.monotonic()
    player = subprocess.Popen(["mpv", "--no-config", "--really-quiet", "--no-audio", "--no-border",
                               "--hwdec=no", "--geometry=%dx%d+%d+%d" % (window.w, window.h, window.x, window.y),
                               "--autofit=%dx%d" % (window.w, window.h), "--keep-open=yes", clip],
                              env=desk.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return probe.seen_at() - started
    finally:
        player.terminate()
        player.wait(10)
        time.sleep(0.5)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    ours = [time_program(build, make_clip) for _ in range(rounds)]
    desk = ovdesk.Desk(build, "firstframe-mpv").start()
    try:
        clip = make_clip(desk)
        anchor = [time_mpv(desk, clip) for _ in range(max(rounds, 5))]
    finally:
        desk.close()
    ours_ms, anchor_ms = statistics.median(ours) * 1000, statistics.median(anchor) * 1000
    log("rounds (ms): ours", ["%.0f" % (t * 1000) for t in ours], "mpv", ["%.0f" % (t * 1000) for t in anchor])
    print("first frame on an output: ours %.0f ms (play to picture), mpv %.0f ms (open to picture), "
          "ratio %.2f (goal <= 1.5)" % (ours_ms, anchor_ms, ours_ms / anchor_ms))


if __name__ == "__main__":
    main()
