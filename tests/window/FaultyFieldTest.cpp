#include <QAbstractItemView>
#include <string>

#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

// A solve that stops on an empty field or a text that does not convert says so as it always did;
// then the first such field, in the order the solve reads them, has the keyboard, in view.
namespace {

// Where the user is taken: a cell of A (grid column j, grid row i), of B (row i), or the
// precision field.
enum class Kind { A, B, Precision };

struct FaultyCase {
    const char* name;
    int order;
    // Texts written over a system whose every field holds 1: {kind, i, j, text}.
    struct Change {
        Kind kind;
        int i, j;
        const char* text;
    };
    std::vector<Change> changes;
    Kind where;
    int i, j;
    bool empty;  // M1 rather than the conversion error
    const char* errorText;
};

class FaultyField : public Window, public testing::WithParamInterface<FaultyCase> {
  public:
    TStringGrid& Grid(Kind kind) const {
        return kind == Kind::A ? form->StringGrid1 : form->StringGrid2;
    }
    void Write(const FaultyCase::Change& change) const {
        if (change.kind == Kind::Precision)
            form->Edit2.SetText(change.text);
        else if (change.kind == Kind::A)
            form->StringGrid1.SetCells(change.j, change.i, change.text);
        else
            form->StringGrid2.SetCells(0, change.i, change.text);
    }
};

TEST_P(FaultyField, IsCurrentFocusedAndInViewOnceTheMessageIsRead) {
    const FaultyCase& c = GetParam();
    UseOrder(c.order);
    for (int i = 1; i <= c.order; ++i) {
        for (int j = 1; j <= c.order; ++j) form->StringGrid1.SetCells(j, i, "1");
        form->StringGrid2.SetCells(0, i, "1");
    }
    form->Edit2.SetText("0,001");
    for (const auto& change : c.changes) Write(change);
    // Start from elsewhere in the grids, far from the field.
    form->StringGrid1.SetCurrentCell(1, 1);
    form->StringGrid2.SetCurrentCell(0, c.order);
    Solve();

    if (c.empty) {
        EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M1});
    } else {
        EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{NotAFloat(c.errorText)});
    }
    if (c.where == Kind::Precision) {
        EXPECT_TRUE(form->Edit2.Focused());
    } else {
        TStringGrid& grid = Grid(c.where);
        const int col = c.where == Kind::A ? c.j : 0;
        EXPECT_TRUE(grid.Focused());
        EXPECT_EQ(grid.Col(), col);
        EXPECT_EQ(grid.Row(), c.i);
        // In view from top to bottom, from its left edge on (B's column is wider than its view).
        const auto* view = static_cast<QAbstractItemView*>(grid.Handle());
        const QRect cell = view->visualRect(view->model()->index(c.i, col));
        EXPECT_GE(cell.top(), 0);
        EXPECT_LT(cell.bottom(), view->viewport()->height());
        EXPECT_GE(cell.left(), 0);
        EXPECT_LT(cell.left() + cell.width() / 2, view->viewport()->width());
    }
    // Nothing else changed: the texts are as they were written.
    for (const auto& change : c.changes) {
        if (change.kind == Kind::A) {
            EXPECT_EQ(form->StringGrid1.Cells(change.j, change.i), change.text);
        } else if (change.kind == Kind::B) {
            EXPECT_EQ(form->StringGrid2.Cells(0, change.i), change.text);
        }
    }
}

using K = Kind;
INSTANTIATE_TEST_SUITE_P(
    Window, FaultyField,
    testing::Values(
        FaultyCase{"EmptyA11", 5, {{K::A, 1, 1, ""}, {K::B, 1, 0, ""}}, K::A, 1, 1, true, ""},
        FaultyCase{"EmptyB1BeforeThePrecision",
                   5,
                   {{K::B, 1, 0, ""}, {K::Precision, 0, 0, ""}},
                   K::B,
                   1,
                   0,
                   true,
                   ""},
        FaultyCase{"EmptyPrecision",
                   5,
                   {{K::Precision, 0, 0, ""}, {K::B, 2, 0, ""}},
                   K::Precision,
                   0,
                   0,
                   true,
                   ""},
        FaultyCase{"PrecisionNotANumberBeforeAnEmptyCell",
                   5,
                   {{K::Precision, 0, 0, "0,,1"}, {K::B, 2, 0, ""}},
                   K::Precision,
                   0,
                   0,
                   false,
                   "0,,1"},
        FaultyCase{
            "EmptyBBeforeEmptyA", 20, {{K::A, 2, 3, ""}, {K::B, 17, 0, ""}}, K::B, 17, 0, true, ""},
        FaultyCase{
            "EmptyAByRows", 20, {{K::A, 19, 4, ""}, {K::A, 18, 20, ""}}, K::A, 18, 20, true, ""},
        FaultyCase{"BNotANumberBeforeA",
                   20,
                   {{K::A, 1, 2, "x"}, {K::B, 15, 0, "1.5"}},
                   K::B,
                   15,
                   0,
                   false,
                   "1.5"},
        FaultyCase{"FullStopInA3741",
                   50,
                   {{K::A, 40, 1, "6 666,67"}, {K::A, 37, 41, "281.25"}},
                   K::A,
                   37,
                   41,
                   false,
                   "281.25"},
        FaultyCase{"EmptyBeforeNotANumber",
                   50,
                   {{K::A, 50, 50, ""}, {K::A, 2, 2, "281.25"}},
                   K::A,
                   50,
                   50,
                   true,
                   ""}),
    CaseName<FaultyCase>);

}  // namespace
