#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Float80.hpp"
#include "solver/Accuracy.hpp"
#include "tests/solver/Systems.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/HalvingFigures.hpp"
#include "window/ConvergenceReport.hpp"
#include "window/IterationSheetText.hpp"
#include "window/SolveReport.hpp"
#include "window/WorkedSweep.hpp"

namespace {

using Lines = std::vector<std::string>;

const std::string Rate = "Скорость сходимости q (изменение за итерацию умножается на q, итерации ";
const std::string Bound =
    "Оценка погрешности по наблюдаемой скорости (не гарантирована, q/(1−q)·изменение)=";
const std::string Residual = "Невязка max|A·x−B| (в 80 битах)=";
const std::string NotWritten =
    "Здесь x — приближение последней итерации, в таблицу решения оно не записано.";

struct TSolve {
    TMatrix A;
    TVector B;
    int n;
    long double eps;
    TVector X{};
    int K = 0;
    TConvergenceHistory history;

    TIterationTable table;

    // An arithmetic error keeps the history and the table up to the last complete sweep.
    TSolve(TMatrix a, TVector b, int order, long double precision)
        : A(a), B(b), n(order), eps(precision) {
        try {
            SimpleIteration(A, B, n, eps, X, K, {}, history, table);
        } catch (const EMathError&) {
        }
    }
    // As the window tells it.
    TConvergenceReport Report(TSolveEnd end) const {
        return ConvergenceReport(history, end, eps, Accuracy(history, table, A, B), ',');
    }
    // As for a system not strictly dominant by columns: no guaranteed bound.
    TConvergenceReport ReportWithoutTheBound(TSolveEnd end) const {
        TAccuracy accuracy = Accuracy(history, table, A, B);
        accuracy.GuaranteedBound.reset();
        accuracy.Bounds.clear();
        return ConvergenceReport(history, end, eps, accuracy, ',');
    }
};

// The residual of x(12) is 3·2^−12, as its last change.
TSolve Halving() {
    return {MatrixOf({{2, 1}, {1, 2}}), VectorOf({0, 0}), 2, 0.001L};
}

TEST(ConvergenceReport, TellsTheRateTheBoundAndTheResidualOfAReachedSolve) {
    const TSolve solve = Halving();
    ASSERT_EQ(solve.K, 12);
    const TConvergenceReport report = solve.Report(TSolveEnd::Reached);
    EXPECT_EQ(report.Figures, HalvingFigures);
    EXPECT_EQ(report.Plot.Sweeps, 12);
    EXPECT_DOUBLE_EQ(report.Plot.Log10Precision, -3);
    ASSERT_EQ(report.Plot.Points.size(), 12u);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(report.Plot.Points[k - 1].first, k);
        EXPECT_DOUBLE_EQ(report.Plot.Points[k - 1].second, std::log10(3.0) - k * std::log10(2.0));
    }
    EXPECT_EQ(report.Trend,
              "Наибольшее изменение убывает: от 1,500E+00 на итерации 1 до 7,324E-04 на итерации "
              "12. В среднем за итерацию изменение умножается на 0,50000.");
}

// Strictly dominant, converging: slowly where the sweep limit stopped it.
const std::string Converges =
    "Условие сходимости выполняется во всех столбцах строго: метод сходится.";
const std::string ConvergesSlowly = Converges +
                                    " Но медленно (q₁=0,50000): за наибольшее "
                                    "допустимое число итераций заданная точность не "
                                    "достигнута.";

Lines FullFigures(const std::string& dominance) {
    return {dominance, Rate + "6–12)=0,50000", Bound + "7,324E-04", Residual + "7,324E-04",
            NotWritten};
}

struct TStop {
    const char* name;
    TSolveEnd end;
    std::string reason;
    Lines figures;  // after the sweep count, the precision and the last change
};

class AStoppedSolve : public testing::TestWithParam<TStop> {};

// A stopped solve leaves x out of the solution grid, and one stopped by an arithmetic error
// leaves it half way through a sweep: the figures say what they are about.
TEST_P(AStoppedSolve, SaysWhyItStoppedAndWhatTheFiguresAreAbout) {
    const TConvergenceReport report = Halving().ReportWithoutTheBound(GetParam().end);
    ASSERT_GT(report.Figures.size(), 4u);
    EXPECT_EQ(report.Figures[0], GetParam().reason);
    EXPECT_EQ(Lines(report.Figures.begin() + 4, report.Figures.end()), GetParam().figures);
}

INSTANTIATE_TEST_SUITE_P(
    ConvergenceReport, AStoppedSolve,
    testing::Values(
        TStop{"Limit", TSolveEnd::SweepLimit,
              "Заданная точность не достигнута: выполнено наибольшее допустимое число итераций.",
              FullFigures(ConvergesSlowly)},
        TStop{"Cancel", TSolveEnd::Cancelled, "Решение прервано пользователем.",
              FullFigures(Converges)},
        TStop{"Cycle", TSolveEnd::Cycle,
              "Итерации повторяются, заданная точность не может быть достигнута!",
              FullFigures(Converges)}),
    CaseName<TStop>);

// x doubles and adds 1 each sweep until it leaves the 80-bit range: the changes, 2^k, give the
// rate; the sweep the error broke off gives no approximation to judge.
TEST(ConvergenceReport, AfterAnArithmeticErrorTellsTheRateAndWhyNothingMore) {
    const TSolve solve(MatrixOf({{1, -2}, {-2, 1}}), VectorOf({1, 1}), 2, 1);
    ASSERT_EQ(solve.K, 16382);
    const TConvergenceReport report = solve.Report(TSolveEnd::ArithmeticError);
    ASSERT_EQ(report.Figures.size(), 7u);
    EXPECT_EQ(report.Figures[0], "Решение прервано ошибкой вычислений.");
    EXPECT_EQ(report.Figures[5].substr(0, Rate.size()), Rate);
    EXPECT_EQ(report.Figures[5].substr(report.Figures[5].size() - 9), ")=2,00000");
    EXPECT_EQ(report.Figures[6],
              "Оценка погрешности и невязка не вычисляются: последняя итерация не завершена.");
}

// The first sweep of a diagonal system lands on the solution, so the second changes nothing: a
// change of zero has no logarithm to plot, and a rate of zero bounds the error by zero.
TEST(ConvergenceReport, LeavesAZeroChangeOffThePlot) {
    const TSolve solve(MatrixOf({{2, 0}, {0, 2}}), VectorOf({-1, 4}), 2, 0.001L);
    ASSERT_EQ(solve.K, 2);
    const TConvergenceReport report = solve.ReportWithoutTheBound(TSolveEnd::Reached);
    ASSERT_EQ(report.Plot.Points.size(), 1u);
    EXPECT_EQ(report.Plot.Points[0].first, 1);
    EXPECT_DOUBLE_EQ(report.Plot.Points[0].second, std::log10(1.5));
    EXPECT_EQ(report.Plot.Sweeps, 2);
    EXPECT_EQ(Lines(report.Figures.begin() + 3, report.Figures.end()),
              (Lines{"Наибольшее изменение на последней итерации=0,000E+00", Converges,
                     Rate + "1–2)=0,00000", Bound + "0,000E+00", Residual + "0,000E+00"}));
}

// Started on the solution, one sweep ends the solve: there is no second change to compare with.
TEST(ConvergenceReport, GivesNoRateAfterASingleSweep) {
    const TSolve solve(MatrixOf({{2, 1}, {1, 2}}), VectorOf({3, 3}), 2, 0.001L);
    ASSERT_EQ(solve.K, 1);
    const TConvergenceReport report = solve.ReportWithoutTheBound(TSolveEnd::Reached);
    EXPECT_TRUE(report.Plot.Points.empty());
    EXPECT_EQ(Lines(report.Figures.begin() + 4, report.Figures.end()),
              (Lines{Converges, "Скорость сходимости и оценка погрешности: нужны две итерации.",
                     Residual + "0,000E+00"}));
}

// One sweep from (1, 1) to (10005, 10005), 10004 from the solution (1, 10005): the bound,
// 10004.019, is written rounded up, where to nearest it would read 10000.
TEST(ConvergenceReport, WritesTheGuaranteedBoundRoundedUp) {
    const TSolve solve(MatrixOf({{1, 1}, {0, 1048576}}), VectorOf({10006, 10491002880}), 2, 20008);
    ASSERT_EQ(solve.K, 1);
    const Lines figures = solve.Report(TSolveEnd::Reached).Figures;
    EXPECT_NE(std::find(figures.begin(), figures.end(),
                        "Гарантированная граница погрешности (строгое преобладание по столбцам, "
                        "q₁=0,00000): |xj − xj*| ≤ 1,001E+04"),
              figures.end())
        << testing::PrintToString(figures);
}

// Dominant by columns by a hair (q₁ just below 1): the precision is met after 24 sweeps with x
// some 37 away from the exact (−2, −85, 0), and the observed rate, taken from the fast start,
// promises 1E-4. The figures give the guaranteed bound (that it covers the error is
// GuaranteedBound's BarelyDominant case) and say plainly that the solution may be far off.
TEST(ConvergenceReport, TellsTheTruthAboutAnEarlyStop) {
    const TSolve solve(
        MatrixOf(
            {{576099, -288048, -864144}, {-288048, 768131, -864144}, {-288048, -480080, 1728291}}),
        VectorOf({23331882, -64715039, 41382896}), 3, 1e-4L);
    ASSERT_EQ(24, solve.K);
    const Lines figures = solve.Report(TSolveEnd::Reached).Figures;
    const auto line = [&](const std::string& start) {
        for (const std::string& figure : figures)
            if (figure.rfind(start, 0) == 0) return figure.substr(start.size());
        ADD_FAILURE() << "no line " << start << " among\n" << testing::PrintToString(figures);
        return std::string();
    };
    const std::string guaranteed = line(
        "Гарантированная граница погрешности (строгое преобладание по столбцам, q₁=0,999998): ");
    EXPECT_EQ(guaranteed.rfind("|xj − xj*| ≤ ", 0), 0u) << guaranteed;
    EXPECT_EQ(line("Оценка погрешности по наблюдаемой скорости (не гарантирована, "
                   "q/(1−q)·изменение)="),
              "1,169E-04");
    line("Внимание: решение может быть далеко от точного");
}

// What the dominance test promises, said alike in the window's figures and in the report: the
// method converges only where every column passes strictly. A system passing with equality may
// converge or not; one converging strictly may still meet the sweep limit.
struct TPromise {
    const char* name;
    std::vector<std::vector<long double>> A;
    std::vector<long double> B;
    long double eps;
    TSolveEnd end;
    std::string sentence;
};

void PrintTo(const TPromise& c, std::ostream* os) {
    *os << c.name;
}

class DominancePromise : public testing::TestWithParam<TPromise> {};

TEST_P(DominancePromise, IsNoMoreThanTheTestGuarantees) {
    const TPromise& c = GetParam();
    const int n = int(c.B.size());
    const TMatrix a = MatrixOf(c.A);
    const TVector b = VectorOf(c.B);
    TConvergenceHistory history;
    auto table = std::make_shared<TIterationTable>();
    TVector x{};
    int k = 0;
    TSolveEnd end = TSolveEnd::Reached;
    try {
        SimpleIteration(a, b, n, c.eps, x, k, {}, history, *table);
    } catch (const EIterationStopped& stop) {
        end = stop.End();
    }
    ASSERT_EQ(end, c.end);
    TConvergenceReport report =
        ConvergenceReport(history, end, c.eps, Accuracy(history, *table, a, b), ',');
    report.Sheet = IterationSheetText(table, end, ',');
    report.Worked = WorkedSweep(table, a, b, c.eps, ',');
    EXPECT_NE(std::find(report.Figures.begin(), report.Figures.end(), c.sentence),
              report.Figures.end())
        << testing::PrintToString(report.Figures);

    TSystemTexts texts{"0,001", {}};
    for (int i = 1; i <= n; ++i) {
        std::vector<std::string>& row = texts.Rows.emplace_back();
        for (int j = 1; j <= n; ++j) row.push_back(std::to_string(double(a[i][j])));
        row.push_back(std::to_string(double(b[i])));
    }
    const std::string page =
        SolveReport({texts, a, table, end, std::nullopt}, report, "", "18.12.2026", {}, ',');
    // Said in section 2 and again among the figures of section 6.
    std::size_t said = 0;
    for (std::size_t at = page.find(c.sentence); at != std::string::npos;
         at = page.find(c.sentence, at + 1))
        ++said;
    EXPECT_EQ(said, 2u) << page;
    if (c.sentence.find("метод сходится") == std::string::npos) {
        EXPECT_EQ(page.find("метод сходится"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ConvergenceReport, DominancePromise,
    testing::Values(
        TPromise{"Strict", {{2, 1}, {1, 2}}, {0, 0}, 0.001L, TSolveEnd::Reached, Converges},
        // Column 1 only with equality; the iteration still converges here (its rate is √0,2).
        TPromise{"WithEquality",
                 {{2, 1}, {2, 5}},
                 {3, 7},
                 0.001L,
                 TSolveEnd::Reached,
                 "Условие сходимости выполняется, но в столбце 1 только с равенством: "
                 "сходимость метода оно не гарантирует."},
        // From (1, 1) to (−1, −1) and back: the test passed, the method does not converge.
        TPromise{"Repeating",
                 {{1, 1}, {1, 1}},
                 {0, 0},
                 0.001L,
                 TSolveEnd::Cycle,
                 "Условие сходимости выполняется, но в столбцах 1, 2 только с равенством: "
                 "сходимость метода оно не гарантирует."},
        // Strictly dominant by a hundred-millionth: the error shrinks by 0,99999999 a sweep,
        // too slowly for a million sweeps to reach the precision.
        TPromise{"SweepLimit",
                 {{1, -0.99999999L}, {-0.99999999L, 1}},
                 {0, 0},
                 1e-12L,
                 TSolveEnd::SweepLimit,
                 Converges + " Но медленно (q₁=0,999999990): за наибольшее допустимое число "
                             "итераций заданная точность не достигнута."}),
    [](const testing::TestParamInfo<TPromise>& info) { return std::string(info.param.name); });

}  // namespace
