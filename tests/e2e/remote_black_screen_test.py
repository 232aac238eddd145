"""The black screen, as an operator and a remote pad switch it: with a clip
playing, the window's black-screen button turns the output's window on the
second display black and back; the operator adds a remote-control user on
the settings' "Users" page and makes the station the master; a
python3-websockets pad signed in as that user
turns the same window black and back, and the program tells the pad the
state it shows.

    remote_black_screen_test.py <build folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "RemoteBlack"
PORT = "1702"
USER, PASSWORD = "pad", "pad-s3cret"
PAD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "remote_pad.py")


class RemoteBlackScreen(ovdesk.DeskTest):
    desk_name = "remote-black"

    def output_black(self, output):
        return self.desk.grab(output).lit_fraction() < 0.01

    def add_remote_user(self):
        """Settings > System settings > Users > Add user, as an administrator."""
        desk = self.desk
        self.operator.system_settings("Users")
        desk.click(self.a11y.wait("push button", "^Add user$", timeout=10))
        self.a11y.wait("label", "^User name:$", timeout=10)
        time.sleep(0.5)
        desk.type(USER)
        desk.key("Tab")
        desk.type(PASSWORD)
        desk.click(self.a11y.wait("", "^Administrator$"))
        desk.click(self.a11y.wait("push button", "^OK$", window="New user"))
        self.a11y.wait("table cell", r"\s*%s" % USER, timeout=10)
        desk.click(self.a11y.wait("push button", "^OK$"))
        wait_until(lambda: not self.a11y.find("list item", "^Users$"), 10, "the settings closed")

    def become_master(self):
        """A master station takes remote control; its settings open, and
        Escape closes them."""
        self.operator.operating_mode(0, "Master settings")
        self.desk.key("Escape")
        wait_until(lambda: not self.desk.windows("^Master settings$"), 10, "the master settings closed")

    def pad(self, *step):
        done = self.desk.in_program_network("/usr/bin/python3", PAD, PORT, USER, PASSWORD, *step)
        log("pad %s: %s" % (" ".join(step), done.stdout.strip().replace("\n", "; ")))
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        return {line.split()[1]: line.split(None, 2)[2] for line in done.stdout.splitlines()
                if line.startswith("RESULT ") and len(line.split()) >= 3}

    def test_black_screen_from_the_window_and_a_pad(self):
        desk, op = self.desk, self.operator
        clip = desk.make_clip("clip.mp4", seconds=120)
        desk.start_program(wrapper=desk.private_network_wrapper())
        op.new_project_with_clip(NAME, clip)
        desk.click(op.play_button())
        output = op.output_windows()[0].inset(10)
        op.wait_moving(output, "the output's window")

        log("the window's black-screen button, on and off")
        black = self.a11y.wait("", r"Black screen\[Ctrl\+B\]")
        desk.click(black)
        wait_until(lambda: self.output_black(output), 15, "the output's window black")
        desk.screenshot("black-from-window")
        desk.click(black)
        op.wait_moving(output, "the output's window after the black screen")

        log("a remote-control user, then the pad")
        self.add_remote_user()
        self.become_master()
        on = self.pad("black", "on")
        self.assertEqual(on.get("signin"), "1", "the pad signs in as the new user")
        self.assertEqual(on.get("state"), "True", "the program says the screen is black")
        wait_until(lambda: self.output_black(output), 15, "the output's window black from the pad")
        desk.screenshot("black-from-pad")
        off = self.pad("black", "off")
        self.assertEqual(off.get("state"), "False")
        op.wait_moving(output, "the output's window after the pad's black screen")
        self.assertTrue(desk.program_alive())
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
