// Small helpers to write systems and compare results bit for bit.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "solver/SimpleIt.hpp"

inline TMatrix MatrixOf(const std::vector<std::vector<long double>>& rows) {
    TMatrix a{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) a[i + 1][j + 1] = rows[i][j];
    return a;
}

// Elements beyond the given ones hold Fill, so that a test can see they were not touched.
inline TVector VectorOf(const std::vector<long double>& items, long double Fill = 0) {
    TVector v;
    v.Items.fill(Fill);
    for (std::size_t i = 0; i < items.size(); ++i) v[i + 1] = items[i];
    return v;
}

// The chain 2x(i) - x(i-1) - x(i+1) at order 50: Jacobi contracts by cos(pi/51) only, about
// 0.998 a sweep, so it needs some twenty thousand sweeps for a tight precision.
inline TMatrix Chain() {
    TMatrix a{};
    for (int i = 1; i <= MaxOrder; ++i) {
        a[i][i] = 2;
        if (i > 1) a[i][i - 1] = -1;
        if (i < MaxOrder) a[i][i + 1] = -1;
    }
    return a;
}

// Compares the ten bytes of the 80-bit value, so that -0 and +0 differ.
inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

inline bool SameBits(const TVector& a, const TVector& b) {
    for (int i = 1; i <= MaxOrder; ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

inline void ExpectSameBits(const TVector& expected, const TVector& actual) {
    for (int i = 1; i <= MaxOrder; ++i)
        EXPECT_TRUE(SameBits(expected[i], actual[i]))
            << "element " << i << ": expected " << expected[i] << ", got " << actual[i];
}

// How the solve ended: Reached when it returned, else the stop it raised or ArithmeticError. A
// stop must carry the sweep count the solve left in K.
template <typename TSolve>
TSolveEnd EndOfSolve(const TSolve& solve, const int& K) {
    try {
        solve();
        return TSolveEnd::Reached;
    } catch (const EIterationStopped& stopped) {
        EXPECT_EQ(K, stopped.Sweeps());
        return stopped.End();
    } catch (const EMathError&) {
        return TSolveEnd::ArithmeticError;
    }
}
