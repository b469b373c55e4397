#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/SimpleIt.hpp"
#include "tests/solver/EndingSystems.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

// How each kind of system ends, checked against the row-by-row loop: a solve stops on a
// repeated approximation only when the loop really comes back to it, bit for bit, never reaches
// the precision on the way, and says so within one period of the first return; every other end
// is the one the loop reaches.
namespace {

// How many sweeps back the checks of a cycle look: one period, two, and the period over each of
// its prime factors (a shorter period would divide one of these).
std::vector<int> LookBacks(int period) {
    std::vector<int> back = {period, 2 * period};
    int rest = period;
    for (int prime = 2; prime <= rest; ++prime)
        if (rest % prime == 0) {
            back.push_back(period / prime);
            while (rest % prime == 0) rest /= prime;
        }
    return back;
}

class Systems : public testing::TestWithParam<TEndingSystem> {};

TEST_P(Systems, EndAsTheRowByRowLoopShows) {
    const TEndingSystem& c = GetParam();
    TVector x{};
    int k = -1;
    ASSERT_EQ(c.End, SolveToItsEnd(c, x, k));
    ASSERT_EQ(c.K, k);
    if (c.End == TSolveEnd::ArithmeticError) return;  // the loop checks no errors

    std::vector<int> back;
    if (c.End == TSolveEnd::Cycle) back = LookBacks(c.Period);
    std::map<int, TVector> earlier;  // sweeps back from K → the loop's approximation there
    TVector expected{};
    for (int i = 1; i <= c.N; ++i) expected[i] = 1;
    for (int sweep = 0; sweep <= c.K; ++sweep) {
        if (sweep > 0) {
            const long double max = ReferenceSweep(c.A, c.B, c.N, expected);
            ASSERT_EQ(sweep == c.K && c.End == TSolveEnd::Reached, c.Eps > max)
                << "sweep " << sweep;
        }
        for (int d : back)
            if (sweep == c.K - d) earlier[d] = expected;
    }
    ExpectSameBits(expected, x);
    if (c.End != TSolveEnd::Cycle) return;
    ASSERT_TRUE(earlier.count(c.Period));
    EXPECT_TRUE(SameBits(earlier[c.Period], expected))
        << "no repeat of " << c.Period << " sweeps back";
    for (const auto& [d, approximation] : earlier) {
        if (d < c.Period) {
            EXPECT_FALSE(SameBits(approximation, expected))
                << "a shorter cycle: " << d << " sweeps";
        }
    }
    // Were the approximation 2 periods back on the cycle, the first return would have come a
    // period and more before the stop.
    if (earlier.count(2 * c.Period)) {
        EXPECT_FALSE(SameBits(earlier[2 * c.Period], expected))
            << "told more than a period after the first return";
    }
}

INSTANTIATE_TEST_SUITE_P(SimpleIteration, Systems, testing::ValuesIn(EndingSystems()),
                         [](const testing::TestParamInfo<TEndingSystem>& info) {
                             return std::string(info.param.Name);
                         });

INSTANTIATE_TEST_SUITE_P(LateRepeats, Systems, testing::ValuesIn(LateRepeats()),
                         [](const testing::TestParamInfo<TEndingSystem>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
