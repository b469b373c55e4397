#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/SimpleIt.hpp"
#include "tests/solver/RandomSystems.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

// Each kind of coefficient at every order: a case a kind, so that one process runs the fifty
// orders of it; a failure names the order.
namespace {

class BitExact : public testing::TestWithParam<TCoefficients> {};

TEST_P(BitExact, SameSweepsAndBitsAsTheRowByRowLoop) {
    const TCoefficients kind = GetParam();
    for (int n = 1; n <= MaxOrder; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const TSystem s = RandomSystem(n, kind);
        const long double eps = ReachablePrecision();
        TVector expected{}, actual{};
        int expectedK = 0, actualK = 0;
        ReferenceIteration(s.A, s.B, n, eps, expected, expectedK, MaxSweeps);
        SimpleIteration(s.A, s.B, n, eps, actual, actualK);
        EXPECT_EQ(expectedK, actualK);
        ExpectSameBits(expected, actual);
    }
}

// Near and below what 80 bits resolve, a solve either still meets the precision, in the loop's
// sweeps and bits, or stops where the loop comes back exactly to an approximation it has met,
// never having met the precision.
TEST_P(BitExact, BeyondTheResolutionTheSameEndOrAnExactRepeat) {
    const TCoefficients kind = GetParam();
    for (int n = 1; n <= MaxOrder; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        const TSystem s = RandomSystem(n, kind);
        const long double eps = PrecisionBeyondResolution(kind);
        TVector actual{};
        int k = 0;
        const TSolveEnd end = EndOfSolve([&] { SimpleIteration(s.A, s.B, n, eps, actual, k); }, k);
        ASSERT_TRUE(end == TSolveEnd::Reached || end == TSolveEnd::Cycle);
        const bool repeated = end == TSolveEnd::Cycle;
        std::vector<TVector> loop(1, VectorOf(std::vector<long double>(n, 1)));
        for (int sweep = 1; sweep <= k; ++sweep) {
            TVector next = loop.back();
            const bool settled = eps > ReferenceSweep(s.A, s.B, n, next);
            ASSERT_EQ(!repeated && sweep == k, settled) << "sweep " << sweep;
            loop.push_back(next);
        }
        ExpectSameBits(loop.back(), actual);
        if (repeated) {
            const auto met = [&](const TVector& x) { return SameBits(x, loop.back()); };
            EXPECT_NE(loop.end() - 1, std::find_if(loop.begin(), loop.end() - 1, met));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, BitExact, testing::ValuesIn(EveryKind),
                         [](const testing::TestParamInfo<TCoefficients>& info) {
                             return std::string(NameOf(info.param));
                         });

}  // namespace
