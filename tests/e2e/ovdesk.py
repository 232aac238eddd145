"""The desk an end-to-end test works at: a real X server with two displays,
a private home, a session bus with the accessibility registry, the real
program, and the operator's hands (xdotool) and eyes (pixels read back with
ImageMagick's import, widgets found through AT-SPI as a screen reader finds
them).

Every test of tests/e2e/ builds on this one module, so that the way the
servers start, a widget is found and a region is read stays in one place.
Nothing here calls into the program: it is driven as a user drives it.
"""

import contextlib
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DISPLAY_WIDTH, DISPLAY_HEIGHT = 1920, 1080
# The second display's mode, added by hand: the dummy driver offers its
# 1920x1080 only to the first output.
SECOND_MODE = ("e2e-1920x1080", "148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync")


class DeskError(AssertionError):
    """A step of the desk itself failed (a server, the program, a widget)."""


def log(*parts):
    print("[e2e %s]" % time.strftime("%H:%M:%S"), *parts, flush=True)


def wait_until(predicate, timeout, what, interval=0.2):
    """Calls predicate until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = predicate()
        except Exception as error:  # a widget gone mid-query is asked again
            last = None
            reason = error
        else:
            reason = None
        if last:
            return last
        if time.monotonic() > deadline:
            raise DeskError("timed out after %.0f s waiting for %s%s" % (timeout, what,
                            " (%s)" % reason if reason else ""))
        time.sleep(interval)


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = int(x), int(y), int(w), int(h)

    @property
    def centre(self):
        return (self.x + self.w // 2, self.y + self.h // 2)

    def inset(self, margin):
        return Rect(self.x + margin, self.y + margin, max(1, self.w - 2 * margin), max(1, self.h - 2 * margin))

    def contains(self, other):
        return (other.x >= self.x and other.y >= self.y and other.x + other.w <= self.x + self.w
                and other.y + other.h <= self.y + self.h)

    def __repr__(self):
        return "Rect(%d,%d %dx%d)" % (self.x, self.y, self.w, self.h)


class Picture:
    """An RGB region read back from the X server."""

    def __init__(self, rect, data):
        self.rect, self.data = rect, data

    def pixel(self, x, y):
        at = 3 * (y * self.rect.w + x)
        return tuple(self.data[at:at + 3])

    def mean(self):
        n = max(1, len(self.data) // 3)
        return tuple(sum(self.data[c::3]) / n for c in range(3))

    def lit_fraction(self, threshold=24):
        """How much of the region is not black."""
        d = self.data
        lit = sum(1 for i in range(0, len(d), 3) if d[i] > threshold or d[i + 1] > threshold or d[i + 2] > threshold)
        return lit / max(1, len(d) // 3)

    def colours(self, step=7):
        """Distinct colours (quantised), sampled every step-th pixel."""
        d = self.data
        return len({(d[i] >> 4, d[i + 1] >> 4, d[i + 2] >> 4) for i in range(0, len(d) - 2, 3 * step)})

    def box_of(self, colour, tolerance=0):
        """The desk rectangle of the largest area of one colour, or None.
        Rows and columns with less than half the most any row or column
        holds are left out, so lines of that colour elsewhere do not count."""
        d, w = self.data, self.rect.w
        rows, columns = {}, {}
        for i in range(0, len(d) - 2, 3):
            if all(abs(d[i + c] - colour[c]) <= tolerance for c in range(3)):
                x, y = (i // 3) % w, (i // 3) // w
                columns[x] = columns.get(x, 0) + 1
                rows[y] = rows.get(y, 0) + 1
        if sum(rows.values()) < 100:
            return None
        ys = [y for y, n in rows.items() if n * 2 >= max(rows.values())]
        xs = [x for x, n in columns.items() if n * 2 >= max(columns.values())]
        return Rect(self.rect.x + min(xs), self.rect.y + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def difference(self, other):
        """Mean absolute difference per channel against a picture of the same size."""
        a, b = self.data, other.data
        n = min(len(a), len(b))
        if n == 0:
            return 0.0
        step = 5
        total = sum(abs(a[i] - b[i]) for i in range(0, n, step))
        return total / (n / step)


class StationLan:
    """Two network namespaces joined by a virtual cable: two machines' worth
    of network on one host, each with its own loopback and address
    (10.77.N.1 and 10.77.N.2 on a /24), so two programs with fixed ports
    find and reach each other as on a show's network. Needs root."""

    def __init__(self):
        self.tag = "ov%d" % os.getpid()
        self.names = (self.tag + "a", self.tag + "b")
        subnet = 10 + os.getpid() % 200
        self.addresses = ("10.77.%d.1" % subnet, "10.77.%d.2" % subnet)

    def __enter__(self):
        self.close()
        ends = (self.tag + "x", self.tag + "y")
        run = lambda *a: subprocess.run(["ip", *a], check=True, capture_output=True)
        for name in self.names:
            run("netns", "add", name)
        run("link", "add", ends[0], "type", "veth", "peer", "name", ends[1])
        for name, end, address in zip(self.names, ends, self.addresses):
            run("link", "set", end, "netns", name)
            # "brd +": a peer that finds others by broadcast has an address to send to.
            run("-n", name, "addr", "add", address + "/24", "brd", "+", "dev", end)
            run("-n", name, "link", "set", end, "up")
            run("-n", name, "link", "set", "lo", "up")
        return self

    def wrapper(self, index):
        """The command line that runs a program on machine index (0 or 1)."""
        return ("ip", "netns", "exec", self.names[index])

    def pids(self, index):
        """The processes running on machine index."""
        out = subprocess.run(["ip", "netns", "pids", self.names[index]], capture_output=True, text=True).stdout
        return [int(p) for p in out.split()]

    def end_processes(self, index):
        """Ends what still runs on machine index (all of it was started there
        by the test, or by what the test started): SIGTERM, then SIGKILL."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            pids = self.pids(index)
            for pid in pids:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, sig)
            deadline = time.monotonic() + 10
            while self.pids(index) and time.monotonic() < deadline:
                time.sleep(0.2)

    def close(self):
        for index, name in enumerate(self.names):
            self.end_processes(index)
            subprocess.run(["ip", "netns", "delete", name], capture_output=True)

    def __exit__(self, *_):
        self.close()


class DeskUser:
    """The unprivileged account a desk's programs run as, for programs that
    refuse root (the daemon does) or must share a user with one: made on
    first use where it is missing (the desks run as root)."""

    NAME = "ovtest"

    def __init__(self):
        try:
            entry = pwd.getpwnam(self.NAME)
        except KeyError:
            subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
                            "--shell", "/usr/sbin/nologin", self.NAME], check=True, capture_output=True)
            entry = pwd.getpwnam(self.NAME)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid

    def wrapper(self):
        """The command line that runs a program as this user."""
        return ("setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups")

    def hand_over(self, folder):
        """Gives folder and everything below it to this user."""
        os.lchown(folder, self.uid, self.gid)
        for base, folders, files in os.walk(folder):
            for name in folders + files:
                os.lchown(os.path.join(base, name), self.uid, self.gid)


class Desk:
    """A private X server with two displays, a session bus, an accessibility
    registry and a home of its own; the program is started on it."""

    def __init__(self, build_dir, name="desk", user=None):
        """user: a DeskUser the session bus, the accessibility registry and
        the program run as (root by default); the X server then admits only
        root, by its cookie, and that user."""
        self.build_dir = os.path.abspath(build_dir)
        self.user = user
        self.root = tempfile.mkdtemp(prefix="ov-e2e-%s-" % name)
        self.home = os.path.join(self.root, "home")
        self.media = os.path.join(self.root, "media")
        for folder in (self.home, self.media, os.path.join(self.root, "run")):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        self.processes = []
        self.files = []
        self.program = None
        self.program_log = None
        self.display = None
        self.env = None
        self.cookie = None
        if user:
            user.hand_over(self.root)

    def _file(self, path, mode):
        """A log file the desk's processes write, closed with the desk."""
        f = open(path, mode)
        self.files.append(f)
        return f

    # ---- servers ----

    def start(self):
        self._start_x()
        self._add_second_display()
        self._start_session_bus()
        return self

    def _start_x(self):
        for tool in ("Xorg", "xrandr", "xdotool", "import", "dbus-daemon"):
            if not shutil.which(tool):
                raise DeskError("%s is missing (scripts/deps.sh installs it)" % tool)
        read_fd, write_fd = os.pipe()
        xlog = os.path.join(self.root, "Xorg.log")
        # -displayfd: the server picks a free display number and says which.
        access = ["-auth", self._write_cookie()] if self.user else []
        server = subprocess.Popen(
            ["Xorg", "-config", os.path.join(HERE, "xorg-dummy.conf"), "-noreset", "-nolisten", "tcp",
             "-logfile", xlog, *access, "-displayfd", str(write_fd)],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=self._file(xlog + ".out", "w"),
            start_new_session=True)
        os.close(write_fd)
        self.processes.append(server)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        if not number.strip():
            raise DeskError("Xorg with the dummy driver did not start: %s" % self._tail(xlog + ".out"))
        self.display = ":" + number.decode().strip()
        self.env = self._base_env()
        if self.user:
            self.env["XAUTHORITY"] = self.cookie
            self.xhost("+SI:localuser:" + pwd.getpwuid(self.user.uid).pw_name)
        log("X server", self.display)

    def _write_cookie(self):
        """An authority file with one cookie for any display (family and
        number left open), readable by root alone: the server started with it
        admits a client only by it or by the users xhost adds."""
        self.cookie = os.path.join(tempfile.mkdtemp(prefix="ov-e2e-auth-"), "Xauthority")
        field = lambda b: len(b).to_bytes(2, "big") + b
        with open(self.cookie, "wb") as f:
            f.write((0xFFFF).to_bytes(2, "big") + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1")
                    + field(os.urandom(16)))
        os.chmod(self.cookie, 0o600)
        return self.cookie

    def xhost(self, *args):
        subprocess.run(["xhost", *args], env=self.env, check=True, capture_output=True)

    def as_user(self):
        """The command line that runs a process as the desk's user."""
        return self.user.wrapper() if self.user else ()

    def user_env(self):
        """The environment of the desk's own processes: the X cookie is
        root's alone, the user is admitted by name."""
        env = dict(self.env)
        if self.user:
            env.pop("XAUTHORITY", None)
        return env

    def hand_over(self, path):
        """Gives a file or folder the test made to the desk's user."""
        if self.user:
            self.user.hand_over(path)

    def _base_env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_", "QT_", "SDL_"))}
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "run"),
            "DISPLAY": self.display,
            "SDL_AUDIODRIVER": "dummy",
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
        })
        if os.environ.get("OV_E2E_LOGGING_RULES"):
            env["QT_LOGGING_RULES"] = os.environ["OV_E2E_LOGGING_RULES"]
        return env

    def xrandr(self, *args):
        return subprocess.run(["xrandr", *args], env=self.env, check=True, capture_output=True, text=True).stdout

    def _add_second_display(self):
        self.xrandr("--output", "DUMMY0", "--mode", "%dx%d" % (DISPLAY_WIDTH, DISPLAY_HEIGHT))
        name, line = SECOND_MODE
        self.xrandr("--newmode", name, *line.split())
        self.xrandr("--addmode", "DUMMY1", name)
        self.display_on()

    def display_on(self):
        """Plugs the second display back in, right of the first."""
        self.xrandr("--output", "DUMMY1", "--mode", SECOND_MODE[0], "--right-of", "DUMMY0")
        self._probe()

    def _probe(self):
        # The server tells clients an output is connected only once it has
        # probed its outputs again; a client that asks for the current state
        # (as Qt does) would otherwise still see the second one unplugged.
        self.xrandr("--query")

    def display_off(self):
        """Unplugs the second display."""
        self.xrandr("--output", "DUMMY1", "--off")
        self._probe()

    def displays(self):
        """The displays that are on, as Rects, in xrandr's order."""
        found = []
        for line in self.xrandr("--query").splitlines():
            m = re.match(r"(\S+) connected (?:primary )?(\d+)x(\d+)\+(\d+)\+(\d+)", line)
            if m:
                found.append(Rect(m.group(4), m.group(5), m.group(2), m.group(3)))
        return found

    def _start_session_bus(self):
        out = subprocess.run([*self.as_user(), "dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=self.user_env(), check=True, capture_output=True,
                             text=True).stdout.split()
        address, pid = out[0], int(out[1])
        self.bus_pid = pid
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            self.processes.append(subprocess.Popen([*self.as_user(), launcher, "--launch-immediately"],
                                                   env=self.user_env(),
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                                   start_new_session=True))
        # Qt exposes its widgets to the registry only when told it is wanted.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"

    # ---- the program ----

    def start_program(self, *args, wrapper=()):
        """Starts the program; wrapper is a command line it runs under (the
        program's path and arguments follow it)."""
        binary = os.path.join(self.build_dir, "bin", "Orvane")
        if not os.access(binary, os.X_OK):
            raise DeskError("the program is not built: %s" % binary)
        self.program_log = os.path.join(self.root, "program.log")
        self.program = subprocess.Popen([*wrapper, *self.as_user(), binary, *args], env=self.user_env(), cwd=self.root,
                                        stdout=self._file(self.program_log, "a"), stderr=subprocess.STDOUT,
                                        start_new_session=True)
        log("program started, pid", self.program.pid)
        return self.program

    def private_mounts_wrapper(self, folder):
        """A command line that runs the program in a mount namespace of its
        own, where folder is a bind mount that remount() can make read-only
        and writable again: chmod does not stop root, a read-only mount does."""
        script = os.path.join(self.root, "private-mounts.sh")
        with open(script, "w") as f:
            f.write('#!/bin/sh\n# The program, with "$1" bound onto itself in a private mount namespace.\n'
                    'folder=$1; shift\n'
                    'exec unshare --mount --propagation private sh -c \'mount --bind "$0" "$0" && exec "$@"\' '
                    '"$folder" "$@"\n')
        os.chmod(script, 0o755)
        return (script, folder)

    def private_network_wrapper(self):
        """A command line that runs the program in a network namespace of its
        own with only its loopback up: its fixed ports (the remote-control
        server's among them) are its own, and in_program_network() reaches
        them. The X server and the buses are reached through their socket
        files, which the namespace does not hide."""
        return ("unshare", "--net", "sh", "-c", 'ip link set lo up && exec "$@"', "private-network")

    def in_program_network(self, *command, timeout=120):
        """Runs a command in the program's network namespace; returns its
        completed process (output as text)."""
        return subprocess.run(["nsenter", "-t", str(self.program.pid), "-n", *command], env=self.env,
                              capture_output=True, text=True, timeout=timeout)

    def remount(self, folder, writable):
        """Makes the program's bind mount of folder writable or read-only."""
        subprocess.run(["nsenter", "-t", str(self.program.pid), "-m", "mount", "-o",
                        "remount,bind,%s" % ("rw" if writable else "ro"), folder], check=True)

    def program_alive(self):
        return self.program is not None and self.program.poll() is None

    def wait_program_gone(self, timeout=30):
        try:
            self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DeskError("the program did not end within %d s" % timeout)

    def stop_program(self):
        if self.program_alive():
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait(5)

    def program_output(self):
        return self._tail(self.program_log, 200) if self.program_log else ""

    def log_lines(self, pattern):
        """Lines of the program's log files matching a regular expression."""
        folder = os.path.join(self.home, ".local/share/Orvane/Log")
        lines = []
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                with open(os.path.join(folder, name), errors="replace") as f:
                    lines += [l.rstrip("\n") for l in f if re.search(pattern, l)]
        return lines

    # ---- hands ----

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def click(self, where, button=1, double=False):
        x, y = where.centre if isinstance(where, Rect) else where
        self.move_pointer(x, y)
        time.sleep(0.15)
        self.xdotool("click", *(["--repeat", 2, "--delay", 80] if double else []), button)
        time.sleep(0.3)

    def move_pointer(self, x, y):
        """Moves the pointer and waits until the server has it there; a
        pointer already in place gets no move to wait for (xdotool's --sync
        would sit out its own time-out)."""
        where = dict(l.split(":", 1) for l in self.xdotool("getmouselocation").split()[:2])
        if (int(where["x"]), int(where["y"])) != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def drag(self, start, end, steps=30, pause=0.03):
        """A slow drag, as a hand makes it: press, move in steps, hold, release."""
        x0, y0 = start.centre if isinstance(start, Rect) else start
        x1, y1 = end.centre if isinstance(end, Rect) else end
        self.move_pointer(x0, y0)
        time.sleep(0.2)
        self.xdotool("mousedown", 1)
        time.sleep(0.2)
        for i in range(1, steps + 1):
            self.xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(pause)
        time.sleep(0.4)
        self.xdotool("mouseup", 1)
        time.sleep(0.5)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)

    def key(self, *keys):
        self.xdotool("key", "--delay", 60, *keys)
        time.sleep(0.3)

    # ---- eyes ----

    def grab(self, rect):
        """The region's pixels as the X server shows them."""
        raw = subprocess.run(["import", "-silent", "-window", "root", "-crop",
                              "%dx%d+%d+%d" % (rect.w, rect.h, rect.x, rect.y), "-depth", "8", "rgb:-"],
                             env=self.env, check=True, capture_output=True).stdout
        if len(raw) < rect.w * rect.h * 3:
            raise DeskError("short read of %r: %d bytes" % (rect, len(raw)))
        return Picture(rect, raw[:rect.w * rect.h * 3])

    def project_path(self, name):
        """Where a new project of that name is saved: the project name
        dialog's default folder, the desktop under the desk's home."""
        return os.path.join(self.home, "Desktop", name + ".y4")

    def screenshot(self, name):
        """Keeps a picture of the whole desk beside the test's other files."""
        path = os.path.join(self.root, name + ".png")
        subprocess.run(["import", "-silent", "-window", "root", path], env=self.env, check=False)
        return path

    def moving(self, rect, interval=0.5, threshold=1.0):
        """Whether the region changes between two looks: a clip plays there."""
        first = self.grab(rect)
        time.sleep(interval)
        return self.grab(rect).difference(first) > threshold

    def windows(self, name_pattern):
        """Visible top-level windows whose title matches, with their geometry."""
        try:
            ids = self.xdotool("search", "--onlyvisible", "--name", name_pattern).split()
        except subprocess.CalledProcessError:
            return []
        found = []
        for wid in ids:
            try:
                geo = self.xdotool("getwindowgeometry", "--shell", wid)
                name = self.xdotool("getwindowname", wid).strip()
            except subprocess.CalledProcessError:
                continue
            v = dict(l.split("=", 1) for l in geo.split())
            found.append((name, Rect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"])))
        return found

    # ---- widgets, as the accessibility registry lists them ----

    def accessible(self):
        return Accessible(self.user_env(), self.as_user())

    # ---- media ----

    def make_clip(self, name="clip.mp4", seconds=20, size="640x360", source="testsrc2"):
        """A moving test picture, made with ffmpeg."""
        path = os.path.join(self.media, name)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                        "%s=size=%s:rate=25" % (source, size), "-t", str(seconds), "-pix_fmt", "yuv420p",
                        "-c:v", "libx264", "-preset", "ultrafast", path], check=True)
        return path

    def make_still_clip(self, name="still.mp4", seconds=60, size="640x360", source="testsrc2"):
        """A clip whose every frame is the same picture (the first of the
        source), so a grab of it can be compared with that frame."""
        frame = os.path.join(self.media, os.path.splitext(name)[0] + "-frame.png")
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "%s=size=%s:rate=25" % (source, size),
                        "-frames:v", "1", frame], check=True)
        path = os.path.join(self.media, name)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-loop", "1", "-i", frame, "-t", str(seconds), "-r", "25",
                        "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", "-tune", "stillimage", path],
                       check=True)
        return path

    def expected_picture(self, clip, rect, filters, opacity=1.0, inset=0):
        """The clip's first frame through ffmpeg's filters, scaled to rect's
        size and blended at the opacity on black: what a rectangle there
        shows of it; inset crops that much off every side (rect.inset)."""
        inner = rect.inset(inset)
        graph = ("[0:v]%s%sscale=%d:%d,format=rgba,colorchannelmixer=aa=%.3f[f];color=black:s=%dx%d[b];"
                 "[b][f]overlay=format=auto,crop=%d:%d:%d:%d,format=rgb24"
                 % (filters, "," if filters else "", rect.w, rect.h, opacity, rect.w, rect.h,
                    inner.w, inner.h, inset, inset))
        raw = subprocess.run(["ffmpeg", "-loglevel", "error", "-i", clip, "-filter_complex", graph,
                              "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                             check=True, capture_output=True).stdout
        if len(raw) < inner.w * inner.h * 3:
            raise DeskError("ffmpeg gave a short picture for %s" % clip)
        return Picture(inner, raw[:inner.w * inner.h * 3])

    # ---- end ----

    def close(self, keep=False):
        self.stop_program()
        for process in reversed(self.processes):
            with contextlib.suppress(Exception):
                os.killpg(process.pid, signal.SIGTERM)
            with contextlib.suppress(Exception):
                process.wait(5)
        with contextlib.suppress(Exception):
            os.kill(self.bus_pid, signal.SIGTERM)
        for f in self.files:
            f.close()
        if self.cookie:
            shutil.rmtree(os.path.dirname(self.cookie), ignore_errors=True)
        if not keep:
            shutil.rmtree(self.root, ignore_errors=True)
        else:
            log("kept the desk's files in", self.root)

    @staticmethod
    def _tail(path, lines=30):
        try:
            with open(path, errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""


class Accessible:
    """Finds the program's widgets through the AT-SPI registry. The query runs
    in Debian's own Python (the bindings are its packages), in a child, so a
    test runs under any interpreter and a stuck registry cannot hang it."""

    QUERY = r'''
import json, sys
import pyatspi
want_role, want_name, want_window, want_texts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
import re
out = []
def walk(acc, depth, window):
    if depth > 40:
        return
    try:
        role = acc.getRoleName(); name = acc.name or ""
        # Qt gives a widget's tool tip as its description: buttons drawn
        # with pictures only are known by it.
        description = acc.description or ""
    except Exception:
        return
    if depth == 1:
        window = name
        # Only the asked window's widgets can match: the others' are not
        # walked (each look is a round trip to the program).
        if want_window and not re.search(want_window, window):
            return
    try:
        state = acc.getState()
        showing = state.contains(pyatspi.STATE_SHOWING)
        focused = state.contains(pyatspi.STATE_FOCUSED)
    except Exception:
        showing = focused = False
    # What a hidden widget holds is hidden too: its subtree is not walked.
    if depth >= 1 and not showing:
        return
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = [e.x, e.y, e.width, e.height]
    except Exception:
        rect = None
    if rect and rect[2] > 0 and rect[3] > 0 and showing \
            and (not want_role or role == want_role) and (not want_name or re.fullmatch(want_name, name) or re.fullmatch(want_name, description)) \
            and (not want_window or re.search(want_window, window or "")):
        entry = {"role": role, "name": name or description, "rect": rect, "window": window, "focused": focused}
        # Fields, and read-only text views (the registry lists those as labels).
        if want_texts:
            try:
                entry["text"] = acc.queryText().getText(0, -1)
            except Exception:
                pass
        out.append(entry)
    for i in range(acc.childCount):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            continue
        if c is not None:
            walk(c, depth + 1, window)
desk = pyatspi.Registry.getDesktop(0)
for i in range(desk.childCount):
    app = desk.getChildAtIndex(i)
    if app is not None and app.name in ("Orvane", "OrvaneDisplay", "OvAssistant", "Orvane Y4"):
        walk(app, 0, None)
print(json.dumps(out))
'''

    def __init__(self, env, wrapper=()):
        """wrapper: the command line the query runs behind (as the user whose
        session bus the program's widgets are on)."""
        self.env, self.wrapper = env, tuple(wrapper)

    def find(self, role="", name="", window=""):
        """Showing widgets with that role and a name matching the pattern."""
        return [(w["role"], w["name"], Rect(*w["rect"])) for w in self._query(role, name, window)]

    def focused(self, role="", name="", window=""):
        """Those of the widgets find() gives that have the keyboard's focus."""
        return [Rect(*w["rect"]) for w in self._query(role, name, window) if w.get("focused")]

    def field_texts(self, window=""):
        """The texts the showing fields hold, with their places."""
        return self.texts("text", window=window)

    def texts(self, role, name="", window=""):
        """The texts that showing widgets of the role (and a name matching
        the pattern) hold, with their places: those with no text to read are
        left out."""
        return [(w["text"], Rect(*w["rect"])) for w in self._query(role, name, window, texts=True) if "text" in w]

    def _query(self, role, name, window, texts=False):
        import json
        result = subprocess.run([*self.wrapper, "/usr/bin/python3", "-c", self.QUERY, role, name, window,
                                 "1" if texts else "0"],
                                env=self.env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise DeskError("accessibility query failed: %s" % result.stderr[-500:])
        return json.loads(result.stdout or "[]")

    def wait(self, role="", name="", window="", timeout=20):
        found = wait_until(lambda: self.find(role, name, window), timeout,
                           "a widget %r named %r" % (role, name))
        return found[0][2]


class Operator:
    """The steps an operator takes in the window, shared by the tests and the
    benches: where the panels are, making a project, adding media, placing
    it. Each step waits for what the operator would wait to see."""

    def __init__(self, desk):
        self.desk = desk
        self.a11y = desk.accessible()

    # ---- what the operator looks at ----

    def panel(self, title):
        """A panel of the work page: the frame right under its title."""
        label = self.a11y.wait("label", title)
        frames = [r for role, _, r in self.a11y.find("frame")
                  if 0 <= r.y - (label.y + label.h) <= 8 and r.x <= label.x <= r.x + r.w]
        if not frames:
            raise DeskError("no panel under the title %r" % title)
        return max(frames, key=lambda r: r.w * r.h)

    def stage_canvas(self):
        live = self.a11y.wait("check box", "Live mode")
        stage = self.panel("Stage")
        panes = [r for _, _, r in self.a11y.find("layered pane")
                 if stage.contains(r) and r.y >= live.y + live.h - 2]
        if not panes:
            raise DeskError("the stage shows no canvas")
        return max(panes, key=lambda r: r.w * r.h)

    def output_windows(self):
        """Top-level windows lying on the second display: the outputs' windows."""
        second = Rect(DISPLAY_WIDTH, 0, DISPLAY_WIDTH, DISPLAY_HEIGHT)
        return [r for _, r in self.desk.windows(".") if second.contains(r) and r.w > 100 and r.h > 100]

    def wait_moving(self, rect, what, timeout=20):
        wait_until(lambda: self.desk.grab(rect).lit_fraction() > 0.2 and self.desk.moving(rect),
                   timeout, "the clip moving in %s %r" % (what, rect))

    # ---- steps ----

    def new_project(self, name, folder=None):
        """A project from the first template tile; saved in folder when
        given (the dialog's save folder follows the name)."""
        tile = self.a11y.wait("label", "Blank project", timeout=60)
        self.desk.click(tile)
        # The name field's label, with its colon.
        self.a11y.wait("label", r"Project name:?")
        self.desk.type(name)
        if folder:
            self.desk.key("Tab", "ctrl+a")
            self.desk.type(folder)
        self.desk.key("Return")
        # A save folder that does not exist yet is offered to be made.
        asked = wait_until(lambda: self.a11y.find("label", r"The save folder does not exist.*")
                           or self.a11y.find("label", "Media library"), 30, "the project or the folder question")
        if asked and asked[0][1] != "Media library":
            time.sleep(0.5)
            self.desk.click(self.a11y.wait("push button", "Yes"))
        self.a11y.wait("label", "Media library", timeout=30)

    def save_project(self, path, timeout=20):
        """Ctrl+S, waiting for the project file to be written anew."""
        before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
        self.desk.key("ctrl+s")
        wait_until(lambda: os.path.exists(path) and os.stat(path).st_mtime_ns != before, timeout,
                   "the project written to %s" % path)

    def quit_saving(self):
        """Ctrl+W and "Yes" to saving the project: the program ends."""
        self.desk.key("ctrl+w")
        self.a11y.wait("push button", r"Yes", timeout=10)
        # The box is centred over the window once shown: look again.
        time.sleep(1.0)
        self.desk.click(self.a11y.wait("push button", r"Yes"))

    def open_recent(self, name):
        """Opens a project from the start page's recent list."""
        recent = self.a11y.wait("", r"%s.*" % re.escape(name), timeout=60)
        self.desk.click(recent, double=True)

    # ---- the Properties panel of the selected file ----

    def properties_panel(self):
        """The Properties panel's frame, looked up once per program run."""
        key = self.desk.program.pid if self.desk.program else None
        if getattr(self, "_properties", (None, None))[0] != key:
            self._properties = (key, self.panel("Properties"))
        return self._properties[1]

    def in_properties(self, role, name, pages=8):
        """A widget of the Properties panel brought into view (the panel is
        paged through its scroll bars, as a hand clicks their tracks: a
        wheel over the panel would turn its combo boxes)."""
        return self._in_properties(role, name, pages)[0]

    def _in_properties(self, role, name, pages=8):
        """The widget in view, and every widget of the panel as they lie then."""
        panel = self.properties_panel()
        for _ in range(pages):
            inside = [(r, n, rect) for r, n, rect in self.a11y.find() if rect.x >= panel.x - 4]
            found = [rect for r, n, rect in inside if r == role and re.fullmatch(name, n)]
            if not found:
                raise DeskError("no %r named %r in the Properties panel" % (role, name))
            widget = found[0]
            bars = [rect for r, _, rect in inside if r == "scroll bar" and panel.contains(rect)]
            vertical = next((b for b in bars if b.w <= 12 and b.h > 60), None)
            horizontal = next((b for b in bars if b.h <= 12 and b.w > 60), None)
            right = vertical.x if vertical else panel.x + panel.w
            bottom = horizontal.y if horizontal else panel.y + panel.h
            if widget.y + widget.h > bottom and vertical:
                self.desk.click((vertical.x + vertical.w // 2, vertical.y + vertical.h - 6))
            elif widget.y < panel.y and vertical:
                self.desk.click((vertical.x + vertical.w // 2, vertical.y + 6))
            elif widget.x + widget.w > right and horizontal:
                self.desk.click((horizontal.x + horizontal.w - 6, horizontal.y + horizontal.h // 2))
            elif widget.x < panel.x and horizontal:
                self.desk.click((horizontal.x + 6, horizontal.y + horizontal.h // 2))
            else:
                return widget, inside
        raise DeskError("%r named %r did not come into view" % (role, name))

    def type_into(self, field, text):
        """Replaces a field's text and presses Return; the field is clicked
        near its left end, which the panel shows when its right end is cut."""
        self.desk.click((field.x + min(10, field.w // 2), field.centre[1]))
        self.desk.key("ctrl+a")
        self.desk.type(text)
        self.desk.key("Return")
        time.sleep(0.5)

    def unfold(self, section):
        """Opens a folded section of the Properties panel (its fold button
        sits left of its title)."""
        title, inside = self._in_properties("label", section)
        folds = [r for role, _, r in inside
                 if role == "check box" and abs(r.centre[1] - title.centre[1]) <= 8 and r.x < title.x]
        if not folds:
            raise DeskError("no fold button for %r" % section)
        self.desk.click(max(folds, key=lambda r: r.x))

    def field_right_of(self, label_name, role="text"):
        """The first field of the Properties row whose label is label_name."""
        label, inside = self._in_properties("label", label_name)
        fields = [r for kind, _, r in inside
                  if kind == role and abs(r.centre[1] - label.centre[1]) <= 8 and r.x > label.x]
        if not fields:
            raise DeskError("no %s beside %r" % (role, label_name))
        return min(fields, key=lambda r: r.x)

    def add_local_media(self, path, picture=True):
        """Adds a file through the media library's add tile; returns its tile
        (once it shows a picture, unless told the file has too few colours
        to tell)."""
        add = self.a11y.wait("push button", "Click to add media files")
        self.desk.click(add)
        # The add tile's menu (popup menus are not on the accessibility
        # bus): its first entry adds local media.
        time.sleep(0.5)
        self.desk.key("Down", "Return")
        self.a11y.wait("dialog", "Choose files")
        time.sleep(0.5)
        self.desk.type(path)
        self.desk.key("Return")
        stem = os.path.splitext(os.path.basename(path))[0]
        tile = self.a11y.wait("", r"%s(\.\w+)?" % re.escape(stem), timeout=30)
        if picture:
            wait_until(lambda: self.desk.grab(tile.inset(8)).colours() > 4, 20, "the tile showing a picture")
        else:
            time.sleep(2)
        return tile

    # The fill the stage draws an output's frame with.
    OUTPUT_FRAME = (0x13, 0x13, 0x13)

    def output_frame_on_stage(self):
        """Where the stage draws the first output's frame."""
        canvas = self.stage_canvas()
        return wait_until(lambda: self.desk.grab(canvas.inset(4)).box_of(self.OUTPUT_FRAME), 20,
                          "an output's frame on the stage")

    def place_on_stage(self, tile):
        """Drags a media tile onto the output's frame on the stage; returns
        the canvas."""
        canvas = self.stage_canvas()
        target = self.output_frame_on_stage()
        before = self.desk.grab(canvas.inset(20))
        self.desk.drag(tile, target)
        wait_until(lambda: self.desk.grab(canvas.inset(20)).difference(before) > 2, 20,
                   "the stage showing the placed clip")
        refused = self.desk.log_lines("refused")
        if refused:
            raise DeskError("the drop was refused: %s" % refused[-1])
        return canvas

    def new_project_with_clip(self, name, clip):
        """A new project whose output's window is up, the clip added and
        placed on the stage; returns where the output's frame lay on the
        stage (the clip fills it once placed) and the canvas."""
        self.new_project(name)
        wait_until(self.output_windows, 20, "an output's window on the second display")
        tile = self.add_local_media(clip)
        frame = self.output_frame_on_stage()
        return frame, self.place_on_stage(tile)

    def operating_mode(self, row, title):
        """Multi-station > Operating Mode > the mode on that row (0 master,
        1 control end, 2 backup, 3 slave): the station takes the role and
        the mode's settings open (returned open). Popup menus are not on the
        accessibility bus: the keys walk them."""
        desk = self.desk
        desk.click(self.a11y.wait("push button", "Multi-station"))
        time.sleep(0.8)
        desk.key("Down")
        time.sleep(0.3)
        desk.key("Right")
        time.sleep(0.5)
        for _ in range(row):
            desk.key("Down")
            time.sleep(0.2)
        desk.key("Return")
        return self.a11y.wait("dialog", title, window=title, timeout=20)

    def system_settings(self, page):
        """Settings > System settings, on the page listed by that name."""
        self.desk.click(self.a11y.wait("push button", "Settings"))
        time.sleep(0.8)
        self.desk.key("Down", "Return")
        self.desk.click(self.a11y.wait("list item", "^%s$" % page, timeout=20))

    def title_menu_entry(self, button, rows, key="Down"):
        """Clicks a title-bar menu's button and walks `rows` rows with the
        key (popup menus are not on the accessibility bus): "Down" counts
        from the top, "Up" from the last row; then takes the entry."""
        self.desk.click(self.a11y.wait("push button", button))
        time.sleep(0.8)
        for _ in range(rows):
            self.desk.key(key)
            time.sleep(0.2)
        self.desk.key("Return")

    def play_button(self):
        return self.a11y.wait("check box", r"Play\[Space\]")


class DeskTest(unittest.TestCase):
    """A test at a desk of its own: the build folder is the script's first
    argument; a failed test keeps the desk's files (OV_E2E_KEEP keeps them
    always) and logs a screenshot and the program's output. A test calls
    passed() as its last step."""

    desk_name = "desk"

    def setUp(self):
        build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
        self.desk = Desk(build, self.desk_name).start()
        self.operator = Operator(self.desk)
        self.a11y = self.operator.a11y
        self.failed = True

    def tearDown(self):
        if self.failed:
            log("screenshot:", self.desk.screenshot("failure"))
            log("program output:\n" + self.desk.program_output())
        self.desk.close(keep=bool(os.environ.get("OV_E2E_KEEP")) or self.failed)

    def passed(self):
        self.failed = False


def main():
    """Runs the calling script's tests (its arguments are the desk's)."""
    unittest.main(argv=sys.argv[:1], verbosity=2)
