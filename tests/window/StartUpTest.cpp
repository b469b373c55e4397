/*
 * Checks the window before any system is entered: geometry, fonts, captions, tab order, grid sizes
 * and focus, and how the layout follows the window's size. The tests take the controls of form,
 * reach the Qt widgets behind them through Handle, and compare both with tables of designed
 * values. In the resize test the steps build on one another: the geometry recorded first is the
 * reference for growing, for shrinking to the minimum and for returning to the design size.
 */
#include <QApplication>
#include <QTableView>

#include "tests/window/WindowFixture.hpp"

namespace {

class StartUp : public Window {};

// What a control shows as its words: a caption, a field's text; a grid none.
std::string ShownText(TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->Caption();
    if (const auto* button = dynamic_cast<const TButton*>(&control)) return button->Caption();
    if (const auto* edit = dynamic_cast<const TEdit*>(&control)) return edit->Text();
    return {};
}

// Every control where designed, in its designed face, showing its designed words; a label as
// large as its words.
TEST_F(StartUp, IsLaidOutAsDesigned) {
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(form->Handle()->geometry(), QRect(202, 162, 830, 480));
    EXPECT_EQ(form->Handle()->font().pixelSize(), 11);

    const struct {
        const char* name;
        TControl& control;
        QRect bounds;  // without a size: sized to its text
        int fontHeight;
        const char* text;
    } controls[] = {
        {"Label1", form->Label1, {8, 8, 0, 0}, 24, "Порядок матрицы="},
        {"Label2", form->Label2, {544, 16, 0, 0}, 24, "Точность="},
        {"Label3",
         form->Label3,
         {32, 64, 0, 0},
         21,
         "Введите коэффициенты матрицы А и правые части В"},
        {"Label4", form->Label4, {664, 72, 0, 0}, 19, "Решение"},
        {"Label5", form->Label5, {232, 392, 0, 0}, 24, ""},
        {"Button1", form->Button1, {312, 8, 193, 41}, 24, "Изменить"},
        {"StringGrid1", form->StringGrid1, {8, 96, 401, 265}, 16, ""},
        {"StringGrid2", form->StringGrid2, {432, 96, 89, 265}, 21, ""},
        {"StringGrid3", form->StringGrid3, {648, 96, 121, 265}, 21, ""},
        {"BitBtn1", form->BitBtn1, {632, 384, 145, 41}, 24, "&Close"},
        {"Button2", form->Button2, {16, 384, 201, 41}, 24, "Решить систему"},
        {"Edit1", form->Edit1, {232, 8, 65, 28}, 16, ""},
        {"Edit2", form->Edit2, {672, 16, 129, 28}, 16, ""},
    };
    for (const auto& c : controls) {
        const QWidget& widget = *c.control.Handle();
        // Label bounds are given with size 0 × 0, which QRect calls empty; for them the size hint
        // takes the place of the size, while the position still comes from the table.
        const QSize size = c.bounds.isEmpty() ? widget.sizeHint() : c.bounds.size();
        EXPECT_EQ(widget.geometry(), QRect(c.bounds.topLeft(), size)) << c.name;
        EXPECT_EQ(widget.font().pixelSize(), c.fontHeight) << c.name;
        EXPECT_EQ(ShownText(c.control), c.text) << c.name;
        EXPECT_TRUE(c.control.Visible()) << c.name;
    }

    // A null from qobject_cast would mean that a grid is not a table view, so the test stops
    // before the widths are read. The columns are 5 narrower than their grids: 84 in 89, 116 in
    // 121.
    const auto* grid2 = qobject_cast<QTableView*>(form->StringGrid2.Handle());
    const auto* grid3 = qobject_cast<QTableView*>(form->StringGrid3.Handle());
    ASSERT_TRUE(grid2 && grid3);
    EXPECT_EQ(grid2->columnWidth(0), 84);
    EXPECT_EQ(grid3->columnWidth(0), 116);
}

// Larger, the window gives the grids the extra height and A the extra width; the controls below
// the grids keep to the bottom edge, those right of A to the right edge. Made smaller again, it
// is laid out as designed, and it goes no smaller than that.
TEST_F(StartUp, TheGridsGrowWithTheWindowAndShrinkBackToTheDesign) {
    // With 50 rows the grid has more than it can show. At a small order there might be no row at
    // the bottom edge, where rowAt gives -1 and the count below would be wrong.
    UseOrder(50);
    const auto bounds = [&](const TControl& control) { return control.Handle()->geometry(); };
    const TControl* const controls[] = {
        &form->Label1,  &form->Label2,      &form->Label3,      &form->Label4,      &form->Label5,
        &form->Button1, &form->StringGrid1, &form->StringGrid2, &form->StringGrid3, &form->BitBtn1,
        &form->Button2, &form->Edit1,       &form->Edit2};
    // Filled in the order of controls, which the indices below rely on: 3 is Label4, 4 Label5, 5
    // Button1, 11 Edit1 and 12 Edit2.
    std::vector<QRect> designed;
    for (const TControl* control : controls) designed.push_back(bounds(*control));
    const auto rowsShown = [&] {
        const auto* view = static_cast<const QTableView*>(form->StringGrid1.Handle());
        return view->rowAt(view->viewport()->height() - 1) - view->rowAt(0);
    };
    const int rowsAtDesign = rowsShown();

    form->Handle()->resize(830 + 300, 480 + 200);
    QApplication::processEvents();
    const QPoint right(300, 0);
    const QPoint down(0, 200);
    const struct {
        const TControl& control;
        QRect bounds;
    } grown[] = {
        {form->StringGrid1, {8, 96, 401 + 300, 265 + 200}},
        {form->StringGrid2, {432 + 300, 96, 89, 265 + 200}},
        {form->StringGrid3, {648 + 300, 96, 121, 265 + 200}},
        {form->Label4, designed[3].translated(right)},
        {form->Label5, designed[4].translated(down)},
        {form->BitBtn1, {632 + 300, 384 + 200, 145, 41}},
        {form->Button2, {16, 384 + 200, 201, 41}},
        {form->Button1, designed[5]},
        {form->Edit1, designed[11]},
        {form->Edit2, designed[12]},
        {form->Label1, designed[0]},
        {form->Label2, designed[1]},
        {form->Label3, designed[2]},
    };
    for (const auto& g : grown)
        EXPECT_EQ(bounds(g.control), g.bounds)
            << g.control.Handle()->accessibleName().toStdString() << " "
            << g.control.Handle()->metaObject()->className();
    // 200 / 24 is 8 in integer division, so at least eight more rows must show in the 200 added
    // pixels.
    EXPECT_GE(rowsShown(), rowsAtDesign + 200 / 24);

    // A caption set while larger stays where the label is.
    form->Label5.SetCaption("Количество итераций=12");
    const QPoint label5 = bounds(form->Label5).topLeft();
    EXPECT_EQ(label5, designed[4].topLeft() + down);

    // Smaller than designed, down to 600 × 400 (a small or scaled screen): the grids shorter and
    // narrower, everything below them still inside the window.
    form->Handle()->resize(500, 300);
    QApplication::processEvents();
    // 500 × 300 is below the minimum and comes out as 600 × 400, which is 230 narrower and 80
    // lower than 830 × 480; grid A gives up just that and ends at 171 × 185.
    EXPECT_EQ(form->Handle()->size(), QSize(600, 400));
    EXPECT_EQ(bounds(form->StringGrid1), QRect(8, 96, 401 - 230, 265 - 80));
    for (const TControl* below :
         std::initializer_list<const TControl*>{&form->Button2, &form->BitBtn1})
        EXPECT_TRUE(form->Handle()->rect().contains(bounds(*below)));

    for (const QSize size : {QSize(830, 480)}) {
        form->Handle()->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(form->Handle()->size(), QSize(830, 480));
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            // Label5 has a caption by now and was empty when recorded, so its size may differ from
            // the design and its position alone is compared.
            if (controls[i] == &form->Label5) {
                EXPECT_EQ(bounds(form->Label5).topLeft(), designed[i].topLeft());
                continue;
            }
            EXPECT_EQ(bounds(*controls[i]), designed[i]) << i;
        }
        EXPECT_EQ(rowsShown(), rowsAtDesign);
    }
}

TEST_F(StartUp, TabGoesAlongTheDesignedOrder) {
    const std::vector<QWidget*> expected = {form->Button1.Handle(),     form->StringGrid1.Handle(),
                                            form->StringGrid2.Handle(), form->StringGrid3.Handle(),
                                            form->BitBtn1.Handle(),     form->Button2.Handle(),
                                            form->Edit1.Handle(),       form->Edit2.Handle()};
    // The focus chain is a ring that may also hold widgets inside the controls, so it is walked
    // once round and filtered to the expected ones. The loop tests at its end because it starts on
    // the widget it stops at.
    std::vector<QWidget*> chain;
    QWidget* widget = form->Button1.Handle();
    do {
        if (std::find(expected.begin(), expected.end(), widget) != expected.end())
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form->Button1.Handle());
    EXPECT_EQ(chain, expected);
}

TEST_F(StartUp, StartsWithAnEmptySystemOfOrderFiveAndTheFocusOnButton1) {
    EXPECT_EQ(Order, 5);
    // The sizes count the headings: order 5 gives 6 rows in each grid, and 6 columns in A, whose
    // column 0 is fixed. B and x have a single column and no fixed one.
    const struct {
        const char* name;
        TStringGrid& grid;
        int cols, rows, fixedCols, fixedRows;
        const char* corner;
    } grids[] = {
        {"StringGrid1", form->StringGrid1, 6, 6, 1, 1, "      A"},
        {"StringGrid2", form->StringGrid2, 1, 6, 0, 1, "      B"},
        {"StringGrid3", form->StringGrid3, 1, 6, 0, 1, "         x"},
    };
    for (const auto& g : grids) {
        EXPECT_EQ(g.grid.ColCount(), g.cols) << g.name;
        EXPECT_EQ(g.grid.RowCount(), g.rows) << g.name;
        EXPECT_EQ(g.grid.FixedCols(), g.fixedCols) << g.name;
        EXPECT_EQ(g.grid.FixedRows(), g.fixedRows) << g.name;
        EXPECT_EQ(g.grid.Cells(0, 0), g.corner) << g.name;
        // The last column stands for the grid: column 5 in A, column 0 in the other two.
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(g.grid.Cells(g.cols - 1, row), "") << g.name;
    }
    // Cells takes the column first, so i numbers the columns along the top and j the rows down the
    // side.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(form->StringGrid1.Cells(c, 0), " i=" + std::to_string(c));
        EXPECT_EQ(form->StringGrid1.Cells(0, c), " j=" + std::to_string(c));
    }
    EXPECT_EQ(form->Label5.Caption(), "");
    EXPECT_TRUE(form->Button1.Focused());
    EXPECT_EQ(QApplication::focusWidget(), form->Button1.Handle());
}

TEST_F(StartUp, SolutionGridTakesNoTyping) {
    form->StringGrid3.SetFocus();
    // Sent to the grid's own widget once it has the focus, so an empty result means that the grid
    // refused the key and not that the key went elsewhere.
    QTest::keyClick(form->StringGrid3.Handle(), Qt::Key_5);
    EXPECT_FALSE(form->StringGrid3.EditorMode());
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(form->StringGrid3.Cells(0, row), "");
}

}  // namespace
