/*
 * Carries out two commands on the system as a whole: reordering the equations so that the
 * convergence test holds, and filling the cells with a random system made from a variant number.
 * Each reads the order, makes its checks and returns before anything is written if one of them
 * fails. Both then edit a full copy of the cells shown and hand it to TBlockChanges::Rewrite, so
 * the edit is a single step and the cells not touched keep their contents. Between runs only
 * variant_ changes, and it serves the next proposal.
 */
#include "window/EquationCommands.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "solver/EquationOrder.hpp"
#include "system/RandomSystemTexts.hpp"
#include "ui/Dialogs.hpp"
#include "window/BlockChanges.hpp"
#include "window/SystemGrids.hpp"

namespace {

const std::string ReorderItem = "Переставить уравнения";
const std::string RandomItem = "Случайная система…";
const std::string ReorderName = "Перестановка уравнений";
const std::string RandomName = "Случайная система";

const std::string AlreadyDominant =
    "Условие сходимости уже выполняется: переставлять уравнения не нужно.";
const std::string NoOrder = "Никакая перестановка уравнений не выполнит условие сходимости:";
const std::string ServesWhen =
    "(уравнение подходит столбцу, если модуль его коэффициента в этом столбце не меньше суммы "
    "модулей остальных коэффициентов столбца)";

const std::string VariantPrompt = "Номер варианта (от 1 до 999999999):";
const std::string ShuffleBox = "перемешать уравнения";
const std::string WrongVariant = "Номер варианта — целое число от 1 до 999999999.";
const std::string NothingToFill = "Порядок матрицы меньше 1: заполнять нечего.";
const std::string FillQuestion =
    std::string("Случайная система заменит коэффициенты и правые части.") + '\r' + "Продолжить?";

std::string Listed(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) text += (text.empty() ? "" : ", ") + IntToText(number);
    return text;
}

// Names a column no equation can serve, or the columns that share too few equations.
std::string NoOrderMessage(const TEquationOrder& order) {
    std::string reason;
    if (order.Servers.empty()) {
        reason = "столбцу " + Listed(order.Columns) + " не подходит ни одно уравнение.";
    } else {
        // Verb and noun agree with the number of equations: columns 1 and 3 with the single server
        // 2 give "столбцам 1, 3 подходит только уравнение 2."
        const bool one = order.Servers.size() == 1;
        reason = "столбцам " + Listed(order.Columns) + (one ? " подходит" : " подходят") +
                 " только " + (one ? "уравнение " : "уравнения ") + Listed(order.Servers) + ".";
    }
    return NoOrder + '\r' + reason + '\r' + ServesWhen;
}

// The cells of the order, which a random system overwrites.
bool EquationsHoldText(const TSystemTexts& texts) {
    // The precision is not looked at: it is kept when set, so it alone is no reason to ask before
    // filling.
    for (const std::vector<std::string>& row : texts.Rows)
        for (const std::string& cell : row)
            if (!cell.empty()) return true;
    return false;
}

}  // namespace

TEquationCommands::TEquationCommands(TSystemGrids& grids, TBlockChanges& changes,
                                     TReadTexts readTexts)
    : grids_(grids), changes_(changes), readTexts_(std::move(readTexts)) {}

void TEquationCommands::OfferEquationCommands() {
    grids_.SetMenuCommand(ReorderItem, [this] { ReorderItemClick(); });
    grids_.SetMenuCommand(RandomItem, [this] { RandomItemClick(); });
}

// The texts are read as the solve reads them, so a field that is empty or not a number stops the
// command the same way; the cells move whole, byte for byte, hidden ones of each row with it.
void TEquationCommands::ReorderItemClick() {
    const int n = grids_.Order();
    TMatrix a{};
    TVector b{};
    // ConvertEquations fills a and b through the captured references, so a is usable only after a
    // true result. The right-hand sides must convert too, although the order is chosen from a
    // alone.
    if (!readTexts_(n,
                    [&](const TSystemReader& texts) { return ConvertEquations(texts, n, a, b); }))
        return;
    const TEquationOrder order = DominantOrder(a, n);
    if (order.Kind == TEquationOrder::TKind::AlreadyDominant) {
        ShowMessage(AlreadyDominant);
        return;
    }
    if (order.Kind == TEquationOrder::TKind::None) {
        ShowMessage(NoOrderMessage(order));
        return;
    }
    // Two copies are needed because a row may be read after its place has been overwritten. With
    // order.Rows = {2, 3, 1}, row 1 takes the old row 2, row 2 the old row 3, and row 3 the old
    // row 1, which by then is gone from the copy being written.
    const TSystemCells before = grids_.CellsShown();
    TSystemCells after = before;
    for (int i = 1; i <= n; ++i) {
        const int from = order.Rows[i - 1];
        // Runs to MaxOrder and not to n, so that coefficients beyond the order shown travel with
        // their equation. Rows below n stay where they are.
        for (int j = 1; j <= MaxOrder; ++j) after.At(i, j) = before.At(from, j);
        after.B[i - 1] = before.B[from - 1];
    }
    changes_.Rewrite(ReorderName, after);
    ShowMessage("Новый порядок уравнений: " + Listed(order.Rows));
}

// The next variant is proposed; the precision is kept when the user has set one.
void TEquationCommands::RandomItemClick() {
    const int n = grids_.Order();
    if (n < 1) {
        ShowMessage(NothingToFill);
        return;
    }
    // The remainder wraps the proposal round: 0 gives 1, 7 gives 8, and 999999999 gives 1 again,
    // so it stays within the range the prompt names.
    const std::optional<TInputAnswer> answer =
        AskInput(VariantPrompt, ShuffleBox, {IntToText(int(variant_ % 999999999 + 1)), false}, 9);
    if (!answer) return;
    const std::optional<std::uint32_t> variant = VariantNumber(answer->Text);
    if (!variant) {
        ShowMessage(WrongVariant);
        return;
    }
    // Asked only once the number is valid, so nobody confirms a replacement that then cannot be
    // made.
    if (EquationsHoldText(grids_.SystemOfOrder()) && !AskYesNo(FillQuestion)) return;
    const TSystemTexts texts = RandomSystemTexts(n, *variant, answer->Checked, DecimalSeparator());
    // Starts from the cells shown, so that those outside the order survive. Each generated row
    // holds n coefficients and then the right-hand side, at index n.
    TSystemCells cells = grids_.CellsShown();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) cells.At(i, j) = texts.Rows[i - 1][j - 1];
        cells.B[i - 1] = texts.Rows[i - 1][n];
    }
    if (cells.Precision.empty()) cells.Precision = texts.Precision;
    changes_.Rewrite(RandomName, cells);
    // Stored last: a cancelled, invalid or declined run leaves the proposal as it was.
    variant_ = *variant;
}
