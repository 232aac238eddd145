"""Automatic backup switched on from the command line, as the README says
until the settings page that switches it is built: a value that is no
interval is told in the status bar and changes nothing; "--auto-backup=1"
makes the open project's crash copy within the minute, and the choice holds
for the next start without the option.

    auto_backup_test.py <build folder>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "BackedUpShow"


def crash_copies(root):
    """The files of every backup folder under root."""
    found = []
    for folder, _, files in os.walk(root):
        if os.path.basename(folder) == "backup":
            found += [os.path.join(folder, name) for name in files if not name.startswith(".")]
    return found


class AutoBackupFromTheCommandLine(ovdesk.DeskTest):
    desk_name = "auto-backup"

    def test_the_option_switches_backup_on_and_a_bad_value_is_told(self):
        desk, op = self.desk, self.operator
        log("a value that is no interval")
        desk.start_program("--auto-backup=often")
        self.a11y.wait("label", r".*--auto-backup=often.*automatic backup interval.*", timeout=60)
        desk.stop_program()

        log("backup every minute, chosen once")
        desk.start_program("--auto-backup=1")
        folder = os.path.join(desk.root, "shows")
        os.makedirs(folder)
        op.new_project(NAME, folder=folder)
        wait_until(lambda: crash_copies(desk.root), 90, "the open project's crash copy")
        op.quit_saving()
        desk.wait_program_gone(30)
        self.assertEqual(crash_copies(desk.root), [], "a project closed as it should leaves no crash copy")

        log("the next start without the option backs up too")
        desk.start_program()
        op.open_recent(NAME)
        self.a11y.wait("label", "Media library", timeout=30)
        wait_until(lambda: crash_copies(desk.root), 90, "the crash copy of the reopened project")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
