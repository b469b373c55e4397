"""The built program under a real X server: real key and mouse events in, the accessibility
tree out."""
import atexit
import os
import signal
import subprocess
import time

import pyatspi

STEP_TIMEOUT = 10.0
# Grids whose first column is fixed: the coefficients, whose rows carry the equations' numbers.
FIXED_COLUMNS = {"Коэффициенты матрицы А": 1}
CONVERGENCE_TITLE = "График сходимости — Jacobi"
# xdotool matches window names byte by byte in the C locale: the title's ASCII end.
CONVERGENCE_X_TITLE = " Jacobi$"


def wait_for(what, predicate, timeout=STEP_TIMEOUT):
    """Polls predicate until it returns something true; fails the test with `what` (a text, or
    a function giving it at the time) otherwise."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = predicate()
        except Exception:  # the tree changes under our feet while the program works
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what() if callable(what) else what}")
        time.sleep(0.05)


def xdotool(*args, timeout=STEP_TIMEOUT):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True, timeout=timeout).stdout.split()


def descendants(node, cells=True):
    """The nodes under node; with cells false, a table's cells are left out, which are reached
    through the table and would make a search of a grid of 51 × 51 cells take seconds."""
    for child in node:
        if child is None:
            continue
        yield child
        if cells or child.getRoleName() != "table":
            yield from descendants(child, cells)


_accessibility_bus = None


def start_accessibility_bus():
    """Once per session: a client keeps talking to the bus it met first."""
    global _accessibility_bus
    if _accessibility_bus is None:
        _accessibility_bus = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            start_new_session=True, stderr=subprocess.DEVNULL)
        atexit.register(os.killpg, _accessibility_bus.pid, signal.SIGKILL)


class Program:
    """One run of the program; stop() or the context manager ends it and everything it started."""

    def __init__(self, lang="ru_RU.UTF-8", args=()):
        start_accessibility_bus()
        env = dict(os.environ, LANG=lang, LC_ALL="", LC_NUMERIC="",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([os.environ["JACOBI_EXE"], *args], env=env,
                                        start_new_session=True)
        self.window_id = wait_for(lambda: f"the main window of a program that is {self._state()}",
                                  lambda: self._visible_window("Form1"))
        self.app = wait_for("the program in the accessibility tree", self._find_app)
        self.form = wait_for("the form's accessible", lambda: self._top_level("Form1"))
        xdotool("windowfocus", "--sync", self.window_id)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=STEP_TIMEOUT)

    def _state(self):
        code = self.process.poll()
        return "running" if code is None else f"ended with {code}"

    def _visible_window(self, title):
        # The caption names the file open after the title: "Form1 — name.tsv".
        ids = xdotool("search", "--onlyvisible", "--pid", self.process.pid, "--name", f"^{title}")
        return ids[0] if ids else None

    def _find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _top_level(self, name):
        return next((w for w in self.app if w is not None and w.name.startswith(name)), None)

    # --- reading the window back ---

    def control(self, name, role=None):
        """The control whose accessible name is `name` (and role, where a label shares it)."""
        return wait_for(f"control {name!r}", lambda: next(
            (n for n in descendants(self.form, cells=False)
             if n.name == name and role in (None, n.getRoleName())), None))

    def text(self, name):
        node = self.control(name)
        return node.queryText().getText(0, -1)

    def cell_node(self, grid_name, col, row):
        """The data cell the window addresses as [column, row], as a screen reader reaches it:
        the table holds only data cells, the fixed row and column are its headers."""
        table = self.control(grid_name, "table").queryTable()
        return table.getAccessibleAt(row - 1, col - FIXED_COLUMNS.get(grid_name, 0))

    def cell(self, grid_name, col, row):
        """Text of the data cell [column, row] as a screen reader reads it."""
        return self.cell_node(grid_name, col, row).name

    def headers(self, grid_name, col, row):
        """The column and row header a screen reader announces with the data cell [col, row]."""
        table = self.control(grid_name, "table").queryTable()
        fixed = FIXED_COLUMNS.get(grid_name, 0)
        return table.getColumnDescription(col - fixed), table.getRowDescription(row - 1)

    def grid_size(self, grid_name):
        """Data columns and rows, as a screen reader counts them."""
        table = self.control(grid_name, "table").queryTable()
        return table.nColumns, table.nRows

    def focused(self):
        return next((n for n in descendants(self.form)
                     if n.getState().contains(pyatspi.STATE_FOCUSED)
                     and n.getRoleName() != "table cell"), None)

    def focused_name(self):
        node = self.focused()
        return node.name if node is not None else None

    def dialog(self):
        """The open message dialog or error box, announced as an alert: (caption, text)."""
        for window in self.app:
            if window is None or window.getRoleName() != "alert":
                continue
            texts = [n.name for n in descendants(window)
                     if n.getRoleName() == "label" and n.name]
            if texts:
                return window.name, texts[-1]
        return None

    def wait_dialog(self, timeout=STEP_TIMEOUT):
        return wait_for("a message dialog", self.dialog, timeout)

    def dismiss_dialog(self, key="Return"):
        self.wait_dialog()
        self.key(key)
        wait_for("the dialog to close", lambda: self.dialog() is None)

    def no_dialog(self, settle=0.3):
        time.sleep(settle)
        return self.dialog() is None

    # --- real input ---

    def key(self, *keys):
        xdotool("key", "--delay", 30, *keys)

    def type(self, text):
        """Types text, a key each 30 ms; a tab in it is the Tab key."""
        xdotool("type", "--delay", 30, "--", text, timeout=STEP_TIMEOUT + len(text) * 0.3)

    def click(self, name):
        self.click_node(self.control(name))

    def click_node(self, node):
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", x + w // 2, y + h // 2, "click", 1)

    # A node found once stays valid while the program runs.

    @staticmethod
    def press(node):
        """A screen reader's "Press" on a button, through AT-SPI rather than the pointer."""
        action = node.queryAction()
        if action.nActions > 0:  # a disabled button offers none
            action.doAction(0)

    @staticmethod
    def has_state(node, state):
        return node.getState().contains(state)

    def _progress_nodes(self):
        """What the progress window of a long solve holds, nothing while it is not up."""
        for window in self.app:
            if window is not None and window.getRoleName() == "dialog":
                return list(descendants(window))
        return []

    def progress_window(self):
        """The progress window's sweep count, or None while it is not up."""
        texts = [n.name for n in self._progress_nodes() if n.getRoleName() == "label"]
        return next((t for t in texts if t.startswith("Количество итераций=")), None)

    def progress_cancel(self):
        """The progress window's Cancel button, or None while it is not up."""
        return next((n for n in self._progress_nodes() if n.getRoleName() == "push button"),
                    None)

    def convergence_window(self):
        """The open convergence window: (its figures, its plot's description), or None."""
        for window in self.app:
            if (window is None or window.name != CONVERGENCE_TITLE
                    or not window.getState().contains(pyatspi.STATE_SHOWING)):
                continue
            nodes = list(descendants(window))
            plot = next((n for n in nodes if n.name == "График сходимости"), None)
            if plot is not None:
                return ([n.name for n in nodes if n.getRoleName() == "label" and n.name],
                        plot.description)
        return None

    def convergence_window_role(self):
        return next(w.getRoleName() for w in self.app
                    if w is not None and w.name == CONVERGENCE_TITLE)

    def click_cell(self, grid_name, col, row):
        self.click_node(self.cell_node(grid_name, col, row))

    def exit_code(self, timeout=STEP_TIMEOUT):
        return self.process.wait(timeout=timeout)


def frame_of(window_id):
    """The window's frame on the screen, (left, top, right, bottom) in device pixels: its client
    area grown by the frame extents the window manager announces (none without a manager)."""
    info = subprocess.run(["xwininfo", "-id", str(window_id)], check=True, capture_output=True,
                          text=True, timeout=STEP_TIMEOUT).stdout
    field = {k.strip(): v.strip() for k, v in
             (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    w, h = int(field["Width"]), int(field["Height"])
    extents = subprocess.run(["xprop", "-id", str(window_id), "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True, timeout=STEP_TIMEOUT).stdout
    left, right, top, bottom = ([int(v) for v in extents.split("=")[1].split(",")]
                                if "=" in extents else (0, 0, 0, 0))
    return x - left, y - top, x + w + right, y + h + bottom


def work_area():
    """The part of the screen that panels leave free: (left, top, right, bottom)."""
    out = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True, text=True,
                         timeout=STEP_TIMEOUT).stdout
    x, y, w, h = [int(v) for v in out.split("=")[1].split(",")[:4]]
    return x, y, x + w, y + h


class WindowManager:
    """A light window manager for the X server of the session, so that windows get frames."""

    def __enter__(self):
        self.process = subprocess.Popen(["jwm"], start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager", lambda: "=" in subprocess.run(
            ["xprop", "-root", "_NET_WORKAREA"], capture_output=True, text=True).stdout)
        return self

    def __exit__(self, *exc):
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=STEP_TIMEOUT)
