// The table of iterations as texts: what each cell says, in both forms, for each end of a solve.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "platform/Float80.hpp"
#include "solver/IterationTable.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"
#include "window/IterationSheetText.hpp"

namespace {

using Texts = std::vector<std::string>;

struct TRecorded {
    std::shared_ptr<TIterationTable> Table = std::make_shared<TIterationTable>();
    TConvergenceHistory History;
    TVector X{};
    int K = 0;
};

// Solves, letting the observer stop it at CancelAt; the end it reached is not asked for here.
TRecorded Solve(const TMatrix& a, const TVector& b, int n, long double eps, int cancelAt = 0) {
    TRecorded r;
    const TProgressObserver stop = [cancelAt](int k, long double) {
        return cancelAt == 0 || k < cancelAt;
    };
    try {
        SimpleIteration(a, b, n, eps, r.X, r.K, stop, r.History, *r.Table);
    } catch (const EIterationStopped&) {
    } catch (const EMathError&) {
    }
    return r;
}

Texts Row(const TIterationSheet& sheet, int row, bool everyDigit = false) {
    Texts texts;
    for (int column = 0; column < int(sheet.Header.size()); ++column)
        texts.push_back(sheet.Cell(row, column, everyDigit));
    return texts;
}

// 4x + y = 9, 2x + 5y = 13 from (1, 1), worked by hand: the table a student hands in.
TEST(IterationSheetText, ShowsAShortSolveRowByRowAsTheSolutionGridWritesNumbers) {
    const TRecorded r = Solve(MatrixOf({{4, 1}, {2, 5}}), VectorOf({9, 13}), 2, 0.001L);
    const TIterationSheet sheet = IterationSheetText(r.Table, TSolveEnd::Reached, ',');
    EXPECT_EQ(sheet.Header, (Texts{"k", "x1", "x2", "max|Δx|"}));
    ASSERT_EQ(9, sheet.Rows);
    EXPECT_EQ(-1, sheet.GapRow);
    EXPECT_EQ(Row(sheet, 0), (Texts{"0", "1,00000", "1,00000", ""}));
    EXPECT_EQ(Row(sheet, 1), (Texts{"1", "2,00000", "2,20000", "1,200E+00"}));
    EXPECT_EQ(Row(sheet, 2), (Texts{"2", "1,70000", "1,80000", "4,000E-01"}));
    EXPECT_EQ(Row(sheet, 3), (Texts{"3", "1,80000", "1,92000", "1,200E-01"}));
    EXPECT_EQ(Row(sheet, 8), (Texts{"8", "1,77770", "1,88880", "4,000E-04"}));
    EXPECT_EQ(sheet.Caption, "Заданная точность достигнута. Выполнено итераций: 8.");
    // The full form of a value a short decimal reads back to is that decimal.
    EXPECT_EQ(Row(sheet, 0, true), (Texts{"0", "1", "1", ""}));
    EXPECT_EQ(Row(sheet, 1, true)[1], "2");
}

// Every digit, read back through the program's own conversion, is the kept value bit for bit,
// and so is every change, on the first rows and the last of a long run at order 50.
TEST(IterationSheetText, EveryDigitReadsBackToTheSameBits) {
    const TRecorded r =
        Solve(Chain(), VectorOf(std::vector<long double>(MaxOrder, 1)), MaxOrder, 1e-3L);
    const TIterationSheet sheet = IterationSheetText(r.Table, TSolveEnd::Reached, '.');
    ASSERT_GT(r.K, TIterationTable::FirstSweeps + 1);
    for (const int row : {0, 1, 2, 500, 999, 1000, sheet.Rows - 1}) {
        const int sweep = row <= TIterationTable::FirstSweeps ? row : r.K;
        ASSERT_EQ(IntToText(sweep), sheet.Cell(row, 0, true));
        for (int i = 1; i <= MaxOrder; ++i) {
            const long double kept = r.Table->Approximation(sweep)[i - 1];
            ASSERT_TRUE(SameBits(kept, TextToReal(sheet.Cell(row, i, true), '.')))
                << "row " << row << ", x" << i << ": " << sheet.Cell(row, i, true);
        }
        if (sweep > 0) {
            EXPECT_TRUE(SameBits(r.Table->Change(sweep),
                                 TextToReal(sheet.Cell(row, MaxOrder + 1, true), '.')))
                << "row " << row;
        }
    }
    ExpectSameBits(r.X, [&] {
        TVector last{};
        for (int i = 1; i <= MaxOrder; ++i)
            last[i] = TextToReal(sheet.Cell(sheet.Rows - 1, i, true), '.');
        return last;
    }());
}

// Drifting by 1 a sweep, stopped at sweep 3000: the first thousand, one row for the 1999 left
// out, and the last.
TEST(IterationSheetText, TellsTheSweepsLeftOutOfALongRunInOneRow) {
    const TRecorded r =
        Solve(MatrixOf({{1, -1}, {-1, 1}}), VectorOf({1, 1}), 2, 1, 3 * ProgressInterval);
    const TIterationSheet sheet = IterationSheetText(r.Table, TSolveEnd::Cancelled, ',');
    ASSERT_EQ(TIterationTable::FirstSweeps + 3, sheet.Rows);
    EXPECT_EQ(Row(sheet, 1000), (Texts{"1000", "1001,00000", "1001,00000", "1,000E+00"}));
    EXPECT_EQ(1001, sheet.GapRow);
    EXPECT_EQ(Row(sheet, 1001), (Texts{"…", "пропущено итераций: 1999 (1001–2999)", "", ""}));
    EXPECT_EQ(Row(sheet, 1002), (Texts{"3000", "3001,00000", "3001,00000", "1,000E+00"}));
    EXPECT_EQ(sheet.Caption,
              "Решение прервано пользователем. Выполнено итераций: 3000. Показаны первые 1000 и "
              "последняя.");
}

// x doubles and adds 1 each sweep until sweep 16383 overflows: the table ends at 16382, the last
// complete sweep, and says that the next did not complete.
TEST(IterationSheetText, EndsAtTheLastCompleteSweepAfterAnArithmeticError) {
    const TMatrix a = MatrixOf({{1, -2}, {-2, 1}});
    const TVector b = VectorOf({1, 1});
    const TRecorded r = Solve(a, b, 2, 1);
    const TIterationSheet sheet = IterationSheetText(r.Table, TSolveEnd::ArithmeticError, ',');
    ASSERT_EQ(16382, r.K);
    TVector x = VectorOf({1, 1});
    for (int sweep = 1; sweep <= r.K; ++sweep) ReferenceSweep(a, b, 2, x);
    const Texts last = Row(sheet, sheet.Rows - 1, true);
    EXPECT_EQ(last[0], "16382");
    EXPECT_TRUE(SameBits(x[1], TextToReal(last[1], ',')));
    EXPECT_TRUE(SameBits(x[2], TextToReal(last[2], ',')));
    EXPECT_EQ(sheet.Caption,
              "Решение прервано ошибкой вычислений. Выполнено итераций: 16382. Итерация 16383 не "
              "завершена, её значений в таблице нет. Показаны первые 1000 и последняя.");
}

}  // namespace
