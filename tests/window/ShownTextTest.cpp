#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <string>

#include "tests/support/CellLook.hpp"
#include "tests/window/WindowFixture.hpp"

// What the eye reads in a cell is its text or, where that does not fit, its beginning marked as
// cut; the tooltip, a copy and a screen reader have the whole text.
namespace {

class ShownText : public Window {};

// The names of the accessible cells of a grid.
QStringList AccessibleTexts(const TStringGrid& grid) {
    QStringList texts;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.Handle());
    for (int i = 0; table != nullptr && i < table->childCount(); ++i)
        if (QAccessibleInterface* child = table->child(i)) texts << child->text(QAccessible::Name);
    return texts;
}

TEST_F(ShownText, ACutValueIsMarkedInEachGridAndWholeEverywhereElse) {
    UseOrder(50);
    const struct {
        const char* name;
        TStringGrid& grid;
        int col, row;
        std::string text;
    } cases[] = {
        {"A(37,41)", form->StringGrid1, 41, 37, "-0,0204081"},
        {"B(50), beside its scroll bar", form->StringGrid2, 0, 50, "-1142,875"},
        {"x(3)", form->StringGrid3, 0, 3, "-1,23456789E10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.grid.SetCells(c.col, c.row, c.text);
        QAbstractItemView* view = CellsOf(c.grid);
        const QModelIndex cell = view->model()->index(c.row, c.col);
        view->setCurrentIndex(cell);
        view->scrollTo(cell);

        const std::optional<int> shown = ElidedAfter(c.grid, c.col, c.row);
        ASSERT_TRUE(shown.has_value());
        EXPECT_GT(*shown, 0);
        EXPECT_EQ(CellTooltip(c.grid, c.col, c.row).toStdString(), c.text);

        EXPECT_TRUE(AccessibleTexts(c.grid).contains(QString::fromStdString(c.text)));
    }
    // Ctrl+C is let through by the solution grid only.
    form->StringGrid3.SetFocus();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "-1,23456789E10");
}

}  // namespace
