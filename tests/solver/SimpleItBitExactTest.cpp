#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/HistoryCheck.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

namespace {

// Whole coefficients are what the grids admit and fit in a double; fractional ones carry all
// 64 bits of the significand and need two doubles. Beyond double's exponent range, two doubles
// times one power of two hold coefficients that span no more binades than double does: a
// single tiny one among whole ones, or a fractional system scaled as a whole far down, far up or
// into 80-bit denormals. Coefficients further apart keep the system in 80 bits.
// One inexact coefficient spoils the cheaper forms.
enum class TCoefficients {
    Whole,
    Fractional,
    WholeButOneThird,
    WholeButOneTiny,
    FractionalScaledDown,
    FractionalScaledUp,
    FractionalScaledToDenormals,
    WholeButTwoFarApart
};

constexpr TCoefficients EveryKind[] = {TCoefficients::Whole,
                                       TCoefficients::Fractional,
                                       TCoefficients::WholeButOneThird,
                                       TCoefficients::WholeButOneTiny,
                                       TCoefficients::FractionalScaledDown,
                                       TCoefficients::FractionalScaledUp,
                                       TCoefficients::FractionalScaledToDenormals,
                                       TCoefficients::WholeButTwoFarApart};

bool IsFractional(TCoefficients kind) {
    return kind == TCoefficients::Fractional || kind == TCoefficients::FractionalScaledDown ||
           kind == TCoefficients::FractionalScaledUp ||
           kind == TCoefficients::FractionalScaledToDenormals;
}

// The power of two the whole system is multiplied by, so that the solution stays the same.
int ScaleExponent(TCoefficients kind) {
    switch (kind) {
        case TCoefficients::FractionalScaledDown:
            return -2000;
        case TCoefficients::FractionalScaledUp:
            return 2000;
        case TCoefficients::FractionalScaledToDenormals:
            return -16380;  // the smaller coefficients and right-hand sides lose bits
        default:
            return 0;
    }
}

struct TSystem {
    TMatrix A{};
    TVector B{};
};

// Strictly dominant by rows and by columns, so that it converges; about one coefficient in
// five is zero.
TSystem RandomSystem(int n, TCoefficients kind, std::mt19937_64& random) {
    std::uniform_int_distribution<int> whole(-99, 99);
    auto fraction = [&] {  // in (-64, 64) with a full significand
        const long double unit = std::ldexp(static_cast<long double>(random()), -64);
        return (random() & 1 ? 64 : -64) * unit;
    };
    TSystem s;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && random() % 5 != 0)
                s.A[i][j] = IsFractional(kind) ? fraction() : whole(random);
    if (kind == TCoefficients::WholeButOneThird && n > 1) s.A[n][1] = 1 / 3.0L;
    if (kind == TCoefficients::WholeButOneTiny && n > 1) s.A[n][1] = std::ldexp(-1.0L, -2000);
    if (kind == TCoefficients::WholeButTwoFarApart && n > 1) {
        s.A[n][1] = std::ldexp(1.0L, -3000);
        s.A[1][n] = std::ldexp(-1.0L, 3000);
    }
    for (int i = 1; i <= n; ++i) {
        long double off = 0;
        for (int j = 1; j <= n; ++j) off += std::fabs(s.A[i][j]) + std::fabs(s.A[j][i]);
        s.A[i][i] = (random() & 1 ? 1 : -1) * std::floor(off + 1 + random() % 10);
        s.B[i] = fraction();
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) s.A[i][j] = std::ldexp(s.A[i][j], ScaleExponent(kind));
        s.B[i] = std::ldexp(s.B[i], ScaleExponent(kind));
    }
    return s;
}

class BitExact : public testing::TestWithParam<int> {};

TEST_P(BitExact, SameSweepsAndBitsAsTheRowByRowLoop) {
    const int n = GetParam();
    std::mt19937_64 random(n);
    for (TCoefficients kind : EveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TSystem s = RandomSystem(n, kind, random);
        const long double eps = std::ldexp(1.0L, -50);
        TVector expected{}, actual{};
        int expectedK = 0, actualK = 0;
        ReferenceIteration(s.A, s.B, n, eps, expected, expectedK, MaxSweeps);
        SimpleIteration(s.A, s.B, n, eps, actual, actualK);
        EXPECT_EQ(expectedK, actualK);
        ExpectSameBits(expected, actual);
    }
}

bool SameVector(const TVector& a, const TVector& b) {
    for (int i = 1; i <= MaxOrder; ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

// Near and below what 80 bits resolve (a precision of 0 for the system scaled into denormals),
// a solve either still meets the precision, in the loop's sweeps and bits, or stops where the
// loop comes back exactly to an approximation it has met, never having met the precision.
TEST_P(BitExact, BeyondTheResolutionTheSameEndOrAnExactRepeat) {
    const int n = GetParam();
    std::mt19937_64 random(n);
    for (TCoefficients kind : EveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TSystem s = RandomSystem(n, kind, random);
        const long double eps = std::ldexp(1.0L, -70) * std::ldexp(1.0L, ScaleExponent(kind));
        TVector actual{};
        int k = 0;
        bool repeated = false;
        try {
            SimpleIteration(s.A, s.B, n, eps, actual, k);
        } catch (const EIterationStopped& stopped) {
            ASSERT_EQ(TSolveEnd::Cycle, stopped.End());
            repeated = true;
        }
        std::vector<TVector> loop(1, VectorOf(std::vector<long double>(n, 1)));
        for (int sweep = 1; sweep <= k; ++sweep) {
            TVector next = loop.back();
            const bool settled = eps > ReferenceSweep(s.A, s.B, n, next);
            ASSERT_EQ(!repeated && sweep == k, settled) << "sweep " << sweep;
            loop.push_back(next);
        }
        ExpectSameBits(loop.back(), actual);
        if (repeated) {
            const auto met = [&](const TVector& x) { return SameVector(x, loop.back()); };
            EXPECT_NE(loop.end() - 1, std::find_if(loop.begin(), loop.end() - 1, met));
        }
    }
}

// True when the solve stops on a repeated approximation; it must stop on nothing else.
template <typename TSolve>
bool StopsOnARepeat(const TSolve& solve) {
    try {
        solve();
        return false;
    } catch (const EIterationStopped& stopped) {
        EXPECT_EQ(TSolveEnd::Cycle, stopped.End());
        return true;
    }
}

// Recording the history changes no sweep and no bit, at a precision the solve meets and at one
// beyond the resolution, where it may stop on a repeat instead; either way the history ends at
// the last sweep.
TEST_P(BitExact, TheSameWithAHistory) {
    const int n = GetParam();
    std::mt19937_64 random(n);
    for (TCoefficients kind : EveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TSystem s = RandomSystem(n, kind, random);
        for (const long double eps :
             {std::ldexp(1.0L, -50),
              std::ldexp(1.0L, -70) * std::ldexp(1.0L, ScaleExponent(kind))}) {
            SCOPED_TRACE(eps);
            TVector plain{}, recorded{};
            int plainK = 0, recordedK = 0;
            TConvergenceHistory history;
            const bool plainRepeats =
                StopsOnARepeat([&] { SimpleIteration(s.A, s.B, n, eps, plain, plainK); });
            const bool recordedRepeats = StopsOnARepeat(
                [&] { SimpleIteration(s.A, s.B, n, eps, recorded, recordedK, {}, history); });
            EXPECT_EQ(plainRepeats, recordedRepeats);
            EXPECT_EQ(plainK, recordedK);
            ExpectSameBits(plain, recorded);
            ExpectHistoryEndsAtSweep(history, s.A, s.B, n, recordedK);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, BitExact, testing::Range(1, MaxOrder + 1));

}  // namespace
