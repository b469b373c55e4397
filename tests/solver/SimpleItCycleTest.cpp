#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "solver/SimpleIt.hpp"
#include "tests/solver/EndingSystems.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

// How each kind of system ends, checked against the row-by-row loop: a solve stops on a
// repeated approximation only when the loop really comes back to it, bit for bit, and never
// reaches the precision on the way; every other end is the one the loop reaches.
namespace {

class Systems : public testing::TestWithParam<TEndingSystem> {};

TEST_P(Systems, EndAsTheRowByRowLoopShows) {
    const TEndingSystem& c = GetParam();
    TVector x{};
    int k = -1;
    ASSERT_EQ(c.End, SolveToItsEnd(c, x, k));
    ASSERT_EQ(c.K, k);
    if (c.End == TSolveEnd::ArithmeticError) return;  // the loop checks no errors

    // The loop's last Period + 1 approximations, the newest at the back.
    std::deque<TVector> recent;
    TVector expected{};
    for (int i = 1; i <= c.N; ++i) expected[i] = 1;
    recent.push_back(expected);
    for (int sweep = 1; sweep <= c.K; ++sweep) {
        const long double max = ReferenceSweep(c.A, c.B, c.N, expected);
        const bool last = sweep == c.K;
        ASSERT_EQ(last && c.End == TSolveEnd::Reached, c.Eps > max) << "sweep " << sweep;
        recent.push_back(expected);
        if (int(recent.size()) > c.Period + 1) recent.pop_front();
    }
    ExpectSameBits(expected, x);
    if (c.End != TSolveEnd::Cycle) return;
    EXPECT_TRUE(SameBits(recent.front(), expected))
        << "no repeat of " << c.Period << " sweeps back";
    for (std::size_t q = 1; q + 1 < recent.size(); ++q)
        EXPECT_FALSE(SameBits(recent[q], expected))
            << "a shorter cycle: " << c.Period - q << " sweeps";
}

INSTANTIATE_TEST_SUITE_P(SimpleIteration, Systems, testing::ValuesIn(EndingSystems()),
                         [](const testing::TestParamInfo<TEndingSystem>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
