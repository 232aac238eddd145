"""A station made master from the title bar's menu, and the multi-station
status panel it then offers: "Multi-station > Operating Mode > Master Mode"
opens the master settings, whose OK makes the switch, and the same menu's last
entry, "Multi-Station Status Panel", shows the "Status panel" window whose
first tree lists this machine with its state (no daemon runs beside it
here); a second pick brings the same
window back instead of a second one.

    status_panel_test.py <build folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "StatusShow"


class StatusPanel(ovdesk.DeskTest):
    desk_name = "status-panel"

    def multi_station_menu(self, *keys):
        """The title bar's "Multi-station" menu, walked with the keys (popup
        menus are not on the accessibility bus)."""
        self.desk.click(self.a11y.wait("push button", "Multi-station"))
        time.sleep(0.8)
        for key in keys:
            self.desk.key(key)
            time.sleep(0.4)

    def test_a_master_opens_the_status_panel_with_this_machine(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        op.new_project(NAME)

        log("Multi-station > Operating Mode > Master Mode")
        # The first entry is the mode's submenu; its first entry the master.
        self.multi_station_menu("Down", "Right", "Return")
        self.a11y.wait("", "Master settings", timeout=20)
        # The switch is made once its settings are taken.
        time.sleep(0.5)
        desk.click(self.a11y.wait("push button", "OK"))
        wait_until(lambda: not self.a11y.find("", "Master settings"), 10, "the master settings closed")

        log("Multi-station > Multi-Station Status Panel (the last entry)")
        self.multi_station_menu("Up", "Return")
        local = self.a11y.wait("", "This machine", timeout=20)
        panels = [r for _, r in desk.windows("Status panel")]
        self.assertEqual(len(panels), 1, "one status panel window: %r" % panels)
        self.assertTrue(panels[0].contains(local), "this machine's row lies in the panel")
        # No daemon runs beside the program here, and the row says so.
        wait_until(lambda: self.a11y.find("", "Local daemon not seen"), 10, "this machine's state")

        log("the entry again: the same window, not a second one")
        self.multi_station_menu("Up", "Return")
        time.sleep(1.5)
        self.assertEqual(len(desk.windows("Status panel")), 1, "still one status panel window")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
