"""The pages of the title bar's "Settings" menu, walked with the keyboard as
an operator does: every entry opens its own window, none of them a "not
available in this build" note; in "Central control" a group added to the
common module and saved comes back when the page opens again; the mapping
editors of MIDI and OSC show their command tables and switch to the
pre-plan page; Escape closes each page and leaves the main window alone.
On the system settings' "External control" page the operator switches the
OSC input on at a port of their choice: after OK the program listens there
at once (read back with ss), and still does after an oscsend message.

    settings_pages_test.py <build folder>
"""

import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "SettingsTour"

# The menu's rows from the top, and the window each one opens.
PAGES = [
    (1, "System settings"),
    (2, "Timed tasks"),
    (3, "Device linkage"),
    (4, "Central control"),
    (5, "MIDI Mapping"),
    (6, "DMX Mapping"),
    (7, "OSC Mapping"),
    (8, "Serial Ports"),
    (9, "NDI send"),
    (10, "Spout send"),
]


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def udp_listening(port):
    result = subprocess.run(["ss", "-Hulpn", "sport", "= :%d" % port], capture_output=True, text=True)
    return "orvane" in result.stdout.lower()


class SettingsPages(ovdesk.DeskTest):
    desk_name = "settings-pages"

    def open_page(self, row, title):
        """The "Settings" menu's row (popup menus are not on the
        accessibility bus: the keys walk it), and the page it opens."""
        self.desk.click(self.a11y.wait("push button", "Settings"))
        time.sleep(0.8)
        for _ in range(row):
            self.desk.key("Down")
            time.sleep(0.2)
        self.desk.key("Return")
        return self.a11y.wait("dialog", title, window=title, timeout=20)

    def close_page(self, title):
        self.desk.key("Escape")
        wait_until(lambda: not self.desk.windows("^%s$" % title), 10, "the %r page closed" % title)

    def test_every_settings_entry_opens_its_page(self):
        desk, op = self.desk, self.operator
        desk.start_program()
        op.new_project(NAME)

        for row, title in PAGES:
            log("Settings > %s" % title)
            page = self.open_page(row, title)
            self.assertEqual(self.a11y.find("label", ".*not available in this build.*", window=title), [],
                             "%r opened its page, not a note" % title)
            self.assertEqual(len(desk.windows("^%s$" % title)), 1, "one %r window" % title)
            self.assertGreater(page.w * page.h, 200 * 150, "the %r page has its size" % title)
            self.close_page(title)

        log("Central control: a group added and saved comes back")
        self.open_page(4, "Central control")
        page = "Central control"
        self.a11y.wait("table cell", "Group 1", window=page)
        self.assertEqual(self.a11y.find("table cell", "Group 2", window=page), [])
        desk.click(self.a11y.wait("push button", "^Group$", window=page))
        self.a11y.wait("table cell", "Group 2", window=page, timeout=10)
        desk.click(self.a11y.wait("push button", "Save and close", window=page))
        wait_until(lambda: not desk.windows("^Central control$"), 10, "the page closed on saving")
        self.open_page(4, page)
        self.a11y.wait("table cell", "Group 2", window=page, timeout=10)
        desk.screenshot("central-control")
        self.close_page("Central control")

        for row, title in ((5, "MIDI Mapping"), (7, "OSC Mapping")):
            log("%s: the command table, then the pre-plan page" % title)
            self.open_page(row, title)
            self.a11y.wait("table cell", r"\s*Global play/pause", window=title)
            desk.click(self.a11y.wait("page tab", "Pre-plan call", window=title))
            wait_until(lambda: not self.a11y.find("table cell", r"\s*Global play/pause", window=title), 10,
                       "the general commands give way to the pre-plan page")
            desk.screenshot(title.split()[0].lower() + "-preplans")
            self.close_page(title)

        self.switch_osc_on()

        self.assertTrue(desk.program_alive(), "the program runs on")
        self.a11y.wait("label", "Media library")
        self.passed()

    def switch_osc_on(self):
        desk, op = self.desk, self.operator
        port = free_udp_port()
        log("System settings > External control: OSC on at port %d" % port)
        self.assertFalse(udp_listening(port))
        op.system_settings("External control")
        desk.click(self.a11y.wait("", "^Enable OSC input$", timeout=10))
        spins = [r for role, _, r in self.a11y.find("spin button")]
        label = self.a11y.wait("label", "^UDP port:$")
        beside = [r for r in spins if abs(r.centre[1] - label.centre[1]) <= 10 and r.x > label.x]
        self.assertTrue(beside, "the port's box beside its label: %r" % spins)
        desk.click(beside[0], double=True)
        desk.key("ctrl+a")
        desk.type(str(port))
        desk.screenshot("external-control")
        desk.click(self.a11y.wait("push button", "^OK$"))
        wait_until(lambda: not self.a11y.find("list item", "^External control$"), 10, "the settings closed")
        wait_until(lambda: udp_listening(port), 10, "the program listening for OSC on port %d" % port)
        subprocess.run(["oscsend", "127.0.0.1", str(port), "/orvane/test", "i", "1"], check=True, timeout=10)
        time.sleep(1)
        self.assertTrue(udp_listening(port), "still listening after a message")


if __name__ == "__main__":
    ovdesk.main()
