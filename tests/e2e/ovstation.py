"""A machine of a show for the end-to-end tests that take two: its desk, its
operator and the network it sits on (see ovdesk.StationLan), and the steps
every such test takes on it first."""

import re
import time

import ovdesk
from ovdesk import wait_until


class Station:
    """One machine: its desk, its operator and the network it sits on. With
    a user (ovdesk.DeskUser) its programs run as that user."""

    def __init__(self, lan, index, build, user=None):
        self.lan, self.index = lan, index
        self.desk = ovdesk.Desk(build, "station-%d" % index, user=user).start()
        self.operator = ovdesk.Operator(self.desk)
        self.a11y = self.operator.a11y

    def start(self):
        self.desk.start_program(wrapper=self.lan.wrapper(self.index))
        self.a11y.wait("push button", "Multi-station", timeout=60)

    def name_and_secret(self, name, secret, access_password=None):
        """Settings > System settings > Program: the device name, the access
        password (the first password field) when given, and the station
        network's secret (the second), then OK."""
        desk = self.desk
        self.operator.system_settings("Program")
        self.a11y.wait("label", "^Station network secret$", timeout=10)
        self.a11y.wait("label", "Without a secret.*", timeout=10)
        fields = sorted(self.a11y.find("password text"), key=lambda r: r[2].y)
        self.assertEqual(len(fields), 2, "the access password and the station secret: %r" % fields)
        names = [r for _, n, r in self.a11y.find("text") if r.y < fields[0][2].y]
        self.assertTrue(names, "the device name field above the passwords")
        desk.click(max(names, key=lambda r: r.y), double=True)
        desk.key("ctrl+a")
        desk.type(name)
        if access_password is not None:
            desk.click(fields[0][2])
            desk.key("ctrl+a")
            desk.type(access_password)
        desk.click(fields[1][2])
        desk.type(secret)
        desk.click(self.a11y.wait("push button", "^OK$"))
        wait_until(lambda: not self.a11y.find("list item", "^Program$"), 10, "the settings closed")

    def master_with_slaves_list(self, slave_name):
        """Multi-station > Operating Mode > Master Mode, and its "Slaves"
        list, until it lists the station of that name; returns its cells."""
        self.operator.operating_mode(0, "Master settings")
        self.desk.click(self.a11y.wait("push button", "^Slaves$", window="Master settings"))
        return wait_until(lambda: self.a11y.find("table cell", slave_name), 60,
                          "the slave %r listed on the master" % slave_name)

    def tick_slave_and_connect(self, address):
        """In the open slaves list: ticks the slave at that address, keeps
        the list and the master settings, and connects the slaves."""
        desk = self.desk
        cell = [r for _, n, r in self.a11y.find("table cell", re.escape(address), window="Slaves")][0]
        # The row's tick box stands left of the address cell.
        desk.click(ovdesk.Rect(cell.x - 24, cell.y, 16, cell.h))
        self.a11y.wait("", r".*\b1 selected", window="Slaves", timeout=10)
        desk.click(self.a11y.wait("push button", "^OK$", window="Slaves"))
        wait_until(lambda: not desk.windows("^Slaves$"), 10, "the slaves list closed")
        desk.click(self.a11y.wait("push button", "^OK$", window="Master settings"))
        wait_until(lambda: not desk.windows("^Master settings$"), 10, "the master settings closed")
        desk.click(self.a11y.wait("", "Connect slaves", timeout=10))

    def restart(self):
        self.desk.stop_program()
        time.sleep(1)
        self.start()

    def assertEqual(self, a, b, what):
        if a != b:
            raise ovdesk.DeskError("%s: %r != %r" % (what, a, b))

    def assertTrue(self, value, what):
        if not value:
            raise ovdesk.DeskError(what)
