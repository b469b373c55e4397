#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <typeinfo>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/HistoryCheck.hpp"
#include "tests/solver/Systems.hpp"
#include "tests/support/X87ControlWord.hpp"

namespace {

// Marks the elements the solver must leave alone.
constexpr long double Untouched = 7;

struct TSolveCase {
    const char* Name;
    std::vector<std::vector<long double>> A;
    std::vector<long double> B;
    int N;
    long double Eps;
    int K;
    std::vector<long double> X;
};

void PrintTo(const TSolveCase& c, std::ostream* os) {
    *os << c.Name;
}

class SolveCases : public testing::TestWithParam<TSolveCase> {};

TEST_P(SolveCases, GiveTheSweepCountAndTheLastApproximation) {
    const TSolveCase& c = GetParam();
    TVector x = VectorOf({}, Untouched);
    int k = -1;
    SimpleIteration(MatrixOf(c.A), VectorOf(c.B), c.N, c.Eps, x, k);
    EXPECT_EQ(c.K, k);
    ExpectSameBits(VectorOf(c.X, Untouched), x);
}

INSTANTIATE_TEST_SUITE_P(
    SimpleIteration, SolveCases,
    testing::Values(
        TSolveCase{"SecondSweepChangesNothing", {{4}}, {8}, 1, 0.001L, 2, {2}},
        TSolveCase{"ChangeEqualToEpsDoesNotStop", {{4}}, {8}, 1, 1, 2, {2}},
        TSolveCase{"ChangeBelowEpsStops", {{4}}, {8}, 1, 1.5L, 1, {2}},
        TSolveCase{"OneEquationStartIsSolution", {{2}}, {2}, 1, 1e-4000L, 1, {1}},
        TSolveCase{"StartIsSolution", {{10, 1}, {2, 10}}, {11, 12}, 2, 1e-30L, 1, {1, 1}},
        TSolveCase{"EpsAboveEveryFirstChange", {{2, 3}, {0, 4}}, {8, 8}, 2, 2, 1, {2.5L, 2}},
        TSolveCase{"RowNotDominated", {{2, 3}, {0, 4}}, {8, 8}, 2, 0.001L, 3, {1, 2}},
        // -0 - (-0 · 1) is +0 but -0 - (+0 · 1) is -0: a zero coefficient keeps its sign in
        // the forms that hold it as two doubles.
        TSolveCase{"NegativeZeroAmongFractions",
                   {{4, -0.0L}, {1 / 3.0L, 4}},
                   {-0.0L, 1},
                   2,
                   0.001L,
                   3,
                   {0, 0.25L}},
        TSolveCase{"NegativeZeroAmongTinyCoefficients",
                   {{4, -0.0L}, {std::ldexp(1.0L, -2000), 4}},
                   {-0.0L, 1},
                   2,
                   0.001L,
                   2,
                   {0, 0.25L}},
        TSolveCase{"OrderZero", {}, {}, 0, 0.001L, 1, {}},
        TSolveCase{"OrderNegative", {{4}}, {8}, -3, 0.001L, 1, {}}),
    [](const auto& info) { return info.param.Name; });

// Close to the top of the range: twice it overflows.
const long double Huge = std::ldexp(1.5L, 16383);

struct TErrorCase {
    const char* Name;
    std::vector<std::vector<long double>> A;
    std::vector<long double> B;
    const std::type_info& Error;
    int K;  // completed sweeps
    std::vector<long double> X;
};

void PrintTo(const TErrorCase& c, std::ostream* os) {
    *os << c.Name;
}

class ErrorCases : public testing::TestWithParam<TErrorCase> {};

TEST_P(ErrorCases, RaiseBeforeTheFaultingValueIsStored) {
    const TErrorCase& c = GetParam();
    const int n = static_cast<int>(c.A.size());
    TVector x = VectorOf({}, Untouched);
    int k = -1;
    try {
        SimpleIteration(MatrixOf(c.A), VectorOf(c.B), n, 1e-3L, x, k);
        ADD_FAILURE() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(c.Error, typeid(e)) << e.what();
    }
    EXPECT_EQ(c.K, k);
    ExpectSameBits(VectorOf(c.X, Untouched), x);
}

// The faulting sweep is not recorded: the history ends at the sweep before it, or is empty.
TEST_P(ErrorCases, LeaveTheHistoryAtTheSweepBefore) {
    const TErrorCase& c = GetParam();
    const int n = static_cast<int>(c.A.size());
    const TMatrix a = MatrixOf(c.A);
    const TVector b = VectorOf(c.B);
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = -1;
    try {
        SimpleIteration(a, b, n, 1e-3L, x, k, {}, history, table);
        ADD_FAILURE() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(c.Error, typeid(e)) << e.what();
    }
    ASSERT_EQ(c.K, k);
    ExpectHistoryEndsAtSweep(history, a, b, n, k);
}

INSTANTIATE_TEST_SUITE_P(
    SimpleIteration, ErrorCases,
    testing::Values(
        TErrorCase{
            "ZeroColumnNonZeroSum", {{0, 1}, {0, 1}}, {5, 3}, typeid(EZeroDivide), 0, {1, 1}},
        TErrorCase{"ZeroColumnZeroSum", {{0, 1}, {0, 1}}, {1, 3}, typeid(EInvalidOp), 0, {1, 1}},
        TErrorCase{
            "ZeroDiagonalInSecondRow", {{2, 0}, {0, 0}}, {6, 5}, typeid(EZeroDivide), 0, {3, 1}},
        TErrorCase{"SumOverflows", {{2, 0}, {-Huge, 1}}, {6, Huge}, typeid(EOverflow), 0, {3, 1}},
        // The sum overflows before the division could fail.
        TErrorCase{"SumOverflowsOverZeroDiagonal",
                   {{2, 0}, {-Huge, 0}},
                   {6, Huge},
                   typeid(EOverflow),
                   0,
                   {3, 1}},
        TErrorCase{"QuotientOverflows",
                   {{std::ldexp(1.0L, -100), 0}, {0, 1}},
                   {Huge, 1},
                   typeid(EOverflow),
                   0,
                   {1, 1}},
        // Row 1 swings from +Huge to -Huge: the value is stored, then its change overflows.
        TErrorCase{"ChangeOverflows",
                   {{std::ldexp(1.0L, -100), std::ldexp(3.0L, 16283)}, {0, 1}},
                   {std::ldexp(4.5L, 16283), 2},
                   typeid(EOverflow),
                   1,
                   {-Huge, 2}},
        // Rows 2 and 3 feed each other 2^1000-fold; the 17th sweep overflows a product in
        // row 2, after row 1 has taken its new value and before rows 3 and 4 do. Coefficients
        // so far apart are held in 80 bits.
        TErrorCase{"DivergenceOverflows",
                   {{1, std::ldexp(1.0L, -16000), 0, 0},
                    {0, 1, std::ldexp(1.0L, 1000), 0},
                    {0, std::ldexp(1.0L, 1000), 1, 0},
                    {0, 0, 0, 1}},
                   {1, 0, 0, 1},
                   typeid(EOverflow),
                   16,
                   {0, std::ldexp(1.0L, 16000), std::ldexp(1.0L, 16000), 1}},
        // Rows 2 and 3 both fail in the first sweep, row 2 first, though its coefficients, so
        // far apart, are held in 80 bits and those of row 3 as doubles.
        TErrorCase{"FirstFaultInRowOrder",
                   {{2, 0, 0}, {std::ldexp(1.0L, -16000), 0, std::ldexp(1.0L, 3000)}, {0, 0, 0}},
                   {6, std::ldexp(1.0L, 3000), 5},
                   typeid(EInvalidOp),
                   0,
                   {3, 1, 1}},
        // The same 2^2000-fold, with coefficients beyond double's range but close enough to
        // be held as scaled doubles: the 9th sweep overflows.
        TErrorCase{
            "ScaledDivergenceOverflows",
            {{1, 1, 0, 0},
             {0, 1, std::ldexp(1.0L, 2000), 0},
             {0, std::ldexp(1.0L, 2000), 1, 0},
             {0, 0, 0, 1}},
            {1, 0, 0, 1},
            typeid(EOverflow),
            8,
            {-std::ldexp(1.0L, 16000), std::ldexp(1.0L, 16000), std::ldexp(1.0L, 16000), 1}}),
    [](const auto& info) { return info.param.Name; });

TEST(SimpleIteration, RefusesAnOrderAboveTheArrays) {
    TVector x = VectorOf({}, Untouched);
    int k = -1;
    EXPECT_THROW(SimpleIteration(TMatrix{}, TVector{}, MaxOrder + 1, 1, x, k), std::out_of_range);
    ExpectSameBits(VectorOf({}, Untouched), x);
}

TEST(SimpleIteration, WorksAtFullPrecisionWhateverRanBefore) {
    volatile long double one = 1, three = 3;
    const long double third = one / three;
    LoadControlWord(0x027F);  // 53-bit significand, as -mpc64 would leave it
    TVector x{};
    int k = 0;
    SimpleIteration(MatrixOf({{3}}), VectorOf({1}), 1, 10, x, k);
    const std::uint16_t after = ControlWord();
    SetFpuEnvironment();
    EXPECT_TRUE(SameBits(third, x[1])) << x[1];
    EXPECT_EQ(0x037F, after);
}

}  // namespace
