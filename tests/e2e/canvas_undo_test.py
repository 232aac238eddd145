"""Canvas edits an operator takes back, and the pre-edit copies a save keeps:
a clip placed on the stage and dragged is put back by Ctrl+Z; in pre-edit
mode the Output panel's "Copy output to pre-edit" pressed twice, then Ctrl+S,
leaves one pre-edit program (holding the clip) in the saved project, not one
more for every copy.

    canvas_undo_test.py <build folder>
"""

import os
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "UndoAndCopies"


def programs_by_stage(project_file):
    """The saved "Programs" pack: each stage's programs, by stage, and the
    pre-plans of the temporary library by GUID."""
    root = ElementTree.parse(project_file).getroot()
    stages = {}
    for program in root.find("Programs"):
        stages.setdefault(program.get("stage"), []).append(program)
    plans = {plan.get("guid"): plan for plan in root.find("TmpLib").iter("PrePlan")}
    return stages, plans


class CanvasUndo(ovdesk.DeskTest):
    desk_name = "canvas-undo"

    def setUp(self):
        super().setUp()
        self.clip = self.desk.make_still_clip("still.mp4")

    def test_undo_and_copies(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        frame, canvas = op.new_project_with_clip(NAME, self.clip)
        view = canvas.inset(20)

        log("a drag of the placed clip, then Ctrl+Z")
        placed = wait_until(lambda: desk.grab(view), 5, "the stage")
        # Off the rectangle's centre, where its turning handle sits.
        grip = (frame.x + frame.w // 4, frame.y + frame.h * 3 // 4)
        desk.drag(grip, (grip[0] + 120, grip[1] + 60))
        wait_until(lambda: desk.grab(view).difference(placed) > 5, 10, "the clip moved on the stage")
        desk.key("ctrl+z")
        wait_until(lambda: desk.grab(view).difference(placed) < 1.5, 10, "the clip back where it was placed")

        log("pre-edit mode: copy the output to pre-edit twice")
        desk.click(self.a11y.wait("check box", "Pre-edit mode"))
        copy = self.a11y.wait("push button", "Copy output to pre-edit")
        empty = desk.grab(view)
        desk.click(copy)
        wait_until(lambda: desk.grab(view).difference(empty) > 5, 20, "the pre-edit stage showing the copied clip")
        time.sleep(1.0)
        desk.click(copy)
        time.sleep(2.0)

        project_file = desk.project_path(NAME)
        op.save_project(project_file)
        stages, plans = programs_by_stage(project_file)
        self.assertEqual(len(stages), 2, "one program entry per stage: %s" % sorted(stages))
        real = [guid for guid, programs in stages.items()
                if any(p.get("from") == "Default_Preplan_Real" for p in programs)]
        self.assertEqual(len(real), 1, "the live stage still plays its default program")
        preedit = [p for guid, programs in stages.items() if guid not in real for p in programs]
        self.assertEqual(len(preedit), 1, "one pre-edit program after two copies")
        plan = plans.get(preedit[0].get("from"))
        self.assertIsNotNone(plan, "the pre-edit program's pre-plan is saved")
        self.assertIn("still.mp4", [f.get("name") for f in plan.iter("file")],
                      "the pre-edit program holds the copied clip")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
