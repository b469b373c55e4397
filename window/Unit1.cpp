#include "window/Unit1.hpp"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "platform/Float80.hpp"
#include "solver/ColumnDominance.hpp"
#include "system/SolveSteps.hpp"
#include "ui/Application.hpp"
#include "ui/Clipboard.hpp"
#include "ui/Dialogs.hpp"
#include "ui/HandlerScope.hpp"
#include "ui/HelpWindow.hpp"
#include "ui/KeyPress.hpp"
#include "ui/ProgressWatch.hpp"
#include "window/FailingColumnNote.hpp"
#include "window/SolveConvergence.hpp"

int Order;
TMatrix MatrixA;
TVector VectorB;
TVector VectorX;
long double Eps;
int IterCount;

namespace {

const std::string ConvergenceItem = "График сходимости";
const std::string FullCopyItem = "Копировать с полной точностью";
const std::string HelpItem = "Справка";
const std::string HelpKeys = "F1";

const std::string DigitsOnly = "Вводить можно только цифры!";
const std::string DigitsAndComma = "Вводить можно только цифры и запятую!";
const std::string DigitsAndMinus = "Вводить можно только цифры и знак \"минус\"!";

bool IsDigit(char32_t key) {
    return key >= '0' && key <= '9';
}

// Tab has moved the current cell already; the minus sign may stand anywhere, the solve decides.
bool GridPasses(char32_t key) {
    return IsDigit(key) || key == '-' || key == KeyBackspace || key == KeyTab;
}

// A passed character goes on to the control as it is. Enter still reaches the control that had
// the focus after the focus has moved on; anything else is dropped once the user has read why.
void FilterKey(char32_t& key, bool passed, TControl& next, const std::string& refusal) {
    if (passed) return;
    if (key == KeyEnter) {
        next.SetFocus();
        return;
    }
    ShowMessage(refusal);
    key = 0;
}

// As narrow as the packed rows above and below the grids leave every control whole.
constexpr int MinimumWidth = 600;

// Where the designer put the control, and the height of its face in pixels.
void Place(TControl& control, int left, int top, int width, int height, int fontHeight) {
    control.SetBounds(left, top, width, height);
    control.SetFontHeight(fontHeight);
}

}  // namespace

TForm1::TForm1() {
    SetCaption("Form1");
    SetBounds(202, 162, 830, 480);
    SetFontHeight(11);

    Place(Label1, 8, 8, 223, 29, 24);
    Label1.SetCaption("Порядок матрицы=");
    Place(Label2, 544, 16, 124, 29, 24);
    Label2.SetCaption("Точность=");
    Place(Label3, 32, 64, 482, 24, 21);
    Label3.SetCaption("Введите коэффициенты матрицы А и правые части В");
    Place(Label4, 664, 72, 81, 24, 19);
    Label4.SetCaption("Решение");
    Place(Label5, 232, 392, 0, 0, 24);

    Place(Button1, 312, 8, 193, 41, 24);
    Button1.SetCaption("Изменить");
    Place(StringGrid1, 8, 96, 401, 265, 16);
    Place(StringGrid2, 432, 96, 89, 265, 21);
    StringGrid2.SetFixedCols(0);
    StringGrid2.SetColWidth(0, 84);
    Place(StringGrid3, 648, 96, 121, 265, 21);
    StringGrid3.SetFixedCols(0);
    StringGrid3.SetColWidth(0, 116);
    StringGrid3.SetEditable(false);
    Place(BitBtn1, 632, 384, 145, 41, 24);
    Place(Button2, 16, 384, 201, 41, 24);
    Button2.SetCaption("Решить систему");
    Place(Edit1, 232, 8, 65, 28, 16);
    Place(Edit2, 672, 16, 129, 28, 16);

    KeepToTheEdges();
    NameForScreenReaders();
    // A grid row is one equation: A, B and x show the same equations.
    ScrollRowsTogether({&StringGrid1, &StringGrid2, &StringGrid3});
    SetTabOrder(
        {&Button1, &StringGrid1, &StringGrid2, &StringGrid3, &BitBtn1, &Button2, &Edit1, &Edit2});
    // A long solve can always be ended by closing the window.
    SetLiveWhileBusy({&BitBtn1});
    OnCreate = [this] { FormCreate(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Edit1.OnKeyPress = [this](char32_t& Key) { Edit1KeyPress(Key); };
    Edit2.OnKeyPress = [this](char32_t& Key) { Edit2KeyPress(Key); };
    StringGrid1.OnKeyPress = [this](char32_t& Key) { StringGrid1KeyPress(Key); };
    StringGrid2.OnKeyPress = [this](char32_t& Key) { StringGrid2KeyPress(Key); };
    // The menus of A and B list the commands in the order they are offered here.
    OrderMenus();
    FileCommands.OfferFileCommands();
    BlockChanges.OfferUndo();
    EquationCommands.OfferEquationCommands();
    KeptSystems.OfferKeptSystems();
    FileCommands.OfferRecentSystems();
    ReportCommands.OfferReportCommands();
    OfferHelp();
}

// Help last on every grid's menu. The solution grid's commands come and go with the solution
// and the solve; each stands in its one place whenever it is offered again.
void TForm1::OrderMenus() {
    StringGrid1.SetMenuOrder({HelpItem});
    StringGrid2.SetMenuOrder({HelpItem});
    StringGrid3.SetMenuOrder({FullCopyItem, ConvergenceItem, TReportCommands::ReportItem,
                              TReportCommands::SaveReportItem, TReportCommands::AuthorItem,
                              HelpItem});
}

// On F1 anywhere in the window, on every grid's menu and in the convergence window.
void TForm1::OfferHelp() {
    SetShortcut(HelpKeys, [this] { HelpItemClick(); });
    ConvergenceWindow.OnHelp = [this] { HelpItemClick(); };
    for (TStringGrid* grid : {&StringGrid1, &StringGrid2, &StringGrid3})
        grid->SetMenuItem({HelpItem, [this] { HelpItemClick(); }, HelpKeys, true, {}});
}

void TForm1::HelpItemClick() {
    ShowHelp(*this);
}

// The window grows from its designed size: the grids take the extra height, A the extra width;
// the solution with its caption and the close button keep to the right edge, the controls below
// the grids to the bottom edge. On a low or narrow screen it may be smaller, its grids shorter
// and narrower, the rows above and below them packed.
void TForm1::KeepToTheEdges() {
    SetMinimumSize(MinimumWidth, 400);
    StringGrid1.SetAnchors(akLeft | akTop | akRight | akBottom);
    StringGrid2.SetAnchors(akTop | akRight | akBottom);
    StringGrid3.SetAnchors(akTop | akRight | akBottom);
    Label4.SetAnchors(akTop | akRight);
    BitBtn1.SetAnchors(akRight | akBottom);
    Button2.SetAnchors(akLeft | akBottom);
    Label5.SetAnchors(akLeft | akBottom);
    // B and x show their longest values whole as far as the room goes, the empty gaps beside them
    // and then A's width giving way where the window has not grown enough; A's columns take what
    // is left.
    room_ = std::make_unique<TRoomSharing>(
        StringGrid1, 830,
        std::vector<TRoomSharing::TNarrow>{{&StringGrid2, nullptr}, {&StringGrid3, &Label4}});
    narrow_ = std::make_unique<TNarrowLayout>(
        StringGrid1, 830,
        std::vector<TNarrowLayout::TRow>{{{&Label1, &Edit1, &Button1, &Label2, &Edit2}, nullptr},
                                         {{&Button2, &Label5}, &BitBtn1}},
        Label3, Label4);
    // The plot is read beside the solution it led to, then beside the right-hand sides.
    ConvergenceWindow.KeepClearOf({&StringGrid3, &StringGrid2});
    for (TStringGrid* grid : {&StringGrid2, &StringGrid3})
        grid->OnColumnSized = [this] { ShareTheRoom(); };
}

// After the values or a column's width changed; a resize of the window does the same.
void TForm1::ShareTheRoom() {
    room_->Share();
    narrow_->Fit();
}

// Fields and grids are read out by the meaning of the labels beside them; buttons and labels by
// their captions.
void TForm1::NameForScreenReaders() {
    Edit1.SetAccessibleName("Порядок матрицы");
    Edit2.SetAccessibleName("Точность");
    StringGrid1.SetAccessibleName("Коэффициенты матрицы А");
    StringGrid2.SetAccessibleName("Правые части В");
    StringGrid3.SetAccessibleName("Решение");
    // The result appears away from the keyboard, which stays on the solve button.
    Label5.AnnounceCaptions();
}

void TForm1::FormCreate() {
    StringGrid1.SetCells(0, 0, "      A");
    StringGrid2.SetCells(0, 0, "      B");
    StringGrid3.SetCells(0, 0, "         x");
    Grids.ApplyOrder(5);
    StringGrid2.SetColCount(1);
    StringGrid3.SetColCount(1);
}

// The corner cells keep what FormCreate wrote; cells beyond a smaller order keep their texts.
void TForm1::Button1Click() {
    if (Edit1.Text().empty()) {
        ShowMessage(CheckMessage(TSystemCheck::FieldEmpty));
        return;
    }
    const int order = TextToInt(Edit1.Text());
    // The arrays hold MaxOrder equations: a larger order is refused before anything changes.
    if (order > MaxOrder) {
        ShowMessage(CheckMessage(TSystemCheck::OrderTooLarge));
        return;
    }
    Grids.ApplyOrder(order);
    Document.Show();
    StringGrid1.SetFocus();
}

// The window's texts for the solve's steps. Each field read is noted, so that a solve that fails
// on a field can take the user to it.
class TForm1::TGridReader final : public TSystemReader {
  public:
    explicit TGridReader(TForm1& form) : form_(form) {}
    std::string A(int i, int j) const override { return Read({&form_.StringGrid1, j, i}); }
    std::string B(int i) const override { return Read({&form_.StringGrid2, 0, i}); }
    std::string Precision() const override { return Read({nullptr, 0, 0}); }

  private:
    std::string Read(TField field) const {
        form_.read_ = field;
        return field.grid != nullptr ? field.grid->Cells(field.col, field.row) : form_.Edit2.Text();
    }

    TForm1& form_;
};

// The steps in their fixed order (CheckAndConvert), then the iteration. A stop short of the
// precision keeps the last solution on display; a close request needs no word, the window goes as
// soon as the command has returned.
void TForm1::Button2Click() {
    const int n = Order;
    if (!ReadSystem(n)) return;
    const std::optional<EIterationStopped> stop = Iterate(n);
    if (stop && CloseRequested()) return;
    if (stop)
        ShowMessage(StopMessage(*stop));
    else
        ShowSolution(n);
}

// False once the user has been told why the system cannot be solved, and taken to the field that
// is empty or does not convert, or to the column that fails the test.
bool TForm1::ReadSystem(int n) {
    return ReadTexts(n, [n](const TSystemReader& texts) {
        return CheckAndConvert(texts, n, MatrixA, VectorB, Eps);
    });
}

bool TForm1::ReadTexts(int n, const std::function<TSystemCheck(const TSystemReader&)>& steps) {
    TSystemCheck check;
    try {
        check = steps(TGridReader(*this));
    } catch (const ConvertError& error) {
        ShowException(error);
        GoToFieldRead();
        return false;
    }
    if (check == TSystemCheck::Passed) return true;
    ShowMessage(CheckMessage(check));
    if (check == TSystemCheck::FieldEmpty) GoToFieldRead();
    if (check == TSystemCheck::NotConvergent) GoToFailingColumn(n);
    return false;
}

// Its diagonal cell, as the test weighed it on the values just converted.
void TForm1::GoToFailingColumn(int n) {
    const int column = FirstFailingColumn(MatrixA, n);
    StringGrid1.SetCellNote(
        column, column,
        FailingColumnNote(column, ColumnFigures(MatrixA, n, column), DecimalSeparator()));
    read_ = {&StringGrid1, column, column};
    GoToFieldRead();
}

// How the iteration stopped short of the precision, if it did. However it ended, the convergence
// window has the solve first, unless a close request stopped it: the window closes with the form.
// An arithmetic error then goes on to the error box.
std::optional<EIterationStopped> TForm1::Iterate(int n) {
    std::optional<EIterationStopped> stop;
    std::exception_ptr arithmeticError;
    try {
        RunIteration(n);
    } catch (const EIterationStopped& stopped) {
        stop = stopped;
    } catch (const EMathError&) {
        arithmeticError = std::current_exception();
    }
    const TSolveEnd end = arithmeticError ? TSolveEnd::ArithmeticError
                          : stop          ? stop->End()
                                          : TSolveEnd::Reached;
    if (!stop || !CloseRequested()) FollowSolve(end);
    if (arithmeticError) std::rethrow_exception(arithmeticError);
    return stop;
}

// Under the progress window, which has gone when this returns; into a table of its own, since the
// convergence window may draw the last one's meanwhile.
void TForm1::RunIteration(int n) {
    TProgressWatch watch(*this, IterationCountText);
    iterations_ = std::make_shared<TIterationTable>();
    SimpleIteration(
        MatrixA, VectorB, n, Eps, VectorX, IterCount,
        [&watch](int K, long double Max) { return watch.Step(K, Max); }, history_, *iterations_);
}

// The convergence window, when open, shows the new solve at once; the menu offers it from the
// first solve on.
void TForm1::FollowSolve(TSolveEnd end) {
    convergence_ =
        SolveConvergence(history_, iterations_, end, MatrixA, VectorB, Eps, DecimalSeparator());
    solved_ = {Grids.SystemOfOrder(), MatrixA, iterations_, end, std::nullopt};
    ConvergenceWindow.Update(convergence_);
    StringGrid3.SetMenuCommand(ConvergenceItem, [this] { ConvergenceItemClick(); });
    ReportCommands.OfferSolvedReport();
}

void TForm1::ConvergenceItemClick() {
    ConvergenceWindow.Show(convergence_);
}

void TForm1::GoToFieldRead() {
    if (read_.grid == nullptr) {
        Edit2.SetFocus();
        return;
    }
    read_.grid->SetCurrentCell(read_.col, read_.row);
    read_.grid->SetFocus();
}

void TForm1::ShowSolution(int n) {
    shownSolution_.assign(VectorX.Items.begin(), VectorX.Items.begin() + std::max(n, 0));
    for (int i = 1; i <= n; ++i)
        StringGrid3.SetCells(0, i, RealToFixedText(VectorX[i], DecimalSeparator()));
    Label5.SetCaption(IterationCountText(IterCount));
    ShareTheRoom();
    StringGrid3.SetMenuCommand(FullCopyItem, [this] { FullCopyItemClick(); });
}

// After the system has been replaced: the solution and the count described another system. Its
// report stays, naming the file that system belonged to, and it and the convergence window say
// that they tell of the previous system.
void TForm1::ClearSolution() {
    if (solved_.Table && !solved_.Superseded) {
        solved_.FileName = Document.File().FileName;
        solved_.Superseded = true;
        MarkSuperseded(convergence_);
        ConvergenceWindow.Update(convergence_);
    }
    for (int i = 1; i <= MaxOrder; ++i) StringGrid3.SetCells(0, i, {});
    Label5.SetCaption({});
    shownSolution_.clear();
    StringGrid3.SetMenuCommand(FullCopyItem, {});
    StringGrid3.SetMenuCommand(ConvergenceItem, {});
}

// The values on display, not VectorX, which a stopped solve has moved on.
void TForm1::FullCopyItemClick() {
    std::vector<std::vector<std::string>> rows;
    for (long double value : shownSolution_)
        rows.push_back({RealToShortestText(value, DecimalSeparator())});
    CopyCells(rows);
}

// Enter carries the focus along the working order: order, precision, order change, coefficients,
// right-hand sides, solve.
void TForm1::Edit1KeyPress(char32_t& Key) {
    FilterKey(Key, IsDigit(Key) || Key == KeyBackspace, Edit2, DigitsOnly);
}

void TForm1::Edit2KeyPress(char32_t& Key) {
    FilterKey(Key, IsDigit(Key) || Key == ',' || Key == KeyBackspace, Button1, DigitsAndComma);
}

void TForm1::StringGrid1KeyPress(char32_t& Key) {
    FilterKey(Key, GridPasses(Key), StringGrid2, DigitsAndMinus);
}

void TForm1::StringGrid2KeyPress(char32_t& Key) {
    FilterKey(Key, GridPasses(Key), Button2, DigitsAndMinus);
}
