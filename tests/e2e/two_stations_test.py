"""Two machines of one show, each a desk of its own on a network of two
namespaces joined by a virtual cable: on each the operator names the station
and types the station network's secret on the settings' "Program" page, and
starts the program again; one becomes a slave, the other the master; the
master's "Slaves" list finds the slave across the network by its name and
version, the operator ticks it and connects the slaves, and the slave's
footer names its master. The master then makes a project with a clip on its
stage and sends it with "Update slaves"; the slave opens it, and when the
master plays, the clip plays on the slave's output too.

    two_stations_test.py <build folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
import ovstation  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
SECRET = "show-lan-key"
NAMES = ("stage-a", "stage-b")
# "Live Sync Mode" in a master's Multi-station menu, counted from its last
# row upwards: the status panel, frame sync, "OvIR", then it.
LIVE_SYNC_FROM_BOTTOM = 4


class Station(ovstation.Station):
    def __init__(self, lan, index):
        super().__init__(lan, index, BUILD)

    def name_and_secret(self, name):
        super().name_and_secret(name, SECRET)

    def live_sync_on(self):
        """Multi-station > "Live Sync Mode" (popup menus are not on the
        accessibility bus: the keys walk it from its last row, past the
        frame-sync entries that stay disabled while frame sync is off)."""
        desk = self.desk
        before = len(desk.windows("."))
        self.operator.title_menu_entry("Multi-station", LIVE_SYNC_FROM_BOTTOM, key="Up")
        time.sleep(1.0)
        self.assertEqual(len(desk.windows(".")), before, "the menu entry opened no window")


class TwoStations(ovdesk.DeskTest):
    def setUp(self):
        self.failed = True
        self.lan = ovdesk.StationLan().__enter__()
        self.stations = []
        self.stations = [Station(self.lan, 0), Station(self.lan, 1)]

    def tearDown(self):
        keep = bool(os.environ.get("OV_E2E_KEEP")) or self.failed
        for station in self.stations:
            if self.failed:
                log("screenshot:", station.desk.screenshot("failure"))
                log("program output:\n" + station.desk.program_output())
            station.desk.close(keep=keep)
        self.lan.close()

    def test_the_master_finds_its_slave_across_the_network(self):
        master, slave = self.stations
        for station, name in zip(self.stations, NAMES):
            log("%s: the name and the secret, then a new start" % name)
            station.start()
            station.name_and_secret(name)
            station.restart()

        log("stage-b: Slave Mode")
        slave.operator.operating_mode(3, "Slave settings")
        slave.desk.key("Escape")
        log("stage-a: Master Mode, and its slaves list")
        found = master.master_with_slaves_list(NAMES[1])
        log("found", found[0][:2])
        row_y = found[0][2].y
        states = [n for _, n, r in master.a11y.find("table cell", ".+", window="Slaves") if abs(r.y - row_y) < 4]
        log("its row reads", states)
        self.assertNotIn("Version mismatch", states, "one build on both machines")
        master.desk.screenshot("slaves")

        log("stage-a ticks stage-b, keeps the settings and connects its slaves")
        master.tick_slave_and_connect(self.lan.addresses[1])
        slave.a11y.wait("label", r"Master:\s*%s.*" % NAMES[0], timeout=40)
        slave.desk.screenshot("slave-of-stage-a")

        self.walk_a_show_across_the_network(master, slave)
        self.assertTrue(all(s.desk.program_alive() for s in self.stations))
        self.passed()

    def walk_a_show_across_the_network(self, master, slave):
        log("stage-a: a project with a clip on its stage, sent to its slave")
        clip = master.desk.make_clip("clip.mp4", seconds=60)
        master.operator.new_project_with_clip("CrossShow", clip)
        master.desk.click(master.a11y.wait("", "^Update slaves$", timeout=10))
        master.a11y.wait("table cell", NAMES[1], window="Choose slaves", timeout=20)
        master.desk.screenshot("choose-slaves")
        master.desk.click(master.a11y.wait("push button", "^OK$", window="Choose slaves"))
        log("stage-b opens the project it was sent, with its output")
        slave.a11y.wait("label", "Media library", timeout=120)
        wait_until(slave.operator.output_windows, 30, "stage-b's output window on its second display")
        slave.desk.screenshot("slave-project")
        log("stage-a: Multi-station > Live Sync Mode, so its commands reach its slave")
        master.live_sync_on()
        log("stage-a plays: stage-b's output plays the clip")
        master.desk.click(master.operator.play_button())
        master.operator.wait_moving(master.operator.output_windows()[0].inset(10), "stage-a's output window")
        slave.operator.wait_moving(slave.operator.output_windows()[0].inset(10), "stage-b's output window",
                                   timeout=60)
        slave.desk.screenshot("slave-playing")
        self.assertEqual(slave.desk.log_lines(r"ClockMode.*refused"), [],
                         "stage-b takes its play clock from the master it relates to")


if __name__ == "__main__":
    ovdesk.main()
