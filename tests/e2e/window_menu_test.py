"""The work page's panels from the title bar's "Window" menu: "Prize Draw",
"Time Code" and "Background Music" bring their panels ("Prize draw", "Time
code", "Background music") onto the work page, a ticked panel ("Cues") is hidden by its entry and comes back
with it. The menu is walked with the keys from its last row, which every
state of the page leaves enabled.

    window_menu_test.py <build folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "PanelTour"

# Rows of the Window menu counted from its last ("Manage layouts") upwards.
FROM_BOTTOM = {"Prize Draw": 9, "Time Code": 8, "Background Music": 6, "Cues": 13}


class WindowMenu(ovdesk.DeskTest):
    desk_name = "window-menu"

    def window_entry(self, entry):
        """The Window menu's entry (popup menus are not on the accessibility
        bus: Up from the closed menu starts at its last row)."""
        self.desk.click(self.a11y.wait("push button", "Window"))
        time.sleep(0.8)
        for _ in range(FROM_BOTTOM[entry]):
            self.desk.key("Up")
            time.sleep(0.2)
        self.desk.key("Return")
        time.sleep(1)

    def labels(self, text):
        """How many labels read the text (a panel's title among them)."""
        return len(self.a11y.find("label", text))

    def test_panels_come_and_go_from_the_window_menu(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        op.new_project(NAME)
        self.a11y.wait("label", "Cues")

        log("Window > Prize Draw")
        self.assertEqual(self.labels("Prize draw"), 0)
        self.window_entry("Prize Draw")
        wait_until(lambda: self.labels("Prize draw") == 1, 15, "the prize-draw panel on the work page")
        desk.screenshot("prize-draw")

        log("Window > Time Code")
        # The properties of a selected file have a "Time code" section too.
        before = self.labels("Time code")
        self.window_entry("Time Code")
        wait_until(lambda: self.labels("Time code") == before + 1, 15, "the time-code panel on the work page")

        log("Window > Background Music")
        self.assertEqual(self.labels("Background music"), 0)
        self.window_entry("Background Music")
        wait_until(lambda: self.labels("Background music") == 1, 15, "the background-audio panel on the work page")
        self.assertTrue(self.a11y.find("label", "No file playing"), "the panel's idle state")
        desk.screenshot("background-music")

        log("Window > Cues, twice")
        self.window_entry("Cues")
        wait_until(lambda: self.labels("Cues") == 0, 15, "the cues panel hidden")
        self.window_entry("Cues")
        wait_until(lambda: self.labels("Cues") == 1, 15, "the cues panel back")

        self.assertTrue(desk.program_alive())
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
