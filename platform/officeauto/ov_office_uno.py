#!/usr/bin/python3
# The office runner's hand on its private soffice: one JSON request a line
# on standard input, one JSON answer a line on standard output (with the
# request's "id" where it had one). It speaks
# UNO (python3-uno) over the pipe the runner started soffice with, and only
# ever to that soffice. Documents are loaded read-only with macros never
# executed. Every request answers {"ok": true, ...} or {"ok": false,
# "error": text}; nothing a document or the office does ends the script
# but the end of its input.
import collections
import json
import sys
import threading
import time

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.presentation import XSlideShowListener

NEVER_EXECUTE = 0  # com.sun.star.document.MacroExecMode.NEVER_EXECUTE
POS_SIZE = 15  # com.sun.star.awt.PosSize.POSSIZE
EDITING_WIDTH = 800
EDITING_HEIGHT = 600


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


ON_CLICK = 1  # com.sun.star.presentation.EffectNodeType.ON_CLICK
MAIN_SEQUENCE = 4  # com.sun.star.presentation.EffectNodeType.MAIN_SEQUENCE
STEP_WAIT_SECONDS = 3.0
# After its last event of a step the show still sets up the next one for a
# moment; a step asked for then would pass unseen.
SETTLE_GRACE_SECONDS = 0.25
# A state request that waits is answered once the show's state is not the
# one the runner knows, or after its wait; the show is looked at on its
# events and this often besides (its end tells no event).
STATE_LOOK_SECONDS = 0.03
STATE_FIELDS = ("slide", "paused", "step", "steps")
OUTPUT = threading.Lock()


def write_answer(request, answer):
    if isinstance(request, dict) and "id" in request:
        answer["id"] = request["id"]  # which request this answers
    with OUTPUT:
        sys.stdout.write(json.dumps(answer) + "\n")
        sys.stdout.flush()


def answer_of(handler, request):
    try:
        answer = handler(request)
        answer["ok"] = True
    except Exception as error:  # any office error is an answer
        answer = {"ok": False, "error": str(error) or type(error).__name__}
    return answer


class StateWatch:
    # The one state request that waits, answered by a thread of its own so
    # that commands are answered meanwhile. A newer one answers the older
    # at once (the runner has given it up).
    def __init__(self, office):
        self.office = office
        self.changed = threading.Condition()
        self.pending = None
        self.deadline = 0.0
        self.worker = threading.Thread(target=self.run, daemon=True)
        self.worker.start()

    def watch(self, request):
        with self.changed:
            older = self.pending
            self.pending = request
            self.deadline = time.monotonic() + float(request.get("waitMs", 0)) / 1000.0
            self.changed.notify_all()
        if older is not None:
            write_answer(older, answer_of(self.office.state, older))

    def poke(self):
        with self.changed:
            self.changed.notify_all()

    def run(self):
        request = None
        while True:
            with self.changed:
                if request is not None and self.pending is request:
                    self.changed.wait(STATE_LOOK_SECONDS)
                while self.pending is None:
                    self.changed.wait()
                request = self.pending
                due = time.monotonic() >= self.deadline
            answer = answer_of(self.office.state, request)
            known = request.get("known") or {}
            moved = not answer["ok"] or any(answer.get(field) != known.get(field) for field in STATE_FIELDS)
            if not (moved or due):
                continue
            with self.changed:
                if self.pending is not request:
                    continue  # a newer one answered it
                self.pending = None
            write_answer(request, answer)


def children(node):
    found = []
    try:
        items = node.createEnumeration()
    except Exception:
        return found
    while items.hasMoreElements():
        found.append(items.nextElement())
    return found


def node_type(node):
    for value in node.UserData or ():
        if value.Name == "node-type":
            return value.Value
    return -1


class ShowSteps(unohelper.Base, XSlideShowListener):
    # The animation step of the slide shown, as the show tells it, and the
    # steps asked for. The show takes a step only once it has settled after
    # the one before (asked while an effect or a slide change runs, it only
    # ends that one), so steps wait here in order and a thread of this
    # object hands them on; requests are answered at once and the frames
    # keep coming meanwhile. The office calls the listener on threads of
    # its own.
    def __init__(self, office, show):
        self.office = office
        self.show = show
        self.changed = threading.Condition()
        self.step = 0
        self.settled = True
        self.settled_at = 0.0
        self.settle_deadline = 0.0
        self.entries = 0
        self.replaying = False
        self.moves = collections.deque()
        self.closing = False
        self.worker = threading.Thread(target=self.run, daemon=True)
        self.worker.start()

    def ask(self, move):
        with self.changed:
            self.moves.append(move)
            self.changed.notify_all()
            return len(self.moves)

    def close(self):
        with self.changed:
            self.closing = True
            self.changed.notify_all()
        self.worker.join(2.0)

    def ready(self):
        if self.closing:
            return True
        if not self.moves:
            return False
        now = time.monotonic()
        return (self.settled and now >= self.settled_at + SETTLE_GRACE_SECONDS) or now > self.settle_deadline

    def run(self):
        while True:
            with self.changed:
                while not self.ready():
                    self.changed.wait(0.05 if self.moves else None)
                if self.closing:
                    return
                move = self.moves.popleft()
            try:
                self.take(move)
            except Exception:
                pass  # the show ended meanwhile

    def take(self, move):
        # Nothing before the first step of the first slide, nor after the
        # last step of the last one (the office would show its end screen).
        slide = self.show.getCurrentSlideIndex()
        with self.changed:
            step = self.step
        if move > 0 and step >= self.office.steps(slide) and slide + 1 >= self.show.getSlideCount():
            return
        if move < 0 and step == 0 and slide == 0:
            return
        with self.changed:
            self.settled = False
            self.settle_deadline = time.monotonic() + STEP_WAIT_SECONDS
            # Back from a slide's first step the office enters the slide
            # before with all its steps played again.
            self.replaying = move < 0 and step == 0
        if move > 0:
            self.show.gotoNextEffect()
        else:
            self.show.gotoPreviousEffect()
        # Not asked twice: a slow show would take both.

    def settle(self):
        self.settled = True
        self.settled_at = time.monotonic()
        self.changed.notify_all()

    def told(self):
        # The show's state may have changed: a waiting state request looks.
        if self.office.state_watch is not None:
            self.office.state_watch.poke()

    def slideTransitionStarted(self):
        with self.changed:
            self.step = 0
            self.entries += 1
            self.changed.notify_all()
        self.told()

    def beginEvent(self, node):
        kind = node_type(node)
        with self.changed:
            if kind == ON_CLICK:
                self.step += 1
            elif kind == MAIN_SEQUENCE and not self.replaying:
                self.settle()  # a slide entered waits for its first click
        if kind == ON_CLICK:
            self.told()

    def endEvent(self, node):
        if node_type(node) == ON_CLICK:
            with self.changed:
                if not self.replaying:
                    self.settle()

    def slideAnimationsEnded(self):
        with self.changed:
            self.replaying = False
            self.settle()

    def repeat(self, node):
        pass

    def paused(self):
        self.told()

    def resumed(self):
        self.told()

    def slideTransitionEnded(self):
        pass

    def slideEnded(self, reverse):
        self.told()

    def hyperLinkClicked(self, url):
        pass

    def disposing(self, source):
        self.told()


class Office:
    def __init__(self):
        self.context = None
        self.desktop = None
        self.document = None
        self.show = None
        self.steps_shown = None
        self.step_counts = {}
        self.state_watch = None

    def connect(self, request):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % request["pipe"]
        deadline = time.monotonic() + float(request.get("timeoutMs", 60000)) / 1000.0
        while True:
            try:
                self.context = resolver.resolve(url)
                break
            except Exception:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        self.desktop = self.context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", self.context)
        return {}

    def open(self, request):
        arguments = (prop("ReadOnly", True), prop("MacroExecutionMode", NEVER_EXECUTE))
        if request.get("hidden", False):
            arguments = arguments + (prop("Hidden", True),)
        url = uno.systemPathToFileUrl(request["path"])
        # The document this call loaded, never another one of the desktop.
        self.document = self.desktop.loadComponentFromURL(url, "_blank", 0, arguments)
        if self.document is None:
            raise RuntimeError("the office could not open " + request["path"])
        answer = {}
        if not request.get("hidden", False):
            self.wait_until_shown(self.document)
            answer["window"] = self.shrink_editing_window(self.document)
        if self.document.supportsService("com.sun.star.presentation.PresentationDocument"):
            pages = self.document.DrawPages
            answer["slides"] = pages.Count
            if pages.Count > 0:
                first = pages.getByIndex(0)
                answer["width"] = first.Width  # 1/100 mm
                answer["height"] = first.Height
        return answer

    @staticmethod
    def wait_until_shown(document, seconds=10.0):
        # The document window maps a moment after loading; the runner lists
        # the windows it knows before the show's one appears.
        try:
            window = document.CurrentController.Frame.ContainerWindow
        except Exception:
            return
        deadline = time.monotonic() + seconds
        while not window.isVisible() and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.3)

    @staticmethod
    def shrink_editing_window(document):
        # A full-screen show over an editing window as large as the display
        # draws its first picture only: a larger one is made small first.
        try:
            window = document.CurrentController.Frame.ContainerWindow
            size = window.getPosSize()
            if size.Width > EDITING_WIDTH or size.Height > EDITING_HEIGHT:
                try:
                    window.IsMaximized = False
                except Exception:
                    pass  # not a top window of this toolkit
                window.setPosSize(0, 0, EDITING_WIDTH, EDITING_HEIGHT, POS_SIZE)
                time.sleep(0.2)
                size = window.getPosSize()
            return "%dx%d" % (size.Width, size.Height)
        except Exception as error:
            return "unknown (%s)" % error

    def start(self, request):
        presentation = self.document.Presentation
        presentation.IsFullScreen = True
        presentation.IsAlwaysOnTop = True
        presentation.StartWithNavigator = False
        presentation.start()
        deadline = time.monotonic() + float(request.get("timeoutMs", 20000)) / 1000.0
        while presentation.Controller is None:
            if time.monotonic() > deadline:
                raise RuntimeError("the slide show did not start")
            time.sleep(0.05)
        self.show = presentation.Controller
        self.steps_shown = ShowSteps(self, self.show)
        while not self.show.isRunning():
            if time.monotonic() > deadline:
                raise RuntimeError("the slide show did not start")
            time.sleep(0.05)
        # Only a running show takes a listener: one added to its controller
        # before is dropped without a word (the office makes the show's
        # event source as it starts the show), and every step then waited
        # out its STEP_WAIT_SECONDS, taken while the step before still ran.
        self.show.addSlideShowListener(self.steps_shown)
        # A slide change while the show draws its first slide leaves it black.
        time.sleep(0.5)
        return {}

    def controller(self):
        if self.show is None or not self.show.isRunning():
            raise RuntimeError("no slide show runs")
        return self.show

    def state(self, request):
        # Looked at every 30 ms while the runner waits: as few office calls
        # as will do, so that the show's own drawing is never starved.
        if self.show is None:
            raise RuntimeError("no slide show runs")
        slide = self.show.getCurrentSlideIndex()
        return {"slide": slide, "paused": bool(self.show.isPaused()), "step": self.steps_shown.step,
                "steps": self.steps(slide)}

    def steps(self, slide):
        # The clicks of a slide: the groups of its main animation sequence
        # that wait for one (a group that starts with the slide does not).
        if slide in self.step_counts:
            return self.step_counts[slide]
        count = 0
        try:
            for sequence in children(self.document.DrawPages.getByIndex(slide).AnimationNode):
                if node_type(sequence) == MAIN_SEQUENCE:
                    count = sum(1 for group in children(sequence) if not isinstance(group.Begin, (int, float)))
        except Exception:
            count = 0  # a slide without a timing tree has no steps
        self.step_counts[slide] = count
        return count

    def goto(self, request):
        show = self.controller()
        index = int(request["index"])
        if index < 0 or index >= show.getSlideCount():
            raise RuntimeError("no slide %d" % (index + 1))
        show.gotoSlideIndex(index)
        return {}

    # One animation step forward or back (back from a slide's first step:
    # the slide before with all its steps); the show takes it once it has
    # settled.
    def next(self, request):
        self.controller()
        return {"waiting": self.steps_shown.ask(1)}

    def previous(self, request):
        self.controller()
        return {"waiting": self.steps_shown.ask(-1)}

    def pause(self, request):
        self.controller().pause()
        return {}

    def resume(self, request):
        self.controller().resume()
        return {}

    def close(self, request):
        if self.show is not None:
            try:
                self.document.Presentation.end()
            except Exception:
                pass
            self.show = None
            self.steps_shown.close()
            self.steps_shown = None
        if self.document is not None:
            self.document.close(True)
            self.document = None
        return {}

    def sheet(self, request):
        # The first sheet's used area, its column widths and row heights
        # and the shapes of its draw page, all in 1/100 mm.
        sheet = self.document.Sheets.getByIndex(0)
        cursor = sheet.createCursor()
        cursor.gotoStartOfUsedArea(False)
        cursor.gotoEndOfUsedArea(True)
        area = cursor.RangeAddress
        answer = {"firstColumn": area.StartColumn, "firstRow": area.StartRow,
                  "x": cursor.Position.X, "y": cursor.Position.Y,
                  "width": cursor.Size.Width, "height": cursor.Size.Height,
                  "columns": [sheet.Columns.getByIndex(c).Width for c in range(area.StartColumn, area.EndColumn + 1)],
                  "rows": [sheet.Rows.getByIndex(r).Height for r in range(area.StartRow, area.EndRow + 1)],
                  "shapes": []}
        page = sheet.DrawPage
        for index in range(page.Count):
            shape = page.getByIndex(index)
            answer["shapes"].append({"x": shape.Position.X, "y": shape.Position.Y,
                                     "width": shape.Size.Width, "height": shape.Size.Height})
        return answer

    def range_picture(self, request):
        # One block of cells drawn by the office itself, as PNG.
        sheet = self.document.Sheets.getByIndex(0)
        block = sheet.getCellRangeByPosition(int(request["firstColumn"]), int(request["firstRow"]),
                                             int(request["lastColumn"]), int(request["lastRow"]))
        self.document.CurrentController.select(block)
        target = request["file"]
        self.document.storeToURL(uno.systemPathToFileUrl(target),
                                 (prop("FilterName", "calc_png_Export"), prop("SelectionOnly", True)))
        return {"x": block.Position.X, "y": block.Position.Y}

    def shape_picture(self, request):
        shape = self.document.Sheets.getByIndex(0).DrawPage.getByIndex(int(request["index"]))
        exporter = self.context.ServiceManager.createInstanceWithContext("com.sun.star.drawing.GraphicExportFilter",
                                                                         self.context)
        exporter.setSourceDocument(shape)
        exporter.filter((prop("URL", uno.systemPathToFileUrl(request["file"])), prop("MediaType", "image/png")))
        return {}

    def quit(self, request):
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass  # the office ends while answering
        return {}


REQUESTS = {"connect", "open", "start", "state", "goto", "next", "previous", "pause", "resume", "close", "quit",
            "sheet", "range_picture", "shape_picture"}


def main():
    office = Office()
    office.state_watch = StateWatch(office)
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        request = {}
        try:
            request = json.loads(line)
            op = request.get("op", "")
            if op not in REQUESTS:
                raise RuntimeError("unknown request " + str(op))
            handler = getattr(office, op)
        except Exception as error:
            write_answer(request, {"ok": False, "error": str(error) or type(error).__name__})
            continue
        if op == "state" and request.get("waitMs", 0) > 0:
            office.state_watch.watch(request)
            continue
        write_answer(request, answer_of(handler, request))


if __name__ == "__main__":
    main()
