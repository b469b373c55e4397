// The worked sweep as texts: every number put in and every result, against a hand computation,
// and against the table's own values bit for bit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "solver/IterationTable.hpp"
#include "tests/solver/Systems.hpp"
#include "window/WorkedSweep.hpp"

namespace {

using Lines = std::vector<std::string>;

std::shared_ptr<TIterationTable> Solved(const TMatrix& a, const TVector& b, int n,
                                        long double eps) {
    auto table = std::make_shared<TIterationTable>();
    TConvergenceHistory history;
    TVector x{};
    int k = 0;
    SimpleIteration(
        a, b, n, eps, x, k, [](int, long double) { return true; }, history, *table);
    return table;
}

// 4x + y = 9, 2x + 5y = 13 from (1, 1), worked by hand: x(1) = (2; 2,2), x(2) = (1,7; 1,8).
TEST(WorkedSweep, WritesTheFirstTwoSweepsAsWorkedByHand) {
    const TMatrix a = MatrixOf({{4, 1}, {2, 5}});
    const TVector b = VectorOf({9, 13});
    const TWorkedSweepSheet sheet = WorkedSweep(Solved(a, b, 2, 0.001L), a, b, 0.001L, ',');
    ASSERT_EQ(8u, sheet.Sweeps.size());
    EXPECT_EQ(1, sheet.Sweeps.front());
    EXPECT_EQ(
        sheet.Lines(1, false, false),
        (Lines{"Итерация 1", "x₁⁽¹⁾ = (b₁ − a₁₂·x₂⁽⁰⁾) / a₁₁", "      = (9 − 1·1,00000) / 4",
               "      = 2,00000", "x₂⁽¹⁾ = (b₂ − a₂₁·x₁⁽⁰⁾) / a₂₂", "      = (13 − 2·1,00000) / 5",
               "      = 2,20000", "|x₁⁽¹⁾ − x₁⁽⁰⁾| = |2,00000 − 1,00000| = 1,000E+00",
               "|x₂⁽¹⁾ − x₂⁽⁰⁾| = |2,20000 − 1,00000| = 1,200E+00",
               "max|xᵢ⁽¹⁾ − xᵢ⁽⁰⁾| = 1,200E+00", "1,200E+00 ≥ 0,001: продолжаем"}));
    EXPECT_EQ(sheet.Lines(2, true, false),
              (Lines{"Итерация 2", "x₁⁽²⁾ = (b₁ − a₁₂·x₂⁽¹⁾) / a₁₁", "      = (9 − 1·2,2) / 4",
                     "      = 1,7", "x₂⁽²⁾ = (b₂ − a₂₁·x₁⁽¹⁾) / a₂₂", "      = (13 − 2·2) / 5",
                     "      = 1,8",  // 1,7 and 2,2 have no exact binary form: the changes as 80
                                     // bits give them
                     "|x₁⁽²⁾ − x₁⁽¹⁾| = |1,7 − 2| = 0,29999999999999999996",
                     "|x₂⁽²⁾ − x₂⁽¹⁾| = |1,8 − 2,2| = 0,4000000000000000001",
                     "max|xᵢ⁽²⁾ − xᵢ⁽¹⁾| = 0,4000000000000000001",
                     "0,4000000000000000001 ≥ 0,001: продолжаем"}));
    // The last sweep meets the precision: 4E-4 < 0,001.
    EXPECT_EQ(sheet.Lines(8, false, false).back(), "4,000E-04 < 0,001: точность достигнута");
}

// Negative numbers after an operation stand in parentheses; a long sum is shortened in the
// middle, and given whole on request.
TEST(WorkedSweep, ShortensLongSumsAndBracketsNegativeNumbers) {
    TMatrix a = Chain();
    const TVector b = VectorOf(std::vector<long double>(MaxOrder, 1));
    const TWorkedSweepSheet sheet = WorkedSweep(Solved(a, b, MaxOrder, 0.1L), a, b, 0.1L, ',');
    const Lines shortened = sheet.Lines(1, false, false);
    EXPECT_EQ(shortened[1],
              "x₁⁽¹⁾ = (b₁ − a₁,₂·x₂⁽⁰⁾ − a₁,₃·x₃⁽⁰⁾ − … (46 слагаемых) … − a₁,₅₀·x₅₀⁽⁰⁾) / a₁,₁");
    EXPECT_EQ(shortened[2],
              "      = (1 − (-1)·1,00000 − 0·1,00000 − … (46 слагаемых) … − "
              "0·1,00000) / 2");
    const Lines whole = sheet.Lines(1, false, true);
    EXPECT_EQ(whole[2].find("…"), std::string::npos);
    EXPECT_NE(whole[2].find(" − 0·1,00000) / 2"), std::string::npos);
}

// Each shown result and the largest change, read back with every digit, is the table's value
// bit for bit, on the first sweep and on the last of a run longer than the table keeps whole.
TEST(WorkedSweep, ShowsTheTablesValuesBitForBitAtOrderFifty) {
    const TMatrix a = Chain();
    const TVector b = VectorOf(std::vector<long double>(MaxOrder, 1));
    const auto table = Solved(a, b, MaxOrder, 1e-3L);
    const TWorkedSweepSheet sheet = WorkedSweep(table, a, b, 1e-3L, ',');
    ASSERT_GT(table->LastSweep(), TIterationTable::FirstSweeps + 1);
    EXPECT_EQ(sheet.Sweeps.back(), table->LastSweep());
    for (const int k : {1, 2, table->LastSweep()}) {
        const Lines lines = sheet.Lines(k, true, false);
        for (int i = 1; i <= MaxOrder; ++i) {
            const std::string result =
                lines[std::size_t(3 * i)].substr(std::string("      = ").size());
            ASSERT_TRUE(SameBits(table->Approximation(k)[i - 1], TextToReal(result, ',')))
                << "sweep " << k << ", x" << i << ": " << result;
        }
        const std::string largest = lines[lines.size() - 2];
        ASSERT_TRUE(
            SameBits(table->Change(k), TextToReal(largest.substr(largest.rfind(' ') + 1), ',')))
            << largest;
    }
}

}  // namespace
