"""A network stream added from the title bar's "Media > Add Network Media" and
played on the output: a clip served over HTTP on 127.0.0.1 by Python's own
server is typed into the "Network address" dialog, whose OK adds its tile to
the media library; dragged onto the stage it plays on the output's window. An
address of a kind the program does not play is refused in the dialog, which
stays open with the address as typed.

    network_media_test.py <build folder>
"""

import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "StreamShow"
DIALOG = "Network address"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class NetworkMedia(ovdesk.DeskTest):
    desk_name = "network-media"

    def serve(self, folder):
        """Python's HTTP server on a free port of 127.0.0.1, ended with the test."""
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
        return port

    def open_dialog(self):
        """"Media" in the title bar; its fifth row adds network media (popup
        menus are not on the accessibility bus: the keys walk it)."""
        self.desk.click(self.a11y.wait("push button", "Media"))
        time.sleep(0.8)
        for _ in range(5):
            self.desk.key("Down")
            time.sleep(0.2)
        self.desk.key("Return")
        self.a11y.wait("dialog", DIALOG, window=DIALOG, timeout=20)

    def type_address(self, address):
        field = self.a11y.wait("text", "Network URL:", window=DIALOG)
        self.desk.click(field)
        self.desk.key("ctrl+a", "BackSpace")
        self.desk.type(address)
        self.desk.click(self.a11y.wait("push button", "OK", window=DIALOG))
        time.sleep(1)

    def test_a_served_clip_plays_from_its_address(self):
        desk, op = self.desk, self.operator
        # MPEG-TS plays as it arrives: Python's server answers no byte ranges.
        clip = desk.make_clip("served.ts", seconds=30)
        port = self.serve(os.path.dirname(clip))
        desk.start_program()
        op.new_project(NAME)
        wait_until(op.output_windows, 20, "an output's window on the second display")

        log("an address the program does not play")
        self.open_dialog()
        self.type_address("ftp://127.0.0.1:%d/served.ts" % port)
        self.a11y.wait("dialog", "Format error", window="Format error", timeout=10)
        self.assertTrue(self.a11y.find("label", r"(?s).*ftp://127\.0\.0\.1:%d/served\.ts.*" % port,
                                       window="Format error"), "the box names the refused address")
        desk.screenshot("refused-address")
        desk.click(self.a11y.wait("push button", "OK", window="Format error"))
        wait_until(lambda: not desk.windows("^Format error$"), 10, "the box closed")
        self.assertEqual(self.a11y.find("", r".*served.*"), [], "nothing was added")

        log("the served clip's address")
        self.open_dialog()
        url = "http://127.0.0.1:%d/served.ts" % port
        self.type_address(url)
        wait_until(lambda: not desk.windows("^%s$" % DIALOG), 10, "the dialog closed on OK")
        tile = self.a11y.wait("", r"(%s|served(\.ts)?)" % url.replace(".", r"\."), timeout=30)

        log("placed on the stage, it plays on the output")
        # A stream shows its first picture once it plays: the stage has
        # nothing new to show before.
        desk.drag(tile, op.output_frame_on_stage())
        time.sleep(2)
        desk.click(op.play_button())
        op.wait_moving(op.output_windows()[0].inset(10), "the output's window", timeout=40)
        desk.screenshot("playing")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
