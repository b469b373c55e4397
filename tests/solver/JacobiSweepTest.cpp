#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/JacobiSweep.hpp"
#include "tests/solver/RandomSystems.hpp"
#include "tests/solver/Systems.hpp"

// Each row takes the cheapest form that holds its own coefficients, whatever the other rows
// need; the bit-exact tests then prove the forms side by side.
namespace {

struct TFormCase {
    const char* Name;
    TMatrix A;
    int N;
    std::array<int, 4> RowsPerForm;  // double, pair, scaled pair, 80 bits
};

void PrintTo(const TFormCase& c, std::ostream* os) {
    *os << c.Name;
}

class RowForms : public testing::TestWithParam<TFormCase> {};

TEST_P(RowForms, AreTheCheapestThatHoldEachRow) {
    const TFormCase& c = GetParam();
    EXPECT_EQ(c.RowsPerForm, TJacobiSweep(c.A, TVector{}, c.N).RowsPerForm());
}

// Row i of order n: whole coefficients around the diagonal, one of them replaced by Odd.
std::vector<long double> WholeRow(int i, int n, long double odd) {
    std::vector<long double> row;
    for (int j = 1; j <= n; ++j) row.push_back(j == i ? 4 * n : j == i % n + 1 ? odd : j - 9);
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    JacobiSweep, RowForms,
    testing::Values(TFormCase{"WholeRows",
                              MatrixOf({WholeRow(1, 3, 2), WholeRow(2, 3, 5), WholeRow(3, 3, -7)}),
                              3,
                              {3, 0, 0, 0}},
                    TFormCase{"OneValueNoPairHoldsAmongWhole",
                              MatrixOf({WholeRow(1, 5, -1E-1500L), WholeRow(2, 5, 1),
                                        WholeRow(3, 5, 1), WholeRow(4, 5, 1), WholeRow(5, 5, 1)}),
                              5,
                              {4, 0, 0, 1}},
                    TFormCase{
                        "EachRowItsForm",
                        MatrixOf({WholeRow(1, 5, std::ldexp(1.0L, -3000)), WholeRow(2, 5, 1 / 3.0L),
                                  WholeRow(3, 5, 6), WholeRow(4, 5, std::ldexp(1.0L, -2000)),
                                  WholeRow(5, 5, std::ldexp(1.0L, 2000))}),
                        5,
                        {1, 1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

// So that the bit-exact tests of these systems sweep every form side by side.
TEST(RowForms, OfTheMixedRandomSystemsAreEveryForm) {
    for (int n = 20; n <= MaxOrder; ++n) {
        const TSystem s = RandomSystem(n, TCoefficients::EveryFormRowByRow);
        for (int rows : TJacobiSweep(s.A, s.B, n).RowsPerForm())
            EXPECT_GT(rows, 0) << "order " << n;
    }
}

}  // namespace
