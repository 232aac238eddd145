"""A web page from the title bar's "Media > Add Website", shown on the output:
the program starts the web page runner, whose "Edit website" window opens
on the display in the program's language; the address of a page that
Python's HTTP server serves on 127.0.0.1 (a #336699 background) is typed
into its address line, the page shows in the window, and closing the window
keeps the address. The page's tile dragged onto the stage shows the page's
colour on the output's window.

    web_page_test.py <build folder>
"""

import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "WebShow"
RUNNER = "OvBrowserRunner"
PAGE_COLOUR = (0x33, 0x66, 0x99)
PAGE = "<!doctype html><html><body style='margin:0;background:#336699'><h1>served</h1></body></html>"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebPage(ovdesk.DeskTest):
    desk_name = "web-page"

    def serve_page(self):
        folder = os.path.join(self.desk.root, "site")
        os.makedirs(folder)
        with open(os.path.join(folder, "page.html"), "w") as f:
            f.write(PAGE)
        port = free_port()
        server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", str(port), "--bind", "127.0.0.1",
                                   "--directory", folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(server.wait)
        self.addCleanup(server.kill)

        def answers():
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=1):
                    return True
            except OSError:
                return False
        wait_until(answers, 10, "the HTTP server")
        return "http://127.0.0.1:%d/page.html" % port

    def add_website(self):
        """"Media" in the title bar; "Add Website" is its third row from the
        bottom (popup menus are not on the accessibility bus: Up from the
        closed menu starts at its last row)."""
        self.desk.click(self.a11y.wait("push button", "Media"))
        time.sleep(0.8)
        for _ in range(3):
            self.desk.key("Up")
            time.sleep(0.2)
        self.desk.key("Return")

    def test_a_served_page_is_set_up_in_the_runner_and_shown_on_the_output(self):
        desk, op = self.desk, self.operator
        address = self.serve_page()
        desk.start_program()
        op.new_project(NAME)
        wait_until(op.output_windows, 20, "an output's window on the second display")

        log("Media > Add Website: the runner's window")
        self.add_website()
        window = self.a11y.wait("filler", RUNNER, window=RUNNER, timeout=60)
        self.a11y.wait("label", "Edit website", window=RUNNER)
        hint = self.a11y.wait("label", "Press Enter to finish", window=RUNNER)

        log("the served page's address")
        # The address line runs left of its hint. The desk has no window
        # manager to give the other program's window the keyboard on a
        # click, so the click is followed by the focus a manager would give.
        desk.click((hint.x - 200, hint.y + hint.h // 2))
        desk.xdotool("search", "--onlyvisible", "--name", "^%s$" % RUNNER, "windowfocus", "--sync")
        desk.click((hint.x - 200, hint.y + hint.h // 2))
        desk.key("ctrl+a", "BackSpace")
        desk.type(address)
        desk.key("Return")
        page = ovdesk.Rect(window.x + 20, window.y + 150, window.w - 60, window.h - 180)
        wait_until(lambda: desk.grab(page).box_of(PAGE_COLOUR, tolerance=6), 30, "the page in the runner's window")
        desk.screenshot("setting-window")

        log("closing the window keeps the address")
        desk.click((window.x + window.w - 30, window.y + 19))
        # Put away, the window is parked off the screens, where it draws on.
        wait_until(lambda: all(r.x + r.w <= 0 or r.y + r.h <= 0 for _, r in desk.windows("^%s$" % RUNNER)), 15,
                   "the runner's window put away")
        tile = self.a11y.wait("frame", r"127\.0\.0\.1.*", timeout=30)

        log("placed on the stage, the page shows on the output")
        desk.drag(tile, op.output_frame_on_stage())
        output = op.output_windows()[0]
        wait_until(lambda: desk.grab(output.inset(10)).box_of(PAGE_COLOUR, tolerance=6), 40,
                   "the page's colour on the output's window")
        desk.screenshot("page-on-output")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
