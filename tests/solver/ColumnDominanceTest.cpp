#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "solver/ColumnDominance.hpp"
#include "tests/solver/Systems.hpp"

namespace {

constexpr long double Huge = std::numeric_limits<long double>::max();

struct TDominanceCase {
    const char* Name;
    std::vector<std::vector<long double>> A;
    int N;
    bool Dominant;
};

void PrintTo(const TDominanceCase& c, std::ostream* os) {
    *os << c.Name;
}

class DominanceCases : public testing::TestWithParam<TDominanceCase> {};

TEST_P(DominanceCases, JudgeEachColumnAgainstItsDiagonal) {
    const TDominanceCase& c = GetParam();
    EXPECT_EQ(ColumnsDominant(MatrixOf(c.A), c.N), c.Dominant);
}

// 1 + 2^-64 rounds back to 1 and 2 + 2^-63 to 2, so summed from row 1 down, the first column
// below comes to 2 and passes; summed from the bottom, or without its diagonal, it comes to
// 1 + 2^-62 and fails.
const long double HalfUlpOfOne = std::ldexp(1.0L, -64);
const long double OneAndAnUlp = 1 + std::ldexp(1.0L, -63);

INSTANTIATE_TEST_SUITE_P(
    ColumnsDominant, DominanceCases,
    testing::Values(TDominanceCase{"ColumnsPassWhereARowFails", {{2, 3}, {0, 4}}, 2, true},
                    TDominanceCase{"AColumnFailsWhereEveryRowPasses", {{1, 0}, {5, 10}}, 2, false},
                    TDominanceCase{"EqualityPasses", {{2, 1}, {2, 4}}, 2, true},
                    TDominanceCase{"NegativeValuesCountByMagnitude", {{-2, 1}, {-3, -4}}, 2, false},
                    TDominanceCase{
                        "OnlyTheLastColumnFails", {{4, 1, 1}, {1, 4, 1}, {1, 1, 1}}, 3, false},
                    TDominanceCase{"ZeroDiagonalWithZeroColumnPasses", {{0, 1}, {0, 1}}, 2, true},
                    TDominanceCase{"RowsAndColumnsBeyondTheOrderAreNotRead",
                                   {{1, 0, Huge}, {0, 1, Huge}, {Huge, Huge, Huge}},
                                   2,
                                   true},
                    TDominanceCase{"NoColumnAtOrderZero", {{0, 5}, {5, 0}}, 0, true},
                    TDominanceCase{"SummedFromTheFirstRowDownWithTheDiagonal",
                                   {{1, 0, 0}, {HalfUlpOfOne, 1, 0}, {OneAndAnUlp, 0, 1}},
                                   3,
                                   true}),
    [](const auto& info) { return info.param.Name; });

// The first failing column and its figures, as the window shows them after the refusal.
struct TFailingCase {
    const char* Name;
    TMatrix A;
    int N;
    int Column;
    long double Diagonal, Others;
};

void PrintTo(const TFailingCase& c, std::ostream* os) {
    *os << c.Name;
}

class FailingColumn : public testing::TestWithParam<TFailingCase> {};

TEST_P(FailingColumn, IsTheFirstWithItsFigures) {
    const TFailingCase& c = GetParam();
    ASSERT_EQ(FirstFailingColumn(c.A, c.N), c.Column);
    EXPECT_EQ(ColumnsDominant(c.A, c.N), c.Column == 0);
    if (c.Column == 0) return;
    const TColumnFigures figures = ColumnFigures(c.A, c.N, c.Column);
    EXPECT_EQ(figures.Diagonal, c.Diagonal);
    EXPECT_EQ(figures.Others, c.Others);
    EXPECT_FALSE(figures.Passes());
}

// Order 50 with every column dominant but the last, whose diagonal is 1 against 49 ones above.
TMatrix LastColumnFailsAtOrder50() {
    TMatrix a{};
    for (int i = 1; i <= MaxOrder; ++i) {
        a[i][i] = 100;
        a[i][MaxOrder] = 1;
    }
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    ColumnsDominant, FailingColumn,
    testing::Values(
        TFailingCase{"NoneFails", MatrixOf({{2, 3}, {0, 4}}), 2, 0, 0, 0},
        TFailingCase{"TheFirst", MatrixOf({{1, 0}, {5, 10}}), 2, 1, 1, 5},
        TFailingCase{"NegativeValuesByMagnitude", MatrixOf({{-2, 1}, {-3, -4}}), 2, 1, 2, 3},
        TFailingCase{"OfTwoFailingTheFirstShown", MatrixOf({{4, 1, 1}, {1, 1, 3}, {2, 5, 1}}), 3, 2,
                     1, 6},
        TFailingCase{"TheLastAtOrder50", LastColumnFailsAtOrder50(), MaxOrder, MaxOrder, 1, 49},
        // Summed from row 1 down, (1 + 2^-63) + 2^-64 rounds to 1 + 2^-62: the others come to
        // 1 + 2^-62 against a diagonal of 1, where exactly they are 1 + 3·2^-64.
        TFailingCase{"FiguresRoundedAsTheTestRoundsThem",
                     MatrixOf({{1, 0, OneAndAnUlp}, {0, 1, HalfUlpOfOne}, {0, 0, 1}}), 3, 3, 1,
                     1 + std::ldexp(1.0L, -62)}),
    [](const auto& info) { return info.param.Name; });

TEST(ColumnsDominant, AnOverflowingColumnSumRaisesTheOverflowError) {
    const TMatrix a = MatrixOf({{Huge, 0}, {Huge, 1}});
    try {
        ColumnsDominant(a, 2);
        FAIL() << "no error raised";
    } catch (const EOverflow& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

// The first column fails before the second, whose sum would overflow, is added up.
TEST(ColumnsDominant, StopsAtTheFirstColumnThatFails) {
    EXPECT_FALSE(ColumnsDominant(MatrixOf({{1, Huge}, {2, Huge}}), 2));
}

}  // namespace
