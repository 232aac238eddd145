"""An effect dragged from the media library onto a placed clip: the library's
"Effects" group offers the mirror, which dropped on the clip on the stage
shows its frame in the Properties panel and leaves the picture as it is
until its "H flip" is ticked; then the output's window shows the clip as
ffmpeg's hflip draws it. Saved on quit and opened again from the recent
list, the clip is still mirrored: the effect came back with the project.

    placed_effect_test.py <build folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "MirrorEffect"
# The mirror's name as the English interface shows it on its tile and its
# frame (the effect table stores it as "镜像").
MIRROR = "Mirror"
# Mean difference per channel a faithful picture stays under (the two
# scalers and the clip's 4:2:0 colours differ); the clip's bars make an
# unflipped picture differ many times more.
TOLERANCE = 16.0


class PlacedEffect(ovdesk.DeskTest):
    desk_name = "placed-effect"

    def setUp(self):
        super().setUp()
        self.clip = self.desk.make_still_clip("still.mp4")

    def shows(self, output, expected):
        return self.desk.grab(output).difference(expected) < TOLERANCE

    def test_a_mirror_from_the_library_flips_the_clip_and_comes_back_with_the_project(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        frame, _ = op.new_project_with_clip(NAME, self.clip)
        window = wait_until(op.output_windows, 30, "the output's window")[0]
        output = window.inset(16)
        plain = desk.expected_picture(self.clip, window, "null", inset=16)
        flipped = desk.expected_picture(self.clip, window, "hflip", inset=16)
        wait_until(lambda: self.shows(output, plain), 30, "the output's window showing the clip as it is")

        log("the mirror dragged from the library's effects onto the clip")
        desk.click(op.a11y.wait("list item", "Effects"))
        desk.drag(op.a11y.wait("frame", MIRROR), frame.centre)
        op.a11y.wait("label", MIRROR, timeout=20)
        time.sleep(1.5)
        self.assertTrue(self.shows(output, plain), "an untouched mirror leaves the picture as it is")

        log("its H flip ticked in the Properties panel")
        desk.click(op.in_properties("check box", "H flip"))
        wait_until(lambda: self.shows(output, flipped), 20, "the output's window showing the clip flipped")
        self.assertGreater(desk.grab(output).difference(plain), 4 * TOLERANCE, "told apart from the unflipped clip")

        log("saved on quit and opened again from the recent list")
        op.quit_saving()
        desk.wait_program_gone(30)
        desk.start_program()
        op.open_recent(NAME)
        window = wait_until(op.output_windows, 30, "the output's window back")[0]
        wait_until(lambda: self.shows(window.inset(16), flipped), 30, "the reopened clip still flipped")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
