// How the off-diagonal coefficients of a row are held during the sweeps of a solve.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/SystemArrays.hpp"

// A 10-byte load costs several times an 8-byte one and bounds the sweep, so each row's
// coefficients are held in the cheapest form that gives every one of them back exactly: a double
// (whole numbers typed into the grids), two doubles whose sum is exactly it (any coefficient
// within double's exponent range), two doubles times a power of two chosen for the row
// (coefficients beyond double's range but spread over no more binades than it holds), or
// itself. A form gives back the very 80-bit value, so every product and sum stays the one of
// the row-by-row loop, whichever form each row takes.

struct TDoubleForm {
    using TStored = double;
    static bool InRange(long double a) {
        return std::fabs(a) <= std::numeric_limits<double>::max();
    }
    static double Narrow(long double a) { return static_cast<double>(a); }
    static long double Widen(double a) { return a; }
};

struct TDoublePair {
    double High, Low;
};

// A zero remainder is kept as -0: -0 + -0 is -0 and +0 + -0 is +0, so a zero keeps its sign.
inline TDoublePair SplitInTwo(long double a) {
    const double high = static_cast<double>(a);
    const double low = static_cast<double>(a - high);
    return {high, low == 0 ? -0.0 : low};
}

inline long double Join(const TDoublePair& a) {
    return static_cast<long double>(a.High) + a.Low;  // exact where the split was
}

struct TDoublePairForm {
    using TStored = TDoublePair;
    static bool InRange(long double a) { return TDoubleForm::InRange(a); }
    static TDoublePair Narrow(long double a) { return SplitInTwo(a); }
    static long double Widen(const TDoublePair& a) { return Join(a); }
};

// The scale puts the row's largest coefficient in double's top binade, leaving the most room
// below for the others; multiplying the pair back by it is exact, as the product is the
// coefficient.
class TScaledPairForm {
  public:
    using TStored = TDoublePair;

    // Row from 1, as in A.
    TScaledPairForm(const TMatrix& A, int N, int Row) {
        long double largest = 0;
        for (int j = 1; j <= N; ++j)
            if (j != Row) largest = std::max(largest, std::fabs(A[Row][j]));
        constexpr int lowestNormal = std::numeric_limits<long double>::min_exponent - 1;
        constexpr int doubleTop = std::numeric_limits<double>::max_exponent - 1;
        const int exponent = largest > 0 && std::isfinite(largest)
                                 ? std::max(std::ilogb(largest) - doubleTop, lowestNormal)
                                 : 0;
        scale_ = std::ldexp(1.0L, exponent);
    }

    bool operator==(const TScaledPairForm&) const = default;

    bool InRange(long double a) const { return TDoubleForm::InRange(a / scale_); }
    TDoublePair Narrow(long double a) const { return SplitInTwo(a / scale_); }
    long double Widen(const TDoublePair& a) const { return Join(a) * scale_; }

  private:
    long double scale_;
};

struct TExtendedForm {
    using TStored = long double;
    static bool InRange(long double) { return true; }
    static long double Narrow(long double a) { return a; }
    static long double Widen(long double a) { return a; }
};

// Whether the form gives the coefficient back as the same value, the sign of a zero included.
template <typename TCoefficientForm>
bool GivesBack(const TCoefficientForm& Form, long double a) {
    if (!Form.InRange(a)) return false;
    const long double back = Form.Widen(Form.Narrow(a));
    return back == a && std::signbit(back) == std::signbit(a);
}

// Row from 1, as in A; its diagonal element is not among the coefficients.
template <typename TCoefficientForm>
bool Holds(const TCoefficientForm& Form, const TMatrix& A, int N, int Row) {
    for (int j = 1; j <= N; ++j)
        if (j != Row && !GivesBack(Form, A[Row][j])) return false;
    return true;
}
