"""The main roads through the program as a user meets them, one scenario per road."""
import subprocess
import time
import unittest

from pyatspi import STATE_FOCUSED as FOCUSED, STATE_SENSITIVE as SENSITIVE

from program import Program, WindowManager, frame_of, wait_for, work_area, xdotool

ORDER = "Порядок матрицы"
PRECISION = "Точность"
COEFFICIENTS = "Коэффициенты матрицы А"
RIGHT_SIDES = "Правые части В"
SOLUTION = "Решение"
CHANGE = "Изменить"
SOLVE = "Решить систему"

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
            self.assertEqual(program.grid_size(COEFFICIENTS), (6, 6))
            self.assertEqual(program.grid_size(RIGHT_SIDES), (1, 6))
            self.assertEqual(program.grid_size(SOLUTION), (1, 6))
            self.assertEqual([program.cell(COEFFICIENTS, c, 0) for c in range(6)],
                             ["      A", " i=1", " i=2", " i=3", " i=4", " i=5"])
            self.assertEqual([program.cell(COEFFICIENTS, 0, r) for r in range(1, 6)],
                             [" j=1", " j=2", " j=3", " j=4", " j=5"])
            self.assertEqual(program.headers(COEFFICIENTS, 2, 3), ("i=2", "j=3"))
            self.assertEqual(program.headers(RIGHT_SIDES, 0, 4), ("B", "4"))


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
            self.assertEqual(program.grid_size(COEFFICIENTS), (3, 3))
            type_system(program, [["2", "3"], ["0", "4"]], ["8", "8"])
            wait_for("focus on the solve button", lambda: program.focused_name() == SOLVE)
            program.key("Return")
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 2) == "2,00000")
            self.assertEqual(program.cell(SOLUTION, 0, 1), "1,00000")
            self.assertEqual(program.control("Количество итераций=3", "label").name,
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
            self.assertEqual(program.grid_size(COEFFICIENTS), (6, 6))


class OrderChange(unittest.TestCase):
    def test_shrink_hides_and_grow_restores(self):
        with Program() as program:
            program.click_cell(COEFFICIENTS, 4, 4)
            program.type("-7")
            program.click_cell(RIGHT_SIDES, 0, 5)
            program.type("12")
            set_order(program, "2")
            wait_for("the shrunk grid", lambda: program.grid_size(COEFFICIENTS) == (3, 3))
            self.assertEqual(program.grid_size(RIGHT_SIDES), (1, 3))
            set_order(program, "5")
            wait_for("the grown grid", lambda: program.grid_size(COEFFICIENTS) == (6, 6))
            self.assertEqual(program.cell(COEFFICIENTS, 4, 4), "-7")
            self.assertEqual(program.cell(RIGHT_SIDES, 0, 5), "12")
            self.assertEqual(program.cell(COEFFICIENTS, 0, 4), " j=4")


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
            wait_for("the order-2 grid", lambda: program.grid_size(COEFFICIENTS) == (3, 3))
            retype(program, PRECISION, "0,001")
            program.click_cell(COEFFICIENTS, 1, 1)
            type_system(program, [["2", "1"], ["1", "2"]], ["0", "0"])
            program.key("Return")
            wait_for("the solution", lambda: program.cell(SOLUTION, 0, 1) == "0,00024")

            program.click_cell(SOLUTION, 0, 1)
            program.key("shift+F10", "Up", "Return")  # the menu's last item
            figures, trend = wait_for("the convergence window", program.convergence_window)
            for figure in ["Заданная точность достигнута.", "Количество итераций=12",
                           "Скорость сходимости q (изменение за итерацию умножается на q, "
                           "итерации 6–12)=0,50000",
                           "Оценка погрешности (приближённо, q/(1−q)·изменение)=7,324E-04",
                           "Невязка max|A·x−B| (в 80 битах)=7,324E-04"]:
                self.assertIn(figure, figures)
            self.assertTrue(trend.startswith("Наибольшее изменение убывает"), trend)
            window = xdotool("search", "--onlyvisible", "--name", "^Jacobi$")[0]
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
                                             "^Jacobi$"], capture_output=True).returncode, 1)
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


class BlockPaste(unittest.TestCase):
    def test_block_in_solve_block_out(self):
        with Program() as program:
            set_order(program, "3")
            wait_for("the order-3 grid", lambda: program.grid_size(COEFFICIENTS) == (4, 4))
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
            table = program.control(SOLUTION, "table").queryTable()
            x, y, w, h = table.getAccessibleAt(3, 0).queryComponent().getExtents(0)
            xdotool("keydown", "shift", "mousemove", "--sync", x + w // 2, y + h // 2,
                    "click", 1, "keyup", "shift")
            program.key("ctrl+c")
            wait_for(lambda: f"the solution on the clipboard, not {clipboard_out()!r}",
                     lambda: clipboard_out() == "1,00000\n1,00000\n1,00000")




def extents(node):
    return node.queryComponent().getExtents(0)


def rows_in_view(program, grid_name, col, rows):
    """The data rows whose cell in column col lies wholly inside the grid on the screen."""
    gx, gy, gw, gh = extents(program.control(grid_name, "table"))
    table = program.control(grid_name, "table").queryTable()
    shown = []
    for row in range(1, rows + 1):
        x, y, w, h = extents(table.getAccessibleAt(row, col))
        if gy <= y and y + h <= gy + gh:
            shown.append(row)
    return shown


class FaultyCellAndGrowingGrids(unittest.TestCase):
    """An order-50 system from a spreadsheet with a full stop for a decimal comma in A(37,41)."""

    def test_the_faulty_cell_is_found_and_the_grids_grow_in_line(self):
        with Program() as program:
            set_order(program, "50")
            wait_for("the order-50 grid", lambda: program.grid_size(COEFFICIENTS) == (51, 51))
            program.click(PRECISION)
            program.type("0,001")
            rows = [["100" if j == i else "1" for j in range(1, 51)] for i in range(1, 51)]
            rows[36][40] = "281.25"
            program.click_cell(COEFFICIENTS, 1, 1)
            clipboard_in("".join("\t".join(row) + "\r\n" for row in rows))
            program.key("shift+Insert")
            coefficients = program.control(COEFFICIENTS, "table").queryTable()
            wait_for("the pasted coefficients",
                     lambda: coefficients.getAccessibleAt(50, 50).name == "100")
            program.click_cell(RIGHT_SIDES, 0, 1)
            clipboard_in("1\n" * 50)
            program.key("shift+Insert")
            sides = program.control(RIGHT_SIDES, "table").queryTable()
            wait_for("the pasted right-hand sides", lambda: sides.getAccessibleAt(50, 0).name == "1")

            program.click(SOLVE)
            self.assertEqual(program.wait_dialog(),
                             ("Jacobi", "'281.25' is not a valid floating point value."))
            program.dismiss_dialog()
            wait_for("focus on the coefficients", lambda: program.focused_name() == COEFFICIENTS)
            wait_for("A(37,41) current", lambda: coefficients.isSelected(37, 41))
            self.assertIn(37, rows_in_view(program, COEFFICIENTS, 41, 50))
            x, y, w, h = extents(coefficients.getAccessibleAt(37, 41))
            gx, gy, gw, gh = extents(program.control(COEFFICIENTS, "table"))
            self.assertTrue(gx <= x and x + w <= gx + gw, (x, w, gx, gw))

            before = len(rows_in_view(program, COEFFICIENTS, 41, 50))
            xdotool("windowsize", "--sync", program.window_id, 1100, 760)
            wait_for("more rows in view",
                     lambda: len(rows_in_view(program, COEFFICIENTS, 41, 50)) > before)
            program.key("ctrl+End")
            wait_for("the last equation in view",
                     lambda: 50 in rows_in_view(program, COEFFICIENTS, 50, 50))
            solution = program.control(SOLUTION, "table").queryTable()
            for row in range(40, 51):
                a = extents(coefficients.getAccessibleAt(row, 50))
                self.assertEqual(extents(sides.getAccessibleAt(row, 0))[1], a[1], row)
                self.assertEqual(extents(solution.getAccessibleAt(row, 0))[1], a[1], row)


class PressesDuringALongSolve(unittest.TestCase):
    """Order 50 made of 25 blocks [[1, -1], [-1, 1]] with right-hand sides 1 drifts for ever,
    each sweep adding 1 to every x: with precision 1 it runs to the sweep limit, a few seconds."""

    def enter_drifting_system(self, program, right_sides):
        program.click(PRECISION)
        program.type("1")
        set_order(program, "50")
        wait_for("the grown grid", lambda: program.grid_size(COEFFICIENTS) == (51, 51))
        cells = ["1" if j == i else "-1" if j == i ^ 1 else "0"
                 for i in range(50) for j in range(50)]
        program.type("\t".join(cells), delay=1)
        program.key("Return")
        wait_for("focus on the right-hand sides",
                 lambda: program.has_state(right_sides, FOCUSED), timeout=60)
        program.type("\t".join(["1"] * 50), delay=1)
        program.key("Return")
        table = program.control(COEFFICIENTS, "table").queryTable()
        self.assertEqual(table.getAccessibleAt(50, 49).name, "-1")
        self.assertEqual(table.getAccessibleAt(50, 50).name, "1")
        wait_for("the last right-hand side",
                 lambda: right_sides.queryTable().getAccessibleAt(50, 0).name == "1")

    def test_presses_start_nothing_and_close_stops_the_solve(self):
        with Program() as program:
            solve, change = program.control(SOLVE), program.control(CHANGE)
            close = program.control("Close", "push button")
            self.enter_drifting_system(program, program.control(RIGHT_SIDES, "table"))
            wait_for("focus on the solve button", lambda: program.has_state(solve, FOCUSED))

            program.press(solve)
            wait_for("the progress window", program.progress_window)
            self.assertFalse(program.has_state(solve, SENSITIVE))
            self.assertFalse(program.has_state(change, SENSITIVE))
            self.assertTrue(program.has_state(close, SENSITIVE))
            for _ in range(5):
                program.press(solve)
                program.press(change)
                time.sleep(0.05)
            self.assertEqual(program.wait_dialog(timeout=60),
                             ("Jacobi", "Заданная точность не достигнута!\n"
                                        "Количество выполненных итераций=1000000"))
            program.dismiss_dialog()
            self.assertTrue(program.no_dialog(settle=1.0))
            self.assertEqual(program.grid_size(COEFFICIENTS), (51, 51))
            self.assertTrue(program.has_state(solve, SENSITIVE))

            # Close pressed the same way stops the next solve and ends the program.
            program.press(solve)
            wait_for("the progress window", program.progress_window)
            program.press(close)
            self.assertEqual(program.exit_code(), 0)

    def test_progress_window_is_centred_by_its_frame(self):
        with WindowManager(), Program() as program:
            self.enter_drifting_system(program, program.control(RIGHT_SIDES, "table"))
            program.press(program.control(SOLVE))
            wait_for("the progress window", program.progress_window)
            centred_dialog_frame(self)
            program.key("Escape")
            program.dismiss_dialog()


class Closing(unittest.TestCase):
    def test_close_button_ends_the_program(self):
        with Program() as program:
            program.click("Close")
            self.assertEqual(program.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
