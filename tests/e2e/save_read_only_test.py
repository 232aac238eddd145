"""A save on quit into a folder that became read-only while the program ran:
the operator answers "Yes" to saving, the program says the project file
could not be saved and stays open with the project, and the project's folder
holds what it held; once the folder is writable again the same quit saves
and ends the program, and the project opens again from the recent list.

The folder is a bind mount in the program's own mount namespace, made
read-only there (chmod does not stop root).

    save_read_only_test.py <build folder>
"""

import os
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "ReadOnlyShow"


def folder_contents(folder):
    """Every file of the folder with its bytes."""
    contents = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                contents[name] = f.read()
    return contents


class SaveIntoReadOnlyFolder(ovdesk.DeskTest):
    desk_name = "save-read-only"

    def setUp(self):
        super().setUp()
        self.clip = self.desk.make_still_clip("still.mp4")
        self.folder = os.path.join(self.desk.root, "shows")
        os.makedirs(self.folder)

    def test_yes_save_on_quit_into_a_read_only_folder(self):
        desk, op = self.desk, self.operator
        desk.start_program(wrapper=desk.private_mounts_wrapper(self.folder))
        op.new_project(NAME, folder=self.folder)
        project_file = os.path.join(self.folder, NAME + ".y4")
        wait_until(op.output_windows, 20, "an output's window on the second display")
        tile = op.add_local_media(self.clip)
        op.save_project(project_file)
        saved = folder_contents(self.folder)
        log("a change the save must keep: the clip placed")
        op.place_on_stage(tile)

        log("the folder made read-only; quit, saving")
        desk.remount(self.folder, writable=False)
        op.quit_saving()
        told = self.a11y.wait("label", r"(?s)The project file could not be saved!.*", timeout=20)
        self.assertTrue(desk.program_alive(), "the program stays open")
        desk.key("Return")
        wait_until(lambda: not self.a11y.find("label", r"(?s)The project file could not be saved!.*"), 10,
                   "the box closed (it was at %r)" % told)
        time.sleep(2.0)
        self.assertTrue(desk.program_alive(), "the program stays open after the box")
        self.a11y.wait("label", "Media library", timeout=10)
        self.assertEqual(folder_contents(self.folder), saved,
                         "the folder holds the project as it was saved, and nothing beside it")

        log("the folder writable again; quit, saving")
        desk.remount(self.folder, writable=True)
        op.quit_saving()
        desk.wait_program_gone(30)
        root = ElementTree.parse(project_file).getroot()
        programs = [p for plan in root.find("TmpLib") for p in plan.iter("file")]
        self.assertIn("still.mp4", [f.get("name") for f in programs], "the placed clip was saved")
        self.assertEqual(sorted(os.listdir(self.folder)), [NAME + ".y4"], "no temporary file beside the project")

        log("the project opens again from the recent list")
        desk.start_program()
        op.open_recent(NAME)
        canvas = op.stage_canvas()
        wait_until(lambda: desk.grab(canvas.inset(20)).lit_fraction() > 0.02, 30, "the placement back on the stage")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
