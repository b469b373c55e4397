// Random systems of every order and kind of coefficient, the same on every run, for the tests
// that hold the solver to the row-by-row loop bit for bit.
#pragma once

#include <cmath>
#include <random>

#include "solver/SimpleIt.hpp"
#include "tests/solver/ReferenceIteration.hpp"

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
    WholeButTwoFarApart,
    EveryFormRowByRow
};

inline constexpr TCoefficients EveryKind[] = {TCoefficients::Whole,
                                              TCoefficients::Fractional,
                                              TCoefficients::WholeButOneThird,
                                              TCoefficients::WholeButOneTiny,
                                              TCoefficients::FractionalScaledDown,
                                              TCoefficients::FractionalScaledUp,
                                              TCoefficients::FractionalScaledToDenormals,
                                              TCoefficients::WholeButTwoFarApart,
                                              TCoefficients::EveryFormRowByRow};

inline bool IsFractional(TCoefficients kind) {
    return kind == TCoefficients::Fractional || kind == TCoefficients::FractionalScaledDown ||
           kind == TCoefficients::FractionalScaledUp ||
           kind == TCoefficients::FractionalScaledToDenormals;
}

// The power of two the whole system is multiplied by, so that the solution stays the same.
inline int ScaleExponent(TCoefficients kind) {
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

// Strictly dominant by rows and by columns, so that it converges; about one coefficient in
// five is zero.
inline TSystem DrawSystem(int n, TCoefficients kind, std::mt19937_64& random) {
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
    if (kind == TCoefficients::EveryFormRowByRow && n > 1)
        for (int i = 1; i <= n; ++i) {
            long double& a = s.A[i][i % n + 1];
            switch (random() % 5) {
                case 1:
                    a = 1 / 3.0L;
                    break;
                case 2:
                    a = std::ldexp(-1.0L, -2000);
                    break;
                case 3:
                    a = std::ldexp(1.0L, 2000);
                    break;
                case 4:
                    a = std::ldexp(1.0L, -3000);
                    break;
            }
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

inline const char* NameOf(TCoefficients kind) {
    switch (kind) {
        case TCoefficients::Whole:
            return "Whole";
        case TCoefficients::Fractional:
            return "Fractional";
        case TCoefficients::WholeButOneThird:
            return "WholeButOneThird";
        case TCoefficients::WholeButOneTiny:
            return "WholeButOneTiny";
        case TCoefficients::FractionalScaledDown:
            return "FractionalScaledDown";
        case TCoefficients::FractionalScaledUp:
            return "FractionalScaledUp";
        case TCoefficients::FractionalScaledToDenormals:
            return "FractionalScaledToDenormals";
        case TCoefficients::WholeButTwoFarApart:
            return "WholeButTwoFarApart";
        case TCoefficients::EveryFormRowByRow:
            return "EveryFormRowByRow";
    }
    return "";
}

// The system of order n and the given kind: drawn from a generator seeded with the order, after
// the systems of the kinds before it.
inline TSystem RandomSystem(int n, TCoefficients kind) {
    std::mt19937_64 random(n);
    for (TCoefficients earlier : EveryKind) {
        if (earlier == kind) break;
        DrawSystem(n, earlier, random);
    }
    return DrawSystem(n, kind, random);
}

// A precision the solve meets, and one beyond what 80 bits resolve (0 for the system scaled into
// denormals), where it may stop on a repeat instead.
inline long double ReachablePrecision() {
    return std::ldexp(1.0L, -50);
}

inline long double PrecisionBeyondResolution(TCoefficients kind) {
    return std::ldexp(1.0L, -70) * std::ldexp(1.0L, ScaleExponent(kind));
}
