"""A packed project travels: the operator makes a play list of a clip and
places it, packs the project
from the File menu's "Pack Project" into a folder of its own, quits, moves
that folder elsewhere and takes the original clip away; the moved project
opens through the start page's "Open project" and its play list plays its
own copy of the clip on the output.

    pack_project_test.py <build folder>
"""

import os
import re
import shutil
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import DeskError, log, wait_until  # noqa: E402

NAME = "PackShow"
PACKED = "Packed"

# Rows of the File menu counted from its last ("Exit") upwards.
PACK_FROM_BOTTOM = 3
DIALOG = "Pack project"


class PackProject(ovdesk.DeskTest):
    desk_name = "pack-project"

    def setUp(self):
        super().setUp()
        self.clip = self.desk.make_clip("clip.mp4", seconds=60)
        self.packs = os.path.join(self.desk.root, "packs")
        os.makedirs(self.packs)

    def dialog_field(self, label_text):
        """The line edit right of a label of the pack dialog."""
        label = self.a11y.wait("label", label_text, window=DIALOG)
        fields = [r for role, _, r in self.a11y.find("text", window=DIALOG)
                  if abs(r.centre[1] - label.centre[1]) <= 10 and r.x > label.x]
        if not fields:
            raise DeskError("no field beside %r" % label_text)
        return min(fields, key=lambda r: r.x)

    def replace_text(self, field, text):
        self.desk.click((field.x + min(10, field.w // 2), field.centre[1]))
        self.desk.key("ctrl+a")
        self.desk.type(text)
        time.sleep(0.3)

    def pack(self):
        desk = self.desk
        self.operator.title_menu_entry("File", PACK_FROM_BOTTOM, key="Up")
        self.replace_text(self.dialog_field(r"Name:?"), PACKED)
        self.replace_text(self.dialog_field(r"Save to:?"), self.packs)
        desk.click(self.a11y.wait("push button", r"OK|Ok", window=DIALOG, timeout=10))
        self.a11y.wait("label", r"(?s)Packed!.*", timeout=60)
        time.sleep(0.5)
        desk.key("Return")
        wait_until(lambda: not self.a11y.find("label", r"(?s)Packed!.*"), 10, "the pack's notice closed")

    def make_play_list(self):
        """A play list of the clip through the Play list group's add tile;
        returns the play list's tile."""
        desk = self.desk
        desk.click(self.a11y.wait("", r"Play list", timeout=20))
        desk.click(self.a11y.wait("push button", "Click to add a play list", timeout=20))
        dialog = "Add play list"
        self.a11y.wait("dialog", dialog, timeout=20)
        time.sleep(0.5)
        clip = os.path.basename(self.clip)
        desk.click(self.a11y.wait("", re.escape(clip), window=dialog), double=True)
        wait_until(lambda: self.a11y.find("", r".+" + re.escape(clip), window=dialog), 10,
                   "the clip in the play list")
        desk.click(self.a11y.wait("push button", r"OK|Ok", window=dialog))
        wait_until(lambda: not self.a11y.find("dialog", dialog), 10, "the play-list dialog closed")
        return self.a11y.wait("", r"Play list ?1", timeout=20)

    def packed_project_file(self, folder):
        files = [f for f in os.listdir(folder) if f.endswith(".y4")]
        if len(files) != 1:
            raise DeskError("the packed folder holds %r" % sorted(os.listdir(folder)))
        return os.path.join(folder, files[0])

    def test_a_packed_project_moved_elsewhere_plays_its_play_list_from_its_own_copies(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        op.new_project(NAME)
        wait_until(op.output_windows, 20, "an output's window on the second display")
        op.add_local_media(self.clip)
        log("a play list of the clip, placed on the stage")
        op.place_on_stage(self.make_play_list())

        log("File > Pack Project into a folder of its own")
        self.pack()
        packed = os.path.join(self.packs, PACKED)
        project_file = self.packed_project_file(packed)
        copies = os.listdir(os.path.join(packed, "media"))
        self.assertEqual(len(copies), 1, "one copy of the clip: %r" % copies)
        root = ElementTree.parse(project_file).getroot()
        paths = sorted({f.get("path") for f in root.iter("file") if f.get("path")}
                       | {f.get("path") for p in root.iter("playlist") for f in p.iter("file") if f.get("path")})
        log("paths in the packed project:", paths)
        self.assertTrue(paths, "the packed project names its media")
        for path in paths:
            self.assertTrue(re.match(r"^media[/\\]", path), "a path below the packed folder: %r" % path)

        log("quit; the packed folder moved, the original clip taken away")
        op.quit_saving()
        desk.wait_program_gone(30)
        moved_parent = os.path.join(desk.root, "elsewhere")
        os.makedirs(moved_parent)
        moved = os.path.join(moved_parent, "Moved show")
        shutil.move(packed, moved)
        os.rename(self.clip, self.clip + ".gone")
        moved_file = self.packed_project_file(moved)

        log("the start page's \"Open project\" on the moved project")
        desk.start_program()
        desk.click(self.a11y.wait("push button", "Open project", timeout=60))
        self.a11y.wait("dialog", r"Open.*", timeout=20)
        time.sleep(0.5)
        desk.type(moved_file)
        desk.key("Return")
        self.a11y.wait("label", "Media library", timeout=60)
        wait_until(op.output_windows, 20, "the output's window")
        canvas = op.stage_canvas()
        wait_until(lambda: desk.grab(canvas.inset(20)).lit_fraction() > 0.02, 30, "the placement back on the stage")

        log("play: the play list plays the packed copy on the output")
        desk.click(op.play_button())
        op.wait_moving(op.output_windows()[0].inset(10), "the output's window")
        self.assertFalse(desk.log_lines(r"clip\.mp4\.gone"), "nothing looked for the taken-away clip")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
