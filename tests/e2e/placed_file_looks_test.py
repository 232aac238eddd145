"""A placed clip keeps its look through a save and a reopening: set in the
Properties panel to 50 % opacity, mirrored left to right, a quarter clipped
off its left side and locked, saved on quit and opened again from the recent
list, it shows on the output's window as ffmpeg draws the same frame
(cropped, stretched, flipped, blended at half strength on black), and a drag
of it on the stage is refused: it stays where it is.

    placed_file_looks_test.py <build folder>
"""

import os
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "KeptLooks"
# The clip's frame as the Properties panel is told to show it.
CLIP_LEFT_PERCENT = 25
LOOK = "crop=iw*3/4:ih:iw/4:0,hflip"
UNMIRRORED = "crop=iw*3/4:ih:iw/4:0"
# Mean difference per channel a faithful picture stays under: scaling and
# the clip's 4:2:0 colours differ between the two drawers.
TOLERANCE = 8.0


class PlacedFileLooks(ovdesk.DeskTest):
    desk_name = "file-looks"

    def setUp(self):
        super().setUp()
        self.clip = self.desk.make_still_clip("still.mp4")

    def set_look(self, clip_on_stage):
        op, desk = self.operator, self.desk
        op.type_into(op.field_right_of("Opacity:"), "50")
        op.unfold("Mirror")
        desk.click(op.in_properties("check box", "Horizontal"))
        op.unfold("Clip")
        op.type_into(op.field_right_of("Left:", role="spin button"), str(CLIP_LEFT_PERCENT))
        # The canvas menu's "Lock", third from its end (menus are not on the
        # accessibility bus): the panel's own lock sits a page away.
        desk.click(clip_on_stage, button=3)
        desk.key("Up", "Up", "Up", "Return")
        time.sleep(1.0)

    def saved_record(self):
        root = ElementTree.parse(self.desk.project_path(NAME)).getroot()
        files = [f for f in root.find("TmpLib").iter("file") if f.get("name") == "still.mp4"]
        self.assertEqual(len(files), 1, "the placed clip is saved once")
        return files[0].attrib

    def test_a_reopened_clip_shows_its_look_and_stays_locked(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        frame, _ = op.new_project_with_clip(NAME, self.clip)

        log("opacity, mirror, clip and lock in the Properties panel")
        self.set_look((frame.x + frame.w // 4, frame.y + frame.h * 3 // 4))
        op.quit_saving()
        desk.wait_program_gone(30)
        record = self.saved_record()
        self.assertAlmostEqual(float(record["fAlpha"]), 0.5, places=2)
        self.assertEqual((record["hMirror"], record["vMirror"], record["locked"]), ("true", "false", "true"))
        self.assertAlmostEqual(float(record["clipLeft"]), 640 * CLIP_LEFT_PERCENT / 100, delta=1)

        log("opened again from the recent list")
        desk.start_program()
        op.open_recent(NAME)
        window = wait_until(op.output_windows, 30, "the output's window back")[0]
        # The clip fills the output; its edges are left out, where the two
        # scalers differ most.
        output = window.inset(16)
        expected = desk.expected_picture(self.clip, window, LOOK, opacity=0.5, inset=16)
        unmirrored = desk.expected_picture(self.clip, window, UNMIRRORED, opacity=0.5, inset=16)
        wait_until(lambda: desk.grab(output).difference(expected) < TOLERANCE, 30,
                   "the output's window showing the clip mirrored, clipped and at half opacity")
        shown = desk.grab(output)
        self.assertGreater(shown.difference(unmirrored), 2 * TOLERANCE, "the look is told apart from an unmirrored one")

        log("a drag of the locked clip is refused")
        canvas = op.stage_canvas()
        view = canvas.inset(20)
        before = desk.grab(view)
        grip = (view.x + view.w // 8, view.y + view.h // 8)
        desk.drag(grip, (grip[0] + 150, grip[1] + 80))
        time.sleep(1.5)
        self.assertLess(desk.grab(view).difference(before), 1.5, "the clip stays where it is on the stage")
        self.assertLess(desk.grab(output).difference(expected), TOLERANCE, "and on the output's window")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
