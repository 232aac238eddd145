"""The first show, as a new user plays it on a machine with two displays:
a project from the first template tile, a clip from the media library's add
tile, dragged onto the stage and played; the clip moves in the output's
window on the second display and in the Output panel; the project is saved
on quit, opened again from the recent list with its placement and output;
the second display is unplugged while the clip plays and plugged back.

    first_show_test.py <build folder>
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
KEEP = bool(os.environ.get("OV_E2E_KEEP"))


class FirstShow(unittest.TestCase):
    def setUp(self):
        self.desk = ovdesk.Desk(BUILD, "first-show").start()
        self.operator = ovdesk.Operator(self.desk)
        self.a11y = self.operator.a11y
        self.clip = self.desk.make_clip("clip.mp4", seconds=60)

    def tearDown(self):
        # A failed step keeps the desk's files and shows what the desk showed.
        failed = getattr(self, "failed", True)
        if failed:
            log("screenshot:", self.desk.screenshot("failure"))
            log("program output:\n" + self.desk.program_output())
        self.desk.close(keep=KEEP or failed)

    def test_first_show(self):
        self.walk_first_show()
        self.failed = False

    def walk_first_show(self):
        desk, op = self.desk, self.operator
        self.assertEqual(len(desk.displays()), 2, "the desk has two displays")
        desk.start_program()

        log("a project from the first template tile")
        op.new_project("FirstShow")
        log("an output window for the second display")
        wait_until(op.output_windows, 20, "an output's window on the second display")

        log("a clip from the add tile, dragged onto the stage")
        tile = op.add_local_media(self.clip)
        op.place_on_stage(tile)

        log("play")
        desk.click(op.play_button())
        output = op.output_windows()[0]
        op.wait_moving(output.inset(10), "the output's window")
        log("the Output panel echoes the output")
        op.wait_moving(op.panel("Output").inset(20), "the Output panel")

        log("the second display unplugged while playing, then plugged back")
        desk.display_off()
        time.sleep(2)
        self.assertTrue(desk.program_alive(), "the program survives its display going")
        desk.display_on()
        wait_until(op.output_windows, 20, "the output's window back on the second display")
        op.wait_moving(op.output_windows()[0].inset(10), "the output's window after the display came back")

        log("quit, saving")
        desk.key("ctrl+w")
        self.a11y.wait("push button", r"Yes", timeout=10)
        # The box is centred over the window once shown: look again.
        time.sleep(1.0)
        desk.click(self.a11y.wait("push button", r"Yes"))
        desk.wait_program_gone(30)

        log("open it again from the recent list")
        desk.start_program()
        recent = self.a11y.wait("", r"FirstShow.*", timeout=60)
        desk.click(recent, double=True)
        canvas = op.stage_canvas()
        wait_until(lambda: desk.grab(canvas.inset(20)).lit_fraction() > 0.02, 30,
                   "the placement back on the stage")
        wait_until(op.output_windows, 20, "the output's window back")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
