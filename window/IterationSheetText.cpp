/*
 * Lays the iterations of a solve out as a sheet whose cell texts are made on request by a
 * function, not built up front. That function shares ownership of the table, so the table lives as
 * long as the sheet does. Row numbers up to KeptSweeps equal sweep numbers; after them come the
 * gap row, if sweeps were left out, and the last sweep, if it is not among those kept.
 */
#include "window/IterationSheetText.hpp"

#include <string>

#include "platform/Convert.hpp"
#include "platform/LargestChangeText.hpp"

namespace {

std::string Caption(const TIterationTable& table, TSolveEnd end) {
    std::string caption =
        SolveEndText(end) + " Выполнено итераций: " + IntToText(table.LastSweep()) + ".";
    if (table.NextSweepFailed())
        caption += " Итерация " + IntToText(table.LastSweep() + 1) +
                   " не завершена, её значений в таблице нет.";
    if (table.LeftOut() > 0)
        caption += " Показаны первые " + IntToText(table.KeptSweeps()) + " и последняя.";
    return caption;
}

// With 100 sweeps kept and 250 the last, the range reads 101–249.
std::string GapText(const TIterationTable& table) {
    const int from = table.KeptSweeps() + 1;
    return "пропущено итераций: " + IntToText(table.LeftOut()) + " (" + IntToText(from) + "–" +
           IntToText(table.LastSweep() - 1) + ")";
}

}  // namespace

TIterationSheet IterationSheetText(std::shared_ptr<const TIterationTable> table, TSolveEnd end,
                                   char separator) {
    const int n = table->Order();
    const int kept = table->KeptSweeps();
    const bool longer = table->LastSweep() > kept;
    TIterationSheet sheet;
    sheet.Header.push_back("k");
    for (int i = 1; i <= n; ++i) sheet.Header.push_back("x" + IntToText(i));
    sheet.Header.push_back("max|Δx|");
    sheet.GapRow = table->LeftOut() > 0 ? kept + 1 : -1;
    // With 100 kept, 250 the last and some left out, rows 0 to 100 are sweeps, 101 is the gap and
    // 102 the last sweep: 103 rows. Without a gap GapRow is -1, which no row matches.
    sheet.Rows = kept + 1 + (longer ? 1 : 0) + (sheet.GapRow >= 0 ? 1 : 0);
    sheet.Caption = Caption(*table, end);
    sheet.Cell = [table, n, kept, gap = sheet.GapRow, separator](int row, int column,
                                                                 bool everyDigit) {
        if (row == gap) {
            if (column == 0) return std::string("…");
            return column == 1 ? GapText(*table) : std::string();
        }
        // The gap row has returned already, so a row past the kept ones can only be the last
        // sweep.
        const int sweep = row <= kept ? row : table->LastSweep();
        if (column == 0) return IntToText(sweep);
        if (column <= n) {
            const long double value = table->Approximation(sweep)[column - 1];
            return everyDigit ? RealToShortestText(value, separator)
                              : RealToFixedText(value, separator);
        }
        // Before the first sweep nothing has changed yet.
        if (sweep == 0) return std::string();
        const long double change = table->Change(sweep);
        return everyDigit ? RealToShortestText(change, separator)
                          : LargestChangeText(change, separator);
    };
    return sheet;
}
