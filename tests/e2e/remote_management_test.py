"""Two machines of one show, each a desk of its own on a network of two
namespaces joined by a virtual cable, whose programs run as an unprivileged
user, so that each window starts its machine's daemon beside it (a daemon
refuses root, and takes only a program of its own user). Each operator names
the station and types the station network's secret (and B its access
password) and starts the program again; B becomes a slave and A its master.
On A the operator opens the multi-station status panel, where B's row reads
"Wrong password", and from B's row:

- enters B's access password, which B accepts: A's relation to B is built
  and the row turns normal, with the load B's daemon reports;
- "Settings": B's own settings open on A (its device name shows), the
  operator types an output slogan and takes them with OK, and B's settings
  file holds the slogan;
- "View logs": the log browser lists B's log folder, and its fetch button
  brings a file of it to A, where A's daemon opens it in the text editor:
  the copy has the file's md5sum;
- "Restart the program": B's daemon ends B's program and starts it again,
  a process of a new pid whose window comes up;

and when B's daemon ends, B's row says that no daemon is seen there.

    remote_management_test.py <build folder>
"""

import glob
import hashlib
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
import ovstation  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
SECRET = "show-lan-key"
ACCESS_PASSWORD = "stage door 7"
NAMES = ("stage-a", "stage-b")
SLOGAN = "East stage, doors at eight"
# The row menu of a linked slave whose daemon answers, counted from its top:
# settings, logs, upgrade, reboot, shut-down, program restart, VNC, password.
MENU_ROWS = {"Settings": 1, "View logs": 2, "Restart the program": 6, "Enter access password": 8}
FETCHED = "e2e-fetch.log"
# The fill of the log browser's fetch button.
FETCH_BUTTON_FILL = (78, 78, 80)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def md5(path):
    return hashlib.md5(read(path)).hexdigest()


class Machine(ovstation.Station):
    """A station whose programs run as the desk's user; its text editor (the
    xdg-open its daemon runs) notes what it was asked to open."""

    def __init__(self, lan, index, user):
        super().__init__(lan, index, BUILD, user=user)
        tools = os.path.join(self.desk.root, "tools")
        os.makedirs(tools)
        self.opened = os.path.join(self.desk.root, "opened.txt")
        with open(os.path.join(tools, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\necho "$1" >> "%s"\n' % self.opened)
        os.chmod(os.path.join(tools, "xdg-open"), 0o755)
        self.desk.hand_over(tools)
        self.desk.env["PATH"] = tools + ":" + self.desk.env.get("PATH", "/usr/bin:/bin")
        # The daemon receives files into the temporary folder: the desk's own.
        self.desk.env["TMPDIR"] = os.path.join(self.desk.root, "tmp")
        os.makedirs(self.desk.env["TMPDIR"])
        self.desk.hand_over(self.desk.env["TMPDIR"])

    def programs(self):
        """The pids of the main programs running on this machine."""
        binary = os.path.realpath(os.path.join(BUILD, "bin", "Orvane"))
        found = []
        for pid in self.lan.pids(self.index):
            try:
                if os.path.realpath("/proc/%d/exe" % pid) == binary:
                    found.append(pid)
            except OSError:
                continue
        return found

    def daemons(self):
        binary = os.path.realpath(os.path.join(BUILD, "bin", "OvDaemon"))
        return [pid for pid in self.lan.pids(self.index)
                if os.path.exists("/proc/%d" % pid) and os.path.realpath("/proc/%d/exe" % pid) == binary]

    def settings_file(self):
        files = glob.glob(os.path.join(self.desk.home, ".config", "*", "OvConfig.dat"))
        self.assertEqual(len(files), 1, "one settings file: %r" % files)
        return files[0]

    def log_folder(self):
        return os.path.join(self.desk.home, ".local/share/Orvane/Log")

    def start_afresh(self):
        """Ends the program and the daemon it started, and starts the program
        again: its new daemon reads the settings as they are now."""
        self.desk.stop_program()
        self.lan.end_processes(self.index)
        self.start()
        wait_until(self.daemons, 30, "the daemon started beside the program")


class RemoteManagement(ovdesk.DeskTest):
    def setUp(self):
        self.failed = True
        self.lan = ovdesk.StationLan().__enter__()
        self.machines = []
        user = ovdesk.DeskUser()
        self.machines = [Machine(self.lan, 0, user), Machine(self.lan, 1, user)]

    def tearDown(self):
        keep = bool(os.environ.get("OV_E2E_KEEP")) or self.failed
        for machine in self.machines:
            if self.failed:
                log("screenshot:", machine.desk.screenshot("failure"))
                log("program output:\n" + machine.desk.program_output())
            machine.desk.close(keep=keep)
        self.lan.close()

    # ---- the panel on A ----

    def open_status_panel(self, a):
        """Multi-station > Multi-station status panel (its last entry)."""
        a.operator.title_menu_entry("Multi-station", 1, key="Up")
        a.a11y.wait("", "This machine", window="Status panel", timeout=20)
        a.desk.screenshot("status-panel")

    def row_of_b(self, a):
        """B's row in A's panel: the cell with B's address."""
        return a.a11y.wait("table cell", re.escape(self.lan.addresses[1]), window="Status panel", timeout=60)

    def row_menu(self, a, entry):
        """Opens B's row menu with its operation button and takes the entry
        (popup menus are not on the accessibility bus: the keys walk it)."""
        row = self.row_of_b(a)
        # The button fills the middle of the row's last cell (a cell's
        # widget is not on the accessibility bus).
        cells = [r for _, _, r in a.a11y.find("table cell", "", window="Status panel")
                 if abs(r.centre[1] - row.centre[1]) <= 4 and r.x > row.x]
        self.assertTrue(cells, "an operation cell on B's row")
        a.desk.click(max(cells, key=lambda r: r.x))
        time.sleep(0.8)
        for _ in range(MENU_ROWS[entry]):
            a.desk.key("Down")
            time.sleep(0.2)
        a.desk.screenshot("menu-" + entry.replace(" ", "-").lower())
        a.desk.key("Return")

    # ---- the walk ----

    def test_the_status_panel_manages_the_other_machine(self):
        a, b = self.machines
        for machine, name in zip(self.machines, NAMES):
            log("%s: the name and the secret, then a new start with a new daemon" % name)
            machine.start()
            machine.name_and_secret(name, SECRET, ACCESS_PASSWORD if machine is b else None)
            machine.start_afresh()

        log("stage-b: Slave Mode; stage-a: Master Mode with stage-b as its slave")
        b.operator.operating_mode(3, "Slave settings")
        b.desk.key("Escape")
        self.make_master_of_b(a)

        log("stage-a: the status panel, and stage-b's row")
        self.open_status_panel(a)
        # B's access password keeps A's relation to it, and the operations
        # that need it, away until A has it.
        wait_until(lambda: [n for _, n, r in a.a11y.find("table cell", "Wrong password", window="Status panel")
                            if abs(r.y - self.row_of_b(a).y) < 4], 60, "stage-b's row asking for its password")

        self.enter_access_password(a)
        self.set_slogan_of_b_from_a(a, b)
        self.fetch_a_log_of_b(a, b)
        self.restart_b_from_a(a, b)
        self.stop_daemon_of_b(a, b)
        self.passed()

    def make_master_of_b(self, a):
        a.master_with_slaves_list(NAMES[1])
        a.tick_slave_and_connect(self.lan.addresses[1])

    def enter_access_password(self, a):
        """B's row menu offers only this entry while A has no password for B
        (its last entry always); the dialog's "Test" asks B."""
        log("stage-a: Enter access password, for stage-b")
        self.row_menu(a, "Enter access password")
        window = "Enter access password"
        a.desk.click(a.a11y.wait("password text", "", window=window, timeout=10))
        a.desk.type(ACCESS_PASSWORD)
        a.desk.click(a.a11y.wait("push button", "^Test$", window=window))
        a.a11y.wait("label", "Correct password!", window=window, timeout=20)
        a.desk.click(a.a11y.wait("push button", "^OK$", window=window))
        wait_until(lambda: not a.desk.windows("^%s$" % window), 10, "the password dialog closed")
        log("stage-a builds its relation to stage-b with it: the row turns normal")
        status = lambda: [n for _, n, r in a.a11y.find("table cell", r"Normal \(CPU:.*", window="Status panel")
                          if abs(r.y - self.row_of_b(a).y) < 4]
        wait_until(status, 60, "stage-b's row normal, with the load its daemon reports")

    def set_slogan_of_b_from_a(self, a, b):
        log("stage-a: Settings, on stage-b's row: stage-b's own settings")
        self.row_menu(a, "Settings")
        window = "System settings"
        a.desk.click(a.a11y.wait("list item", "^Program$", window=window, timeout=30))
        wait_until(lambda: [r for text, r in a.a11y.field_texts(window) if text == NAMES[1]], 10,
                   "stage-b's device name in the settings shown on stage-a")
        a.desk.click(a.a11y.wait("list item", "^General$", window=window))
        label = a.a11y.wait("label", "^Output slogan$", window=window)
        field = [r for role, _, r in a.a11y.find("text", "", window=window)
                 if abs(r.centre[1] - label.centre[1]) <= 6 and r.x > label.x][0]
        a.desk.click(field)
        a.desk.key("ctrl+a")
        a.desk.type(SLOGAN)
        a.desk.screenshot("remote-settings")
        settings = b.settings_file()
        a.desk.click(a.a11y.wait("push button", "^OK$", window=window))
        wait_until(lambda: not a.desk.windows("^%s$" % window), 20, "the settings closed")
        slogan = SLOGAN.encode("utf-16-be")
        wait_until(lambda: slogan in read(settings), 30, "stage-b's settings file holding the slogan typed on stage-a")
        self.assertNotIn(slogan, read(a.settings_file()), "stage-a's own settings keep theirs")
        self.assertNotIn(a.desk.root.encode("utf-16-be"), read(settings), "none of stage-a's folders went to stage-b")

    def fetch_a_log_of_b(self, a, b):
        log("stage-a: View logs, on stage-b's row: stage-b's log folder")
        kept = os.path.join(b.log_folder(), FETCHED)
        with open(kept, "w") as f:
            f.write("".join("line %d of a log kept on stage-b\n" % i for i in range(5000)))
        b.desk.hand_over(kept)
        listed = sorted(n for n in os.listdir(b.log_folder()) if n.endswith((".log", ".txt")))
        self.row_menu(a, "View logs")
        window = "Log browser"
        a.a11y.wait("table cell", re.escape(FETCHED), window=window, timeout=30)
        shown = [n for _, n, r in a.a11y.find("table cell", r".+\.(log|txt)", window=window)]
        # Files the program writes after the listing are not in it.
        self.assertTrue(set(listed) <= set(shown), "stage-b's log files listed: %r of %r" % (shown, listed))
        a.desk.screenshot("log-browser")
        log("stage-a fetches %s; its daemon opens the copy in the text editor" % FETCHED)
        row = a.a11y.wait("table cell", re.escape(FETCHED), window=window)
        # The type cell holds no text of its own.
        kinds = [r for _, n, r in a.a11y.find("table cell", "", window=window)
                 if not n and abs(r.centre[1] - row.centre[1]) <= 4 and r.x > row.x]
        self.assertEqual(len(kinds), 1, "the type cell of %s's row" % FETCHED)
        # The fetch button stands in the type cell beside its text (a cell's
        # widget is not on the accessibility bus): found by its fill.
        button = wait_until(lambda: a.desk.grab(kinds[0]).box_of(FETCH_BUTTON_FILL, tolerance=3), 10,
                            "the fetch button in the type cell")
        a.desk.click(button)
        opened = wait_until(lambda: os.path.exists(a.opened) and read(a.opened).decode().split(), 60,
                            "the fetched log opened on stage-a")[0]
        self.assertEqual(os.path.basename(opened), FETCHED, "the file the editor opened")
        self.assertTrue(opened.startswith(a.desk.root), "the copy lies in stage-a's own folders: %s" % opened)
        self.assertEqual(md5(opened), md5(kept), "md5sum of the copy and of stage-b's file")
        a.desk.click(a.a11y.wait("push button", "^Close$", window=window))
        wait_until(lambda: not a.desk.windows("^%s$" % window), 10, "the log browser closed")

    def restart_b_from_a(self, a, b):
        log("stage-a: Restart the program, on stage-b's row")
        before = b.programs()
        self.assertEqual(len(before), 1, "one program on stage-b: %r" % before)
        self.row_menu(a, "Restart the program")
        window = "Restart the program"
        a.a11y.wait("combo box", "^Slave$", window=window, timeout=10)
        a.desk.click(a.a11y.wait("push button", "^OK$", window=window))
        after = wait_until(lambda: [p for p in b.programs() if p not in before], 60,
                           "stage-b's program started again")
        log("stage-b's program: pid %d, now %r" % (before[0], after))
        self.assertEqual(b.programs(), after, "the old program ended, one new one runs")
        # The daemon starts it detached, as the desk's user, on stage-b.
        self.assertEqual(os.stat("/proc/%d" % after[0]).st_uid, b.desk.user.uid, "the new program's user")
        b.a11y.wait("push button", "Multi-station", timeout=60)
        b.desk.screenshot("restarted")

    def stop_daemon_of_b(self, a, b):
        log("stage-b's daemon ends: its row on stage-a says so")
        daemons = b.daemons()
        self.assertEqual(len(daemons), 1, "one daemon on stage-b: %r" % daemons)
        os.kill(daemons[0], signal.SIGTERM)
        wait_until(lambda: [n for _, n, r in a.a11y.find("table cell", "Daemon not seen", window="Status panel")
                            if abs(r.y - self.row_of_b(a).y) < 4], 60, "stage-b's row without its daemon")
        a.desk.screenshot("status-panel-without-daemon-b")


if __name__ == "__main__":
    ovdesk.main()
