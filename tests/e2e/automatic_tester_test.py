"""The automatic tester as an operator drives it. The "Debug" menu shows once
the performance tool (Ctrl+Shift+Alt+T with the pointer in the window's
bottom-left corner) has its debug mode switched on; its "Automated testing"
opens the tester in its dock. The operator ticks a media, a canvas, a
pre-plan and a project operation, chooses a folder of clips made with
ffmpeg and types the interval. On the operator's own project "Start" asks
first, Return takes the question's default "Cancel", and the log says that
the test did not start; with "OK" the tester makes a test project of its
own and runs: the log shows each operation acting (the clips added, the
outputs blacked out and back, the operator's project refused for
deletion), the clips show in the media library, and "autoTest.ini" holds
the folder and the ticked operations. Stopped, the tester takes no more
ticks; the program quits saving, with exit code 0, and the saved test
project, on the desktop beside the operator's, holds the clips and the
pre-plan groups the tester added, while the operator's project is as it was
saved and still on the recent list.

    automatic_tester_test.py <build folder>
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "MyShow"
CLIPS = ("dawn.mp4", "noon.mp4", "dusk.mp4")
# The operations ticked, by their check boxes' texts, in the order the
# tester registers them (which "autoTest.ini" keeps).
TICKED = ("Add media at random", "Black screen on and off", "Add pre-plan group", "Delete project")
# What the log shows of each acting.
ACTING = (
    r"添加媒体\.\.\..*/(%s)$" % "|".join(map(re.escape, CLIPS)),
    # Lifting a blackout is logged only once the outputs were black.
    r": (先)?取消黑屏 \.\.\.$",
    r": 添加预案组\.\.\.$",
    r": 删除工程\.\.\.最近的工程中没有可删除的测试工程，不删除$",
)
INTERVAL_MS = 300
WINDOW = "Automated testing"
# A tick's frame line: "*****<tick>---->i of n*****".
TICK = r"\*---->\d+ of %d\*" % len(TICKED)


class AutomaticTester(ovdesk.DeskTest):
    desk_name = "automatic-tester"

    def setUp(self):
        super().setUp()
        self.folder = os.path.join(self.desk.root, "tester-media")
        os.makedirs(self.folder)
        for clip in CLIPS:
            made = self.desk.make_clip(clip, seconds=3, size="320x180")
            os.rename(made, os.path.join(self.folder, clip))

    # ---- what the operator reads ----

    def log_text(self):
        """The tester's log as its view holds it (a read-only text view is a
        label to the registry)."""
        views = [text for text, r in self.a11y.texts("label", window=WINDOW) if r.h > 300]
        return views[0] if views else ""

    def wait_logged(self, pattern, timeout=30):
        return wait_until(lambda: re.search(pattern, self.log_text(), re.M), timeout,
                          "the tester's log showing %r" % pattern)

    def settings_file(self):
        """Where the tester keeps its choices: the application-data folder."""
        found = [os.path.join(base, "autoTest.ini") for base, _, files in os.walk(self.desk.home)
                 if "autoTest.ini" in files]
        return found[0] if found else None

    # ---- steps ----

    def switch_on_debug_mode(self):
        """The performance tool's debug-mode switch, then the tool closed."""
        desk = self.desk
        desk.move_pointer(20, ovdesk.DISPLAY_HEIGHT - 8)
        time.sleep(0.3)
        desk.key("ctrl+shift+alt+t")
        tool = self.a11y.wait("frame", "Orvane performance tool", timeout=20)
        desk.click(self.a11y.wait("check box", "Debug mode", window="Orvane performance tool"))
        self.a11y.wait("push button", "Debug", timeout=10)
        desk.click([r for _, _, r in self.a11y.find("push button", "Close") if tool.contains(r)][0])
        wait_until(lambda: not self.a11y.find("frame", "Orvane performance tool"), 10, "the performance tool closed")

    def open_tester(self):
        """Debug > Automated testing, the menu's second entry (popup menus
        are not on the accessibility bus: the keys walk them)."""
        self.operator.title_menu_entry("Debug", 2)
        return self.a11y.wait("frame", WINDOW, timeout=20)

    def tick(self, text):
        """Ticks an operation, the groups' column turned to it with the
        wheel as a hand turns it."""
        for _ in range(40):
            # One look at the dock for both: each look walks its widgets.
            shown = self.a11y.find(window=WINDOW)
            boxes = [r for role, name, r in shown if role == "check box" and name == text]
            bars = [r for role, _, r in shown if role == "scroll bar" and r.w <= 12 and r.h > 100]
            self.assertTrue(boxes and bars, "%r in the groups' column, which scrolls" % text)
            box, column = boxes[0], bars[0]
            if box.y + box.h > column.y + column.h:
                self.desk.click((column.x - 60, column.centre[1]), button=5)
            elif box.y < column.y:
                self.desk.click((column.x - 60, column.centre[1]), button=4)
            else:
                self.desk.click(box)
                return
        self.fail("%r did not come into view" % text)

    def choose_folder(self, folder):
        """"Add folder", and the folder typed into the chooser."""
        self.desk.click(self.a11y.wait("push button", "Add folder", window=WINDOW))
        self.a11y.wait("dialog", "Choose a folder", timeout=20)
        time.sleep(0.5)
        self.desk.type(folder)
        self.desk.key("Return")
        wait_until(lambda: not self.a11y.find("dialog", "Choose a folder"), 10, "the chooser closed")

    def set_interval(self, ms):
        self.desk.click(self.a11y.wait("spin button", r"Interval \(ms\)", window=WINDOW))
        self.desk.key("ctrl+a")
        self.desk.type(str(ms))
        self.desk.key("Tab")

    def press_start(self):
        """"Start": the tester asks first."""
        self.desk.click(self.a11y.wait("push button", "Start", window=WINDOW))
        return self.a11y.wait("label", r"(?s)The open project is not a test project\..*", timeout=20)

    def answer(self, button):
        # The box is centred over the window once shown: look again.
        time.sleep(0.8)
        self.desk.click(self.a11y.wait("push button", button))

    def test_an_operator_runs_the_tester_on_a_test_project_of_its_own(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        op.new_project(NAME)
        own = desk.project_path(NAME)
        op.save_project(own)
        with open(own, "rb") as f:
            saved = f.read()

        log("the performance tool's debug mode, then Debug > Automated testing")
        self.switch_on_debug_mode()
        self.open_tester()
        desk.screenshot("tester-idle")

        log("the operations, the media folder, the interval")
        for text in TICKED:
            self.tick(text)
        self.choose_folder(self.folder)
        self.assertEqual([t for t, _ in self.a11y.texts("text", "Please add a folder", window=WINDOW)], [self.folder],
                         "the chosen folder in the folder field")
        self.set_interval(INTERVAL_MS)
        self.wait_logged(r"time changed \.\.\. %dms$" % INTERVAL_MS)

        log("Start on the operator's project: the tester asks; Return takes its default, Cancel")
        self.press_start()
        desk.screenshot("tester-asks")
        wait_until(lambda: self.a11y.focused("push button", "Cancel"), 20, "the question's Cancel taking the keys")
        desk.key("Return")
        self.wait_logged(r"The current project is not a test project; the test has not started$")
        self.assertIsNone(self.settings_file(), "a start not taken keeps no settings")
        self.assertNotRegex(self.log_text(), TICK, "no tick ran")

        log("Start again, OK: a test project of the tester's own, and the run")
        self.press_start()
        self.answer("OK")
        made = self.wait_logged(r"新建工程\.\.\.(.*自动化工程-.*)$").group(1)
        self.wait_logged(r"开始测试\.\.\.%dms$" % INTERVAL_MS)
        for pattern in ACTING:
            self.wait_logged(pattern, timeout=90)
        for clip in CLIPS:
            self.a11y.wait("", r"%s(\.mp4)?" % re.escape(os.path.splitext(clip)[0]), timeout=30)
        desk.screenshot("tester-running")
        self.assertNotIn("skipped", self.log_text(), "every tick ran on the test project")
        with open(self.settings_file(), encoding="utf-8") as f:
            settings = f.read()
        self.assertIn("path=%s\n" % self.folder, settings)
        self.assertIn("check=%s\n" % ", ".join(TICKED), settings)

        log("Stop")
        desk.click(self.a11y.wait("push button", "Stop", window=WINDOW))
        self.wait_logged(r"停止测试\.\.\.$")
        # A few intervals: a tick the stop missed would show by then.
        time.sleep(5 * INTERVAL_MS / 1000)
        self.assertNotRegex(self.log_text().split("停止测试...")[-1], TICK, "no tick after the stop")

        log("quit, saving the test project")
        op.quit_saving()
        desk.wait_program_gone(60)
        self.assertEqual(desk.program.returncode, 0, "the program ended cleanly")
        test_project = next((p for p in (made, made + ".y4") if os.path.isfile(p)), None)
        self.assertTrue(test_project, "the test project saved at %s" % made)
        self.assertEqual(os.path.dirname(test_project), os.path.dirname(own), "the test project on the desktop")
        with open(test_project, encoding="utf-8") as f:
            project = f.read()
        for clip in CLIPS:
            self.assertIn('path="%s"' % os.path.join(self.folder, clip), project, "the tester added %s" % clip)
        self.assertRegex(project, r'<prePlanGroup name="预案组\d+"', "the tester added a pre-plan group")
        with open(own, "rb") as f:
            self.assertEqual(f.read(), saved, "the operator's project is as it was saved")
        with open(os.path.join(desk.home, ".config", "Orvane", "Projects.conf"), encoding="utf-8") as f:
            self.assertIn("path=%s\n" % own, f.read(), "the operator's project is still on the recent list")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
