"""The main roads through the program as a user meets them, one scenario per road."""
import html
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
from decimal import ROUND_HALF_UP, Decimal, localcontext
from fractions import Fraction

import pyatspi
from pyatspi import STATE_FOCUSED as FOCUSED, STATE_SENSITIVE as SENSITIVE

from screen_reader import ScreenReader
from program import (CONVERGENCE_TITLE, CONVERGENCE_X_TITLE, Program, WindowManager, descendants,
                     frame_of, wait_for, work_area, xdotool)

ORDER = "Порядок матрицы"
PRECISION = "Точность"
COEFFICIENTS = "Коэффициенты матрицы А"
RIGHT_SIDES = "Правые части В"
SOLUTION = "Решение"
CHANGE = "Изменить"
SOLVE = "Решить систему"

# Orca names the keys pressed: "tab", "left shift", "left control".
KEY_ECHO = re.compile(r"^[a-z ]+$")

M1 = "Ошибка ввода данных!\nПоля должны быть заполнены!"
M2 = "Условие сходимости не выполняется!\nСистема не может быть решена итерационным методом!"


def type_system(program, rows, rights):
    """Types a system into the focused coefficient grid, Tab between cells, Enter to go on."""
    for row in rows:
        for value in row:
            program.type(value)
            program.key("Tab")
    program.key("Return")
    wait_for("focus on the right-hand sides", lambda: program.focused_name() == RIGHT_SIDES)
    for value in rights:
        program.type(value)
        program.key("Tab")
    program.key("Return")


def retype(program, field, text):
    program.click(field)
    # Ctrl+A is a character the field refuses; End and Backspace are not.
    program.key("End", *["BackSpace"] * len(program.text(field)))
    program.type(text)


def set_order(program, order):
    retype(program, ORDER, order)
    program.click(CHANGE)


class StartUp(unittest.TestCase):
    def test_start_up_state(self):
        with Program() as program:
            wait_for("focus on the order button", lambda: program.focused_name() == CHANGE)
            self.assertEqual(program.form.getRoleName(), "frame")  # named Form1, its caption
            self.assertEqual(program.text(ORDER), "")
            self.assertEqual(program.text(PRECISION), "")
            # The fixed row and column are the tables' headers, not counted among the data.
            self.assertEqual(program.grid_size(COEFFICIENTS), (5, 5))
            self.assertEqual(program.grid_size(RIGHT_SIDES), (1, 5))
            self.assertEqual(program.grid_size(SOLUTION), (1, 5))
            self.assertEqual([program.headers(COEFFICIENTS, c, c) for c in range(1, 6)],
                             [(f"i={c}", f"j={c}") for c in range(1, 6)])
            self.assertEqual(program.headers(COEFFICIENTS, 2, 3), ("i=2", "j=3"))
            self.assertEqual(program.headers(RIGHT_SIDES, 0, 4), ("B", "4"))
            self.assertEqual(program.headers(SOLUTION, 0, 1), ("x", "1"))


class SolveByKeyboard(unittest.TestCase):
    def test_enter_chain_and_solution_in_a_comma_locale(self):
        with Program(lang="ru_RU.UTF-8") as program:
            program.click(ORDER)
            program.type("2")
            program.key("Return")
            wait_for("focus on the precision", lambda: program.focused_name() == PRECISION)
            self.assertEqual(program.text(ORDER), "2")
            program.type("0,001")
            program.key("Return")
            wait_for("focus on the order button", lambda: program.focused_name() == CHANGE)
            program.key("space")
            wait_for("focus on the coefficients", lambda: program.focused_name() == COEFFICIENTS)
            self.assertEqual(program.grid_size(COEFFICIENTS), (2, 2))
            type_system(program, [["2", "3"], ["0", "4"]], ["8", "8"])
            wait_for("focus on the solve button", lambda: program.focused_name() == SOLVE)
            program.key("Return")
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 2) == "2,00000")
            self.assertEqual(program.cell(SOLUTION, 0, 1), "1,00000")
            self.assertEqual(program.control("Количество итераций=3", "notification").name,
                             "Количество итераций=3")
            self.assertTrue(program.no_dialog())


class Refusals(unittest.TestCase):
    """What the solve command refuses, each with its message."""

    CASES = [
        ("empty field", [["2", ""], ["0", "4"]], ["8", "8"], "0,001", M1),
        ("column test", [["1", "0"], ["5", "10"]], ["1", "1"], "0,001", M2),
    ]

    def test_messages(self):
        for label, rows, rights, precision, message in self.CASES:
            with self.subTest(label), Program() as program:
                set_order(program, "2")
                program.click(PRECISION)
                program.type(precision)
                program.click_cell(COEFFICIENTS, 1, 1)
                type_system(program, rows, rights)
                program.click(SOLVE)
                self.assertEqual(program.wait_dialog(), ("Jacobi", message))
                program.dismiss_dialog()
                self.assertEqual(program.cell(SOLUTION, 0, 1), "")

    def test_conversion_error_box(self):
        with Program() as program:
            set_order(program, "99999999999")
            self.assertEqual(program.wait_dialog(),
                             ("Jacobi", "'99999999999' is not a valid integer value."))
            program.dismiss_dialog()
            self.assertEqual(program.grid_size(COEFFICIENTS), (5, 5))


class OrderChange(unittest.TestCase):
    def test_shrink_hides_and_grow_restores(self):
        with Program() as program:
            program.click_cell(COEFFICIENTS, 4, 4)
            program.type("-7")
            program.click_cell(RIGHT_SIDES, 0, 5)
            program.type("12")
            set_order(program, "2")
            wait_for("the shrunk grid", lambda: program.grid_size(COEFFICIENTS) == (2, 2))
            self.assertEqual(program.grid_size(RIGHT_SIDES), (1, 2))
            set_order(program, "5")
            wait_for("the grown grid", lambda: program.grid_size(COEFFICIENTS) == (5, 5))
            self.assertEqual(program.cell(COEFFICIENTS, 4, 4), "-7")
            self.assertEqual(program.cell(RIGHT_SIDES, 0, 5), "12")
            self.assertEqual(program.headers(COEFFICIENTS, 1, 4), ("i=1", "j=4"))


class KeystrokeFilters(unittest.TestCase):
    CASES = [
        (ORDER, "1a2", "Вводить можно только цифры!", "12"),
        (PRECISION, "0.5", "Вводить можно только цифры и запятую!", "05"),
    ]

    def test_refused_character_in_a_field(self):
        for field, typed, message, kept in self.CASES:
            with self.subTest(field), Program() as program:
                program.click(field)
                program.type(typed[:-2])
                program.type(typed[-2])
                self.assertEqual(program.wait_dialog(), ("Jacobi", message))
                program.dismiss_dialog()
                program.type(typed[-1])
                self.assertEqual(program.text(field), kept)

    def test_refused_character_in_a_cell(self):
        with Program() as program:
            program.click_cell(COEFFICIENTS, 1, 1)
            program.type("1")
            program.type(",")
            self.assertEqual(program.wait_dialog(),
                             ("Jacobi", 'Вводить можно только цифры и знак "минус"!'))
            program.dismiss_dialog()
            program.type("5")
            wait_for("the cell text", lambda: program.cell(COEFFICIENTS, 1, 1) == "15")


class ModifiedKeys(unittest.TestCase):
    def test_alt_meta_and_ctrl_keys_type_nothing_and_alt_c_closes(self):
        with Program() as program:
            program.click(ORDER)
            program.type("12")
            program.key("alt+a", "alt+period", "alt+minus", "alt+space", "alt+5", "super+a",
                        "ctrl+5", "ctrl+KP_5")
            self.assertTrue(program.no_dialog())
            self.assertEqual(program.text(ORDER), "12")
            program.click_cell(RIGHT_SIDES, 0, 1)
            program.type("4")
            program.key("alt+comma", "alt+a", "super+comma")
            program.type("5")
            self.assertTrue(program.no_dialog())
            wait_for("the cell text", lambda: program.cell(RIGHT_SIDES, 0, 1) == "45")
            program.key("alt+c")
            self.assertEqual(program.exit_code(), 0)


class ConvergenceWindow(unittest.TestCase):
    """x(k) = (-1/2)^k (1, 1): the largest change halves every sweep, 3/4096 after 12 sweeps."""

    def test_opens_from_the_solution_grid_and_follows_the_next_solve(self):
        with WindowManager(), Program() as program:
            set_order(program, "2")
            wait_for("the order-2 grid", lambda: program.grid_size(COEFFICIENTS) == (2, 2))
            retype(program, PRECISION, "0,001")
            program.click_cell(COEFFICIENTS, 1, 1)
            type_system(program, [["2", "1"], ["1", "2"]], ["0", "0"])
            program.key("Return")
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 1) == "0,00024")

            program.click_cell(SOLUTION, 0, 1)
            program.key("shift+F10", "Up", "Up", "Up", "Up", "Up", "Return")  # above report, help
            figures, trend = wait_for("the convergence window", program.convergence_window)
            for figure in ["Заданная точность достигнута.", "Количество итераций=12",
                           "Скорость сходимости q (изменение за итерацию умножается на q, "
                           "итерации 6–12)=0,50000",
                           "Оценка погрешности по наблюдаемой скорости (не гарантирована, "
                           "q/(1−q)·изменение)=7,324E-04",
                           "Невязка max|A·x−B| (в 80 битах)=7,324E-04"]:
                self.assertIn(figure, figures)
            self.assertTrue(trend.startswith("Наибольшее изменение убывает"), trend)
            self.assertEqual(program.convergence_window_role(), "frame")
            window = xdotool("search", "--onlyvisible", "--name", CONVERGENCE_X_TITLE)[0]
            self.assertNotEqual(framed(window), framed(program.window_id))

            xdotool("windowactivate", "--sync", program.window_id)
            retype(program, PRECISION, "0,000001")
            program.click(SOLVE)
            wait_for("the window to follow the solve",
                     lambda: "Количество итераций=22" in program.convergence_window()[0])

            xdotool("windowactivate", "--sync", window)
            program.key("Escape")
            wait_for("the window to close", lambda: program.convergence_window() is None)
            self.assertEqual(subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                             CONVERGENCE_X_TITLE],
                                            capture_output=True).returncode, 1)
            self.assertEqual(program.cell(SOLUTION, 0, 1), "0,00000")


def framed(window_id):
    """The frame of a window once the window manager has framed it."""
    return wait_for("the window's frame", lambda: subprocess.run(
        ["xprop", "-id", str(window_id), "_NET_FRAME_EXTENTS"], capture_output=True,
        text=True).stdout.count(",") == 3 and frame_of(window_id))


def centred_dialog_frame(test):
    """The frame of the program's dialog, checked to stand centred on the screen."""
    dialog = xdotool("search", "--onlyvisible", "--name", "^Jacobi$")[0]
    time.sleep(0.3)  # a late move would show here
    left, top, right, bottom = framed(dialog)
    width, height = map(int, xdotool("getdisplaygeometry"))
    test.assertLessEqual(abs((left + right) - width), 1)
    test.assertLessEqual(abs((top + bottom) - height), 1)
    return left, top, right, bottom


class FramedDialogs(unittest.TestCase):
    def test_error_box_is_centred_by_its_frame_and_breaks_a_long_word(self):
        digits = "9" * 301
        with WindowManager(), Program() as program:
            set_order(program, digits)
            caption, text = program.wait_dialog()
            self.assertEqual(caption, "Jacobi")
            self.assertIn("\n", text)  # broken inside the word
            self.assertEqual(text.replace("\n", ""), f"'{digits}' is not a valid integer value.")
            left, _, right, _ = centred_dialog_frame(self)
            width, _ = map(int, xdotool("getdisplaygeometry"))
            self.assertLess(right - left, width / 2 + 100)
            program.dismiss_dialog()


class SmallScreen(unittest.TestCase):
    """Run on a 1920 x 1080 server with QT_SCALE_FACTOR=2: the window does not fit there."""

    def test_window_moves_only_as_far_as_the_screen_needs(self):
        with WindowManager(), Program() as program:
            area = work_area()
            left, top, right, bottom = framed(program.window_id)
            self.assertEqual((right, bottom), area[2:])
            self.assertGreaterEqual(left, area[0])
            self.assertGreaterEqual(top, area[1])


def clipboard_in(text):
    """Another program owns the clipboard with text, as a spreadsheet after its copy."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)


def clipboard_out():
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                          text=True, timeout=10).stdout


def paste_system(program, rows, rights):
    """Pastes A at A(1,1) and B at B(1) as blocks copied from a spreadsheet."""
    n = len(rights)
    program.click_cell(COEFFICIENTS, 1, 1)
    clipboard_in("".join("\t".join(row) + "\r\n" for row in rows))
    program.key("shift+Insert")
    wait_for("the pasted coefficients", lambda: program.cell(COEFFICIENTS, n, n) == rows[-1][-1])
    program.click_cell(RIGHT_SIDES, 0, 1)
    clipboard_in("".join(value + "\n" for value in rights))
    program.key("shift+Insert")
    wait_for("the pasted right-hand sides", lambda: program.cell(RIGHT_SIDES, 0, n) == rights[-1])


class BlockPaste(unittest.TestCase):
    def test_block_in_solve_block_out(self):
        with Program() as program:
            set_order(program, "3")
            wait_for("the order-3 grid", lambda: program.grid_size(COEFFICIENTS) == (3, 3))
            program.click(PRECISION)
            program.type("0,0001")
            program.click_cell(COEFFICIENTS, 1, 1)
            clipboard_in("4\t1\t1\r\n1\t4\t1\r\n1\t1\t4\r\n")
            program.key("shift+Insert")
            wait_for("the pasted coefficients", lambda: [
                [program.cell(COEFFICIENTS, c, r) for c in range(1, 4)] for r in range(1, 4)]
                == [["4", "1", "1"], ["1", "4", "1"], ["1", "1", "4"]])
            program.click_cell(RIGHT_SIDES, 0, 1)
            clipboard_in("6\n6\n6\n")
            program.key("shift+Insert")
            wait_for("the pasted right-hand sides",
                     lambda: [program.cell(RIGHT_SIDES, 0, r) for r in range(1, 4)] == ["6"] * 3)
            self.assertTrue(program.no_dialog())
            program.click(SOLVE)
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 3) == "1,00000")

            program.click_cell(SOLUTION, 0, 1)
            x, y, w, h = program.cell_node(SOLUTION, 0, 3).queryComponent().getExtents(0)
            xdotool("keydown", "shift", "mousemove", "--sync", x + w // 2, y + h // 2,
                    "click", 1, "keyup", "shift")
            program.key("ctrl+c")
            wait_for(lambda: f"the solution on the clipboard, not {clipboard_out()!r}",
                     lambda: clipboard_out() == "1,00000\n1,00000\n1,00000")




def convergence_node(program, name, role):
    """A node of the open convergence window by its name and role, or None."""
    for window in program.app:
        if window is None or window.name != CONVERGENCE_TITLE:
            continue
        for node in descendants(window):
            if node.name == name and node.getRoleName() == role:
                return node
    return None


def fixed(value):
    """Five decimals, halves away from zero, the comma between: the solution grid's form."""
    with localcontext() as context:
        context.prec = 60
        exact = Decimal(value.numerator) / Decimal(value.denominator)
        return str(exact.quantize(Decimal("0.00001"), rounding=ROUND_HALF_UP)).replace(".", ",")


def jacobi_table(a, b, eps):
    """The table rows of the iteration from (1, ..., 1), in exact fractions."""
    n = len(b)
    x = [Fraction(1)] * n
    rows = ["\t".join(["0"] + [fixed(v) for v in x] + [""])]
    sweep = 0
    while True:
        new = [(b[i] - sum(a[i][j] * x[j] for j in range(n) if j != i)) / a[i][i]
               for i in range(n)]
        change = max(abs(new[i] - x[i]) for i in range(n))
        x, sweep = new, sweep + 1
        rows.append("\t".join([str(sweep)] + [fixed(v) for v in x]
                              + [f"{float(change):.3E}".replace(".", ",")]))
        if change < eps:
            return rows


class IterationTable(unittest.TestCase):
    """The textbook system with the solution (1, 2, -1, 1), worked from (1, 1, 1, 1)."""

    A = [[10, -1, 2, 0], [-1, 11, -1, 3], [2, -1, 10, -1], [0, 3, -1, 8]]
    B = [6, 25, -11, 15]

    def test_the_whole_table_copied_from_its_menu(self):
        with WindowManager(), Program() as program:
            set_order(program, "4")
            wait_for("the order-4 grid", lambda: program.grid_size(COEFFICIENTS) == (4, 4))
            retype(program, PRECISION, "0,0001")
            program.click_cell(COEFFICIENTS, 1, 1)
            type_system(program, [[str(v) for v in row] for row in self.A],
                        [str(v) for v in self.B])
            program.key("Return")
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 2) == "2,00001")

            program.click_cell(SOLUTION, 0, 1)
            program.key("shift+F10", "Up", "Up", "Up", "Up", "Up", "Return")  # above report, help
            wait_for("the convergence window", program.convergence_window)
            program.click_node(wait_for("the tab of the table",
                                        lambda: convergence_node(program, "Итерации", "page tab")))
            table = wait_for("the table", lambda: convergence_node(program, "Итерации", "table"))
            wait_for("the table shown", lambda: table.getState().contains(pyatspi.STATE_SHOWING))
            program.click_node(table.queryTable().getAccessibleAt(0, 0))
            program.key("shift+F10", "Up", "Return")  # Копировать всё
            expected = ["k\tx1\tx2\tx3\tx4\tmax|Δx|"] + jacobi_table(
                [[Fraction(v) for v in row] for row in self.A], [Fraction(v) for v in self.B],
                Fraction(1, 10000))
            wait_for(lambda: f"the table on the clipboard, not {clipboard_out()!r}",
                     lambda: clipboard_out().split("\n") == expected)


def extents(node):
    return node.queryComponent().getExtents(0)


def rows_in_view(program, grid_name, col, rows):
    """The data rows whose cell in column col lies wholly inside the grid on the screen."""
    gx, gy, gw, gh = extents(program.control(grid_name, "table"))
    shown = []
    for row in range(1, rows + 1):
        x, y, w, h = extents(program.cell_node(grid_name, col, row))
        if gy <= y and y + h <= gy + gh:
            shown.append(row)
    return shown


class FaultyCellAndGrowingGrids(unittest.TestCase):
    """An order-50 system from a spreadsheet with a full stop for a decimal comma in A(37,41)."""

    def test_the_faulty_cell_is_found_and_the_grids_grow_in_line(self):
        with Program() as program:
            set_order(program, "50")
            wait_for("the order-50 grid", lambda: program.grid_size(COEFFICIENTS) == (50, 50))
            program.click(PRECISION)
            program.type("0,001")
            rows = [["100" if j == i else "1" for j in range(1, 51)] for i in range(1, 51)]
            rows[36][40] = "281.25"
            paste_system(program, rows, ["1"] * 50)
            coefficients = program.control(COEFFICIENTS, "table").queryTable()

            program.click(SOLVE)
            self.assertEqual(program.wait_dialog(),
                             ("Jacobi", "'281.25' is not a valid floating point value."))
            program.dismiss_dialog()
            wait_for("focus on the coefficients", lambda: program.focused_name() == COEFFICIENTS)
            wait_for("A(37,41) current", lambda: coefficients.isSelected(36, 40))
            self.assertIn(37, rows_in_view(program, COEFFICIENTS, 41, 50))
            x, y, w, h = extents(program.cell_node(COEFFICIENTS, 41, 37))
            gx, gy, gw, gh = extents(program.control(COEFFICIENTS, "table"))
            self.assertTrue(gx <= x and x + w <= gx + gw, (x, w, gx, gw))

            before = len(rows_in_view(program, COEFFICIENTS, 41, 50))
            xdotool("windowsize", "--sync", program.window_id, 1100, 760)
            wait_for("more rows in view",
                     lambda: len(rows_in_view(program, COEFFICIENTS, 41, 50)) > before)
            program.key("ctrl+End")
            wait_for("the last equation in view",
                     lambda: 50 in rows_in_view(program, COEFFICIENTS, 50, 50))
            for row in range(40, 51):
                a = extents(program.cell_node(COEFFICIENTS, 50, row))
                self.assertEqual(extents(program.cell_node(RIGHT_SIDES, 0, row))[1], a[1], row)
                self.assertEqual(extents(program.cell_node(SOLUTION, 0, row))[1], a[1], row)


class PressesDuringALongSolve(unittest.TestCase):
    """Order 50 made of 25 blocks [[1, -1], [-1, 1]] with right-hand sides 1 drifts for ever,
    each sweep adding 1 to every x: with precision 1 it would run to the sweep limit, seconds
    away, so it is still running when the user cancels it.

    The scenarios share one running program, given the system once: each leaves it as it found
    it, the solve button focused and nothing else up, but the last, whose two roads end it; the
    second road has a program of its own. A scenario left unfinished costs the next a new one."""

    program = None

    @classmethod
    def setUpClass(cls):
        cls.enterClassContext(WindowManager())

    def running_program(self):
        """The shared program, idle with the keyboard on the solve button; started anew and
        given the system when there is none, or when the last scenario left it otherwise."""
        cls = type(self)
        if cls.program is not None and (cls.program.process.poll() is not None
                                        or cls.program.dialog() is not None
                                        or cls.program.progress_window() is not None):
            cls.program.stop()
            cls.program = None
        if cls.program is None:
            cls.program = Program()
            self.addClassCleanup(cls.program.stop)
            self.enter_drifting_system(cls.program)
        solve = cls.program.control(SOLVE)
        wait_for("focus on the solve button", lambda: cls.program.has_state(solve, FOCUSED))
        return cls.program

    def enter_drifting_system(self, program):
        program.click(PRECISION)
        program.type("1")
        set_order(program, "50")
        wait_for("the grown grid", lambda: program.grid_size(COEFFICIENTS) == (50, 50))
        rows = [["1" if j == i else "-1" if j == i ^ 1 else "0" for j in range(50)]
                for i in range(50)]
        paste_system(program, rows, ["1"] * 50)
        table = program.control(COEFFICIENTS, "table").queryTable()
        self.assertEqual(table.getAccessibleAt(49, 48).name, "-1")
        program.key("Return")  # from the right-hand sides on to the solve button

    def cancel(self, program):
        """Cancel in the progress window: the solve ends short of the sweep limit, and says so."""
        # The last scenario's Cancel stood here, and a move to where the pointer stands already
        # never ends.
        xdotool("mousemove", 1, 1)
        program.click_node(wait_for("the progress window's Cancel", program.progress_cancel))
        caption, text = program.wait_dialog()
        self.assertEqual(caption, "Jacobi")
        stopped = "Заданная точность не достигнута!\nКоличество выполненных итераций="
        self.assertTrue(text.startswith(stopped), text)
        self.assertLess(int(text[len(stopped):]), 1000000)
        program.dismiss_dialog()

    def test_presses_start_nothing(self):
        program = self.running_program()
        solve, change = program.control(SOLVE), program.control(CHANGE)
        close = program.control("Close", "push button")

        program.press(solve)
        wait_for("the progress window", program.progress_window)
        self.assertFalse(program.has_state(solve, SENSITIVE))
        self.assertFalse(program.has_state(change, SENSITIVE))
        self.assertTrue(program.has_state(close, SENSITIVE))
        for _ in range(5):
            program.press(solve)
            program.press(change)
            time.sleep(0.05)
        self.cancel(program)
        # A press kept for later would have started a solve, whose window comes up within
        # half a second, or changed the order.
        self.assertTrue(program.no_dialog(settle=1.0))
        self.assertIsNone(program.progress_window())
        self.assertEqual(program.grid_size(COEFFICIENTS), (50, 50))
        self.assertTrue(program.has_state(solve, SENSITIVE))

    def test_enter_twice_on_solve_leaves_the_program_running(self):
        """The second Enter waits in the queue while the solve starts; once the form is busy it
        must find no control. It used to land on Close, the one control left enabled, and the
        program ended with the system lost."""
        program = self.running_program()
        solve = program.control(SOLVE)
        program.key("Return")
        time.sleep(0.2)
        program.key("Return")
        wait_for("the progress window", program.progress_window)
        # Neither closed nor cancelled by the second Enter: the solve goes on. A short
        # look, as the sweep limit is a few seconds from the start.
        time.sleep(0.2)
        self.assertIsNone(program.process.poll())
        self.assertIsNotNone(program.progress_window())
        self.cancel(program)
        self.assertIsNone(program.process.poll())
        self.assertEqual(program.grid_size(COEFFICIENTS), (50, 50))
        wait_for("focus back on the solve button", lambda: program.has_state(solve, FOCUSED))

    def test_progress_window_is_centred_by_its_frame(self):
        program = self.running_program()
        program.press(program.control(SOLVE))
        wait_for("the progress window", program.progress_window)
        centred_dialog_frame(self)
        program.key("Escape")
        program.dismiss_dialog()

    def test_then_close_stops_the_solve_and_ends_the_program(self):
        """Close pressed as a screen reader does, and Alt+C typed in the progress window."""
        for road in ("Close pressed", "Alt+C in the progress window"):
            with self.subTest(road):
                program = self.running_program()
                if road == "Close pressed":
                    program.press(program.control(SOLVE))
                    wait_for("the progress window", program.progress_window)
                    program.press(program.control("Close", "push button"))
                else:
                    program.key("Return")
                    wait_for("the progress window", program.progress_window)
                    program.key("alt+c")
                self.assertEqual(program.exit_code(), 0)


class SolveWithAScreenReader(unittest.TestCase):
    """A blind user with Orca: the keyboard alone, and what Orca says at each step."""

    def assert_heard_once(self, orca, move, place, value):
        """After move, Orca names the cell's editor once and reads its whole value once, as
        selected (typing replaces it), and says nothing else of the text: no part of the value,
        no selection taken away."""
        mark = orca.mark()
        move()
        orca.wait_said(f"cell {place}", lambda u: u == f"{place} text.", mark)
        orca.wait_said(f"its value {value}", lambda u: u == f"{value} selected.", mark)
        orca.settle()
        said = [u for u in orca.said_since(mark)
                if u not in ("tab", "left shift", "return", "escape")]
        print(f"{place}: {said}")  # for the record of what Orca said
        self.assertEqual(said.count(f"{place} text."), 1, said)
        self.assertEqual(said.count(f"{value} selected."), 1, said)
        self.assertEqual(said.index(f"{value} selected."), said.index(f"{place} text.") + 1, said)
        self.assertFalse([u for u in said if "selected" in u and u != f"{value} selected."],
                         said)

    def test_order_system_solve_and_a_message_heard(self):
        with ScreenReader() as orca, Program() as program:
            orca.wait_said("the focused button", lambda u: u == "Изменить push button.")
            program.key("shift+Tab", "shift+Tab")
            orca.wait_said("the order field", lambda u: u.startswith("Порядок матрицы"))
            program.type("3")
            program.key("Return")
            orca.wait_said("the precision field", lambda u: u.startswith("Точность"))
            program.type("0,001")
            program.key("Return")
            mark = orca.mark()
            orca.wait_said("the order button", lambda u: u.startswith("Изменить"), mark)
            program.key("space")
            orca.wait_said("a table of three by three", lambda u: u.startswith(
                "table with 3 rows 3 columns"), mark)

            rows = [["4", "1", "1"], ["1", "4", "1"], ["1", "1", "4"]]
            for j, row in enumerate(rows, 1):
                for i, value in enumerate(row, 1):
                    mark = orca.mark()
                    program.type(value)
                    if (j, i) == (1, 1):  # the first character opens the first cell's editor
                        orca.wait_said("the first cell", lambda u: u == "j=1, i=1 text.", mark)
                    program.key("Tab")
                    nxt = f"j={j + (i == 3)}, i={i % 3 + 1}" if (j, i) != (3, 3) else "j=1, i=1"
                    orca.wait_said(f"cell {nxt}", lambda u, n=nxt: u.startswith(n + " text"),
                                   mark)
            # Arriving in a cell, Orca says its place and its whole value once, nothing more.
            moves = [("Right", "j=1, i=2", "1"), ("Down", "j=2, i=2", "4"),
                     ("Left", "j=2, i=1", "1"), ("Up", "j=1, i=1", "4"),
                     ("Tab", "j=1, i=2", "1"), ("shift+Tab", "j=1, i=1", "4")]
            for key, place, value in moves:
                self.assert_heard_once(orca, lambda k=key: program.key(k), place, value)

            mark = orca.mark()
            program.key("Return")  # browsing there: the cell is read by its place
            orca.wait_said("B(1)", lambda u: u.startswith("B 1"), mark)
            for k in range(1, 4):
                mark = orca.mark()
                program.type("6")
                if k == 1:
                    orca.wait_said("B(1)'s editor", lambda u: u == "B 1 text.", mark)
                program.key("Tab")
                nxt = f"B {k % 3 + 1}"
                orca.wait_said(f"cell {nxt}", lambda u, n=nxt: u.startswith(n + " text"), mark)
            self.assert_heard_once(orca, lambda: program.key("Down"), "B 2", "6")
            self.assert_heard_once(orca, lambda: program.key("Up"), "B 1", "6")
            # Back from an error box, the cell is heard whole as well.
            mark = orca.mark()
            program.type("a")
            orca.wait_said("the refusal", lambda u: u.startswith("Вводить можно"), mark)
            self.assert_heard_once(orca, program.dismiss_dialog, "B 1", "6")
            # A context menu says its first item as it opens.
            mark = orca.mark()
            program.key("shift+F10")
            orca.wait_said("the menu's first item", lambda u: u == "Копировать.", mark)
            program.key("Escape")
            orca.settle()

            mark = orca.mark()
            program.key("Return")
            orca.wait_said("the solve button", lambda u: u == "Решить систему push button.",
                           mark)

            mark = orca.mark()
            program.key("Return")
            count = wait_for("the sweep count", lambda: program.control(
                "Количество итераций=1", "notification"))
            heard = orca.wait_said("the sweep count", lambda u: "Количество итераций=" in u, mark)
            self.assertEqual(heard, f"notification {count.name}.")
            self.assertEqual(program.focused_name(), SOLVE)

            # The solution, two steps back in the tab order, past Close.
            mark = orca.mark()
            program.key("shift+Tab")
            orca.wait_said("the close button", lambda u: u == "Close push button.", mark)
            program.key("shift+Tab")
            orca.wait_said("x(1)", lambda u: u.startswith("x 1"), mark)
            self.assertIn("1,00000.", orca.said_since(mark))  # its content, then its place

            mark = orca.mark()
            program.key("Tab", "Tab", "Tab")
            orca.wait_said("the order field", lambda u: u.startswith("Порядок матрицы"), mark)
            mark = orca.mark()
            program.type("a")
            message = "Вводить можно только цифры!"
            orca.wait_said("the message", lambda u: u == message, mark)
            orca.wait_said("the OK button", lambda u: u == "OK push button.", mark)
            orca.settle()
            self.assertEqual(orca.said_since(mark).count(message), 1, orca.said_since(mark))
            program.dismiss_dialog()

            # A field is read whole, and a word asked for at its end leaves the program alive.
            program.type("20")
            # Orca, still echoing the digits, would ask which control has the keyboard once the
            # Tab has moved it, and take the field's arrival as already told.
            orca.settle()
            mark = orca.mark()
            program.key("Tab")
            orca.wait_said("the precision field", lambda u: u.startswith(PRECISION), mark)
            mark = orca.mark()
            program.key("shift+Tab")
            self.assert_field_read_whole(orca, mark, ORDER, "20")
            mark = orca.mark()
            program.key("End", "ctrl+Left", "ctrl+Right")
            self.assertEqual(program.text(ORDER), "20")
            orca.settle()
            print(f"End, Ctrl+Left, Ctrl+Right: {orca.said_since(mark)}")
            mark = orca.mark()
            program.key("Tab")  # on to the precision field, read whole too
            self.assert_field_read_whole(orca, mark, PRECISION, "0,001")
            mark = orca.mark()
            program.key("End", "ctrl+Left", "ctrl+Left", "ctrl+Right")
            self.assertEqual(program.text(PRECISION), "0,001")
            orca.settle()
            print(f"End, Ctrl+Left twice, Ctrl+Right: {orca.said_since(mark)}")
            program.key("shift+Tab")
            program.type("3")  # the order back as solved

            # Back into A by Tab, the place before the value.
            mark = orca.mark()
            program.key("Tab", "Tab")
            orca.wait_said("the order button", lambda u: u.startswith(CHANGE), mark)
            mark = orca.mark()
            program.key("Tab")
            self.assert_place_then_value(orca, mark, "j=1, i=1", "4")

            # A column that fails the test: after the message, its diagonal cell's place and then
            # the figures of its column.
            program.type("1")
            program.key("Return")  # on to B, and from there to the solve button
            program.key("Return")
            wait_for("focus on the solve button", lambda: program.focused_name() == SOLVE)
            mark = orca.mark()
            program.key("Return")
            orca.wait_said("the convergence message", lambda u: u.startswith("Условие"), mark)
            mark = orca.mark()
            program.dismiss_dialog()
            note = "Столбец 1: |a₁₁| = 1 меньше суммы остальных 2"
            self.assert_place_then_value(orca, mark, "j=1, i=1", "1", note)

    def assert_field_read_whole(self, orca, mark, name, value):
        """The field is named, then its whole value read as selected, and nothing else said of
        its text."""
        orca.wait_said(f"the field {name}", lambda u: u == f"{name} text.", mark)
        orca.wait_said(f"its value {value}", lambda u: u == f"{value} selected.", mark)
        orca.settle()
        said = [u for u in orca.said_since(mark) if not KEY_ECHO.match(u)]
        print(f"{name}: {said}")
        self.assertEqual(said, [f"{name} text.", f"{value} selected."])

    def assert_place_then_value(self, orca, mark, place, value, note=None):
        """Arriving in a grid, Orca says the cell's place before its value, and its note after
        the place."""
        orca.wait_said(f"the value {value}", lambda u: u == f"{value} selected.", mark)
        if note is not None:
            orca.wait_said("the note", lambda u: note in u, mark)
        orca.settle()
        said = orca.said_since(mark)
        print(f"arriving at {place}: {said}")
        at = next((i for i, u in enumerate(said) if u.startswith(place)), None)
        self.assertIsNotNone(at, said)
        self.assertLess(at, said.index(f"{value} selected."), said)
        if note is not None:
            self.assertLess(at, next(i for i, u in enumerate(said) if note in u), said)

    def test_the_progress_window_is_heard_while_it_is_up(self):
        """A solve at order 50: Orca says the progress window before the result. It works
        through the notices in turn, and skips a window gone by the time it comes to it: the
        greying of the form's cells no longer stands before it."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "drifting.tsv")
        with open(path, "wb") as file:
            file.write(drifting_file())
        # A window manager, as on a desktop, makes the progress window the active one.
        with WindowManager(), ScreenReader() as orca, Program(args=[path]) as program:
            orca.wait_said("the focused button", lambda u: u == "Изменить push button.")
            orca.settle()
            mark = orca.mark()
            program.click(SOLVE)
            xdotool("search", "--sync", "--onlyvisible", "--name", "^Jacobi$")
            shown = time.monotonic()
            # Its name, or its Cancel button, which has the keyboard in it.
            window = orca.wait_said("the progress window", lambda u: u.startswith(
                ("Идёт решение", "Отмена push button")), mark)
            print(f"the progress window heard {time.monotonic() - shown:.2f} s after it came "
                  f"up: {orca.said_since(mark)}")
            said = orca.said_since(mark)
            self.assertFalse([u for u in said[:said.index(window)] if u.startswith("alert")],
                             said)
            if program.progress_window() is not None:
                program.key("Escape")
            caption, text = program.wait_dialog(timeout=30)
            self.assertTrue(text.startswith("Заданная точность не достигнута!"), text)
            program.dismiss_dialog()


class Closing(unittest.TestCase):
    def test_close_button_ends_the_program(self):
        with Program() as program:
            program.click("Close")
            self.assertEqual(program.exit_code(), 0)

    def test_close_box_under_the_save_dialog_cancels_it_and_ends_the_program(self):
        """The window manager's close box, which Qt would drop while a dialog blocks the
        window: the dialog goes, nothing is written, the program ends."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        with WindowManager(), Program() as program:
            program.key("ctrl+s")
            dialog = wait_for("the save dialog", lambda: next(
                (w for w in xdotool("search", "--onlyvisible", "--pid", program.process.pid)
                 if w != program.window_id), None))
            xdotool("windowfocus", "--sync", dialog)
            program.type(os.path.join(folder, "s.tsv"))
            # The close box at the right end of the window's title bar.
            _, top, right, _ = frame_of(program.window_id)
            xdotool("mousemove", "--sync", str(right - 15), str(top + 13), "click", "1")
            self.assertEqual(program.exit_code(), 0)
        self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()


def order_fifty_file():
    """A system of order 50 as the program saves it: precision line, tabs, comma decimals; its
    diagonal dominates every column, and the off-diagonal ones and minus twos give every digit of
    the solution something to do."""
    n = 50
    lines = ["Точность=0,0000000001"]
    for i in range(1, n + 1):
        row = [f"{4 * n},5" if i == j else ("1" if (i + j) % 3 else "-2") for j in range(1, n + 1)]
        lines.append("\t".join(row + [f"{i * 7 % 11},3"]))
    return ("\n".join(lines) + "\n").encode()


def drifting_file():
    """Order 50 made of blocks [[1, −1], [−1, 1]] with right-hand sides 1: from x = 1 every sweep
    adds 1 to every x, so it never settles, and it runs for seconds to the sweep limit."""
    n = 50
    lines = ["Точность=1"]
    for i in range(n):
        row = ["1" if j == i else "-1" if j == i ^ 1 else "0" for j in range(n)]
        lines.append("\t".join(row + ["1"]))
    return ("\n".join(lines) + "\n").encode()


def solve_by_script(path, *options):
    env = dict(os.environ, LC_ALL="ru_RU.UTF-8")
    env.pop("DISPLAY", None)
    return subprocess.run([os.environ["JACOBI_SOLVE"], *options, path], env=env, check=True,
                          capture_output=True, text=True, timeout=60).stdout.splitlines()


class SystemFile(unittest.TestCase):
    """Jacobi FILE, a solve, Ctrl+S under another name in Qt's own dialog, and the solution copied
    with every digit, which is what jacobi-solve --full prints for the same file."""

    def test_open_from_the_command_line_solve_save_and_copy(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        original = os.path.join(folder, "system.tsv")
        copy = os.path.join(folder, "copy.tsv")
        with open(original, "wb") as file:
            file.write(order_fifty_file())
        shown = solve_by_script(original)
        full = solve_by_script(original, "--full")
        self.assertEqual(shown[-1], full[-1])

        with WindowManager(), Program(args=[original]) as program:
            wait_for("the order of the file", lambda: program.text(ORDER) == "50")
            self.assertEqual(program.text(PRECISION), "0,0000000001")
            self.assertEqual(program.grid_size(COEFFICIENTS), (50, 50))
            program.click(SOLVE)
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 50) == shown[49])
            self.assertEqual([program.cell(SOLUTION, 0, i) for i in (1, 2, 25)],
                             [shown[0], shown[1], shown[24]])
            self.assertEqual(program.control(shown[-1], "notification").name, shown[-1])

            program.key("ctrl+s")
            dialog = wait_for("the save dialog", lambda: next(
                (w for w in xdotool("search", "--onlyvisible", "--pid", program.process.pid)
                 if w != program.window_id), None))
            xdotool("windowfocus", "--sync", dialog)
            # The dialog opens in the folder of the file opened, its name selected.
            program.key("ctrl+a")
            program.type("copy.tsv")
            program.key("Return")
            wait_for("the saved file", lambda: os.path.exists(copy))
            with open(original, "rb") as a, open(copy, "rb") as b:
                self.assertEqual(b.read(), a.read())

            xdotool("windowactivate", "--sync", program.window_id)
            program.click_cell(SOLUTION, 0, 1)
            wait_for("focus on the solution", lambda: program.focused_name() == SOLUTION)
            # The menu opens on Копировать; the next item is Копировать с полной точностью.
            program.key("shift+F10", "Down", "Return")
            wait_for(lambda: f"every digit on the clipboard, not {clipboard_out()[:80]!r}",
                     lambda: clipboard_out() == "\n".join(full[:-1]))
            table = subprocess.run(["xclip", "-selection", "clipboard", "-t", "text/html", "-o"],
                                   capture_output=True, text=True, timeout=10).stdout
            cells = re.findall(r'<td sdval="([^"]*)" sdnum="1033;0;General">([^<]*)</td>', table)
            self.assertEqual([html.unescape(text) for _, text in cells], full[:-1])
            for value, text in cells:
                self.assertEqual(float(value), float(text.replace(",", ".")))


def choose_from_grid_menu(program, grid_name, caption_start):
    """Opens the grid's context menu from the keyboard and presses, as a screen reader does, the
    item whose caption starts so."""
    xdotool("mousemove", 1, 1)  # a move to where the pointer stands already never ends
    program.click_cell(grid_name, 1, 1)
    program.key("shift+F10")
    item = wait_for(f"menu item {caption_start!r}", lambda: next(
        (node for window in program.app if window is not None
         and window.getRoleName() in ("popup menu", "menu", "window")
         for node in descendants(window)
         if node.getRoleName() == "menu item" and node.name.startswith(caption_start)), None))
    program.press(item)


class KeptAtClose(unittest.TestCase):
    """Jacobi FILE written under English settings, a solve under Russian ones, a change that the
    caption marks, a close that keeps the system, a new start that restores it, and the restore
    taken back."""

    def test_open_solve_change_close_restore_and_take_it_back(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "system.tsv")
        with open(path, "wb") as file:
            file.write("Точность=0.5\n4\t1\t5.0\n1\t4\t5\n".encode())
        with WindowManager():
            with Program(args=[path]) as program:
                wait_for("the file in the caption",
                         lambda: program.form.name == "Form1 — system.tsv")
                self.assertEqual([program.text(PRECISION), program.cell(RIGHT_SIDES, 0, 1)],
                                 ["0,5", "5,0"])
                program.click(SOLVE)
                wait_for("the solution", lambda: program.cell(SOLUTION, 0, 2) == "1,00000")
                program.click_cell(COEFFICIENTS, 1, 1)
                program.type("3")
                wait_for(lambda: f"the change marked, not {program.form.name!r}",
                         lambda: program.form.name == "Form1 — system.tsv*")
                program.key("alt+c")
                self.assertEqual(program.exit_code(), 0)
            with Program() as program:
                self.assertEqual(program.form.name, "Form1")
                self.assertEqual(program.cell(COEFFICIENTS, 1, 1), "")
                choose_from_grid_menu(program, COEFFICIENTS, "Восстановить систему…")
                program.press(wait_for("the kept system in the submenu", lambda: next(
                    node for window in program.app if window is not None
                    for node in descendants(window) if node.getRoleName() == "menu item"
                    and node.name.endswith(" — system.tsv, порядок 2"))))
                wait_for("the system restored", lambda: program.cell(COEFFICIENTS, 1, 1) == "3")
                self.assertEqual([program.cell(COEFFICIENTS, 2, 1), program.cell(RIGHT_SIDES, 0, 2)],
                                 ["1", "5"])
                self.assertEqual(program.text(PRECISION), "0,5")
                wait_for(lambda: f"the restored file in the caption, not {program.form.name!r}",
                         lambda: program.form.name == "Form1 — system.tsv*")
                choose_from_grid_menu(program, COEFFICIENTS, "Отменить")
                wait_for("the restore taken back", lambda: program.cell(COEFFICIENTS, 1, 1) == "")
                self.assertEqual(program.form.name, "Form1")
                self.assertEqual(program.text(PRECISION), "")


def kept_entries():
    """What the kept systems hold, newest first."""
    folder = os.path.join(os.environ["XDG_STATE_HOME"], "Jacobi", "kept")
    names = sorted(os.listdir(folder) if os.path.isdir(folder) else [],
                   key=lambda name: [int(part) for part in name.split("-")], reverse=True)
    entries = []
    for name in names:
        with open(os.path.join(folder, name), encoding="utf-8") as file:
            entries.append(file.read())
    return entries


class KeptAtEveryEnding(unittest.TestCase):
    """A logout's SIGTERM, a closed terminal's SIGHUP, Ctrl+C's SIGINT and a lost display keep
    the system typed as a close does; the program still ends by the signal it was sent."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.path = os.path.join(self.folder, "system.tsv")
        with open(self.path, "wb") as file:
            file.write("Точность=0,5\n4\t1\t5\n1\t4\t5\n".encode())

    def test_signals(self):
        for number, name in ((15, "SIGTERM"), (1, "SIGHUP"), (2, "SIGINT")):
            with self.subTest(name), Program(args=[self.path]) as program:
                wait_for("the file in the caption",
                         lambda: program.form.name == "Form1 — system.tsv")
                xdotool("mousemove", 1, 1)  # a move to where the pointer stands already never ends
                program.click_cell(COEFFICIENTS, 1, 1)
                program.type(str(number))
                wait_for("the change marked", lambda: program.form.name == "Form1 — system.tsv*")
                os.kill(program.process.pid, number)
                self.assertEqual(program.exit_code(), -number)
                newest = kept_entries()[0]
                self.assertIn(f"\nA 1 1={number}\n", newest)
                self.assertIn(f"\nfile={self.path}\n", newest)

    def test_display_lost(self):
        # A server of its own, which holds no window but the program's.
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  start_new_session=True)
        self.addCleanup(server.wait, timeout=10)
        self.addCleanup(server.kill)
        display = ":" + server.stdout.readline().decode().strip()
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LANG="ru_RU.UTF-8",
                   LC_ALL="")
        program = subprocess.Popen([os.environ["JACOBI_EXE"], self.path], env=env,
                                   start_new_session=True, stderr=subprocess.DEVNULL)
        self.addCleanup(program.wait, timeout=10)
        self.addCleanup(program.kill)
        on_display = dict(os.environ, DISPLAY=display)
        window = wait_for("the window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", r"^Form1 .* system\.tsv$"],
            env=on_display, capture_output=True,
            text=True).stdout.split())[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=on_display, check=True)
        # Изменить has the keyboard at start; Tab takes it on to the coefficients.
        subprocess.run(["xdotool", "key", "--delay", "100", "Tab", "7"], env=on_display,
                       check=True)
        wait_for("the change marked", lambda: subprocess.run(
            ["xdotool", "search", "--name", r"system\.tsv\*"],
            env=on_display, capture_output=True, text=True).stdout.strip())
        server.kill()
        program.wait(timeout=10)
        newest = kept_entries()[0]
        self.assertIn("\nA 1 1=7\n", newest)
