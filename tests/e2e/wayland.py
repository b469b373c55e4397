"""The built program on a real Wayland compositor: Weston's headless backend, no X at all. X
tools see nothing there, so the program is read and driven through the accessibility bus alone.
Weston, not the program, decides where windows stand; nothing here depends on positions."""
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

import pyatspi

from program import descendants, start_accessibility_bus, wait_for

# A slow machine starts a compositor and a Qt program in seconds, not tenths.
START_TIMEOUT = 60.0
SOCKET = "jacobi-e2e"
SYSTEM = "Точность=0,001\n4\t1\t1\t6\n1\t4\t1\t6\n1\t1\t4\t6\n"


class Weston:
    """A headless Weston for the length of a `with` block, its socket in a runtime folder of its
    own."""

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="weston-")
        os.chmod(self.runtime, 0o700)
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
             "--width=1280", "--height=1024"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime), start_new_session=True,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("Weston's socket",
                 lambda: os.path.exists(os.path.join(self.runtime, SOCKET)), START_TIMEOUT)
        return self

    def __exit__(self, *exc):
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=START_TIMEOUT)
        shutil.rmtree(self.runtime, ignore_errors=True)


class OnWeston(unittest.TestCase):
    def test_solve_a_message_and_close_on_wayland(self):
        start_accessibility_bus()
        folder = tempfile.mkdtemp(prefix="jacobi-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        path = os.path.join(folder, "system.tsv")
        with open(path, "w", encoding="utf-8") as system:
            system.write(SYSTEM)
        with Weston() as weston:
            env = dict(os.environ, XDG_RUNTIME_DIR=weston.runtime, WAYLAND_DISPLAY=SOCKET,
                       QT_QPA_PLATFORM="wayland", LANG="ru_RU.UTF-8", LC_ALL="",
                       LC_NUMERIC="", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            env.pop("DISPLAY", None)  # no road to X: Wayland or nothing
            program = subprocess.Popen([os.environ["JACOBI_EXE"], path], env=env,
                                       start_new_session=True)
            self.addCleanup(lambda: program.poll() is None and os.killpg(program.pid,
                                                                          signal.SIGKILL))

            def app():
                return next((a for a in pyatspi.Registry.getDesktop(0)
                             if a is not None and a.get_process_id() == program.pid), None)

            application = wait_for("the program on the accessibility bus", app, START_TIMEOUT)
            form = wait_for("the form", lambda: next(
                (w for w in application if w is not None and w.name == "Form1 — system.tsv"), None),
                START_TIMEOUT)

            def control(name, role):
                return wait_for(f"{name!r}", lambda: next(
                    (n for n in descendants(form, cells=False)
                     if n.name == name and n.getRoleName() == role), None))

            # The system given on the command line, solved by the solve button's press.
            order = control("Порядок матрицы", "text").queryText()
            self.assertEqual(order.getText(0, -1), "3")
            control("Решить систему", "push button").queryAction().doAction(0)
            wait_for("the sweep count", lambda: next(
                (n for n in descendants(form, cells=False)
                 if n.name.startswith("Количество итераций=")), None), START_TIMEOUT)
            solution = control("Решение", "table").queryTable()
            self.assertEqual([solution.getAccessibleAt(row, 0).name for row in range(3)],
                             ["1,00000"] * 3)

            # The solution grid's context menu, opened through the bus, chooses the convergence
            # window; Weston places both.
            table = control("Решение", "table")
            actions = table.queryAction()
            menu = next(i for i in range(actions.nActions) if actions.getName(i) == "ShowMenu")
            actions.doAction(menu)

            def item(caption):
                for window in application:
                    if window is not None and window.getRoleName() == "popup menu":
                        return next((n for n in window if n is not None and n.name == caption),
                                    None)
                return None

            wait_for("the menu's item", lambda: item("График сходимости"), START_TIMEOUT) \
                .queryAction().doAction(0)
            wait_for("the convergence window", lambda: next(
                (w for w in application if w is not None
                 and w.name == "График сходимости — Jacobi"
                 and w.getState().contains(pyatspi.STATE_SHOWING)), None), START_TIMEOUT)

            # An empty precision: the refusal comes as a message box, which OK closes.
            control("Точность", "text").queryEditableText().setTextContents("")
            control("Решить систему", "push button").queryAction().doAction(0)

            def message():
                return next((w for w in application
                             if w is not None and w.getRoleName() == "alert"), None)

            box = wait_for("the message box", message, START_TIMEOUT)
            texts = [n.name for n in descendants(box) if n.getRoleName() == "label" and n.name]
            self.assertTrue(any(t.startswith("Ошибка ввода данных!") for t in texts), texts)
            ok = next(n for n in descendants(box) if n.getRoleName() == "push button")
            ok.queryAction().doAction(0)
            wait_for("the message box to close", lambda: message() is None, START_TIMEOUT)

            control("Close", "push button").queryAction().doAction(0)
            self.assertEqual(program.wait(timeout=START_TIMEOUT), 0)


if __name__ == "__main__":
    unittest.main()
