#include "solver/ConvergenceFigures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

std::optional<TObservedRate> ObservedRate(const TConvergenceHistory& history) {
    const TChangePoint last = history.Last();
    if (last.Sweep < 2) return std::nullopt;
    // The kept points start at sweep 1 and lie closer than half the run, so the first in its
    // later half comes before the last sweep.
    const std::vector<TChangePoint> points = history.Points();
    const TChangePoint from = *std::find_if(
        points.begin(), points.end(), [&](TChangePoint p) { return 2 * p.Sweep >= last.Sweep; });
    const int sweeps = last.Sweep - from.Sweep;
    // The successive ratios telescope: their product is last / from, whatever was thinned out.
    // A settled run would give 0 / 0.
    if (last.Change == 0) return TObservedRate{0, from.Sweep, last.Sweep};
    // Apart from their powers of two, so that a quotient beyond the 80-bit range still has a
    // logarithm, and changes whose ratio is a power of two give an exact rate.
    int lastExponent, fromExponent;
    const long double lastFraction = std::frexp(last.Change, &lastExponent);
    const long double fromFraction = std::frexp(from.Change, &fromExponent);
    const long double log2Ratio =
        std::log2(lastFraction / fromFraction) + (lastExponent - fromExponent);
    return TObservedRate{std::exp2(log2Ratio / sweeps), from.Sweep, last.Sweep};
}

std::optional<long double> ErrorBound(long double rate, long double lastChange) {
    if (!(rate >= 0 && rate < 1)) return std::nullopt;
    return rate / (1 - rate) * lastChange;
}

long double Residual(const TMatrix& A, const TVector& B, const TVector& X, int N) {
    long double largest = 0;
    for (int i = 1; i <= N; ++i) {
        long double sum = 0;
        for (int j = 1; j <= N; ++j) sum += A[i][j] * X[j];
        const long double residual = std::fabs(sum - B[i]);
        // A NaN would lose every comparison and vanish from the maximum.
        if (std::isnan(residual)) return residual;
        if (residual > largest) largest = residual;
    }
    return largest;
}

namespace {

constexpr long double Denormal = std::numeric_limits<long double>::denorm_min();

// A bound is computed in round-to-nearest and each result moved outwards. The exact result r
// of one operation on stored values lies within 2^-64·|r| of what the FPU gives, or within half
// the smallest denormal where it underflows; Up adds more than either, itself rounding to
// nearest (a denormal added to a denormal is exact), so that Down(v) ≤ r ≤ Up(v).
long double Up(long double v) {
    return (v + std::fabs(v) * 0x1p-59L) + Denormal;
}

long double Down(long double v) {
    return -Up(-v);
}

// Upper bounds of a sum and a product of upper bounds, all of them not negative.
long double AddUp(long double a, long double b) {
    return Up(a + b);
}

long double MultiplyUp(long double a, long double b) {
    return Up(a * b);
}

// The unit roundoff of 80-bit arithmetic, and a generous count of roundings in a row's sum of
// N products, its B and a division.
constexpr long double Unit = 0x1p-64L;

long double RowRounding(int N) {
    return 4 * (N + 2) * Unit;
}

// A and B times 2^Lift, exactly: the largest of them brought up to about 1 when all lie below
// it. The solution is the same, and every figure that follows is a ratio in which the factor
// cancels; but a system of denormals then keeps its figures' own arithmetic clear of the
// denormal range, where each step outwards would add a denormal's worth to the bound.
struct TLiftedSystem {
    TMatrix A;
    TVector B;
    int Lift = 0;

    TLiftedSystem(const TMatrix& a, const TVector& b, int N) : A(a), B(b) {
        long double largest = 0;
        for (int i = 1; i <= N; ++i) {
            largest = std::max(largest, std::fabs(B[i]));
            for (int j = 1; j <= N; ++j) largest = std::max(largest, std::fabs(A[i][j]));
        }
        if (!(largest > 0 && largest < 1)) return;
        Lift = -std::ilogb(largest);
        for (int i = 1; i <= N; ++i) {
            B[i] = std::ldexp(B[i], Lift);
            for (int j = 1; j <= N; ++j) A[i][j] = std::ldexp(A[i][j], Lift);
        }
    }
};

// An upper bound of |B[i]| + Σ j≠skip |A[i][j]·X[j]|, the size that the rounding of a sum of
// those terms is relative to.
long double RowSizeUp(const TMatrix& A, const TVector& B, const TVector& X, int N, int i,
                      int skip) {
    long double size = std::fabs(B[i]);
    for (int j = 1; j <= N; ++j)
        if (j != skip) size = AddUp(size, MultiplyUp(std::fabs(A[i][j]), std::fabs(X[j])));
    return size;
}

// An upper bound of how far a computed sum of N products and B[i] may lie from the exact one:
// its relative roundings, and the underflow of each product, at most Underflow.
long double SumErrorUp(long double sizeUp, int N, long double underflow) {
    return AddUp(MultiplyUp(RowRounding(N), sizeUp), MultiplyUp(N, underflow));
}

// |A[i][i]| times how far the sweep from Before may have put X[i] from its exact value, on the
// lifted system: the sum's error, and the division's relative rounding of the sum and its
// underflow, |A[i][i]| times half the smallest denormal. The sweep ran on the system as stored,
// so the underflows of its products grow with the lift.
long double SweepRoundingUp(const TLiftedSystem& lifted, const TVector& Before, int N, int i) {
    const long double diagonal = std::fabs(lifted.A[i][i]);
    const long double size = RowSizeUp(lifted.A, lifted.B, Before, N, i, i);
    const long double division = AddUp(MultiplyUp(Unit, size), MultiplyUp(diagonal, Denormal));
    const long double sweepUnderflow = std::ldexp(Denormal, lifted.Lift);
    return AddUp(SumErrorUp(size, N, sweepUnderflow), division);
}

// Passes of the componentwise bound at most: each costs about as much as a sweep, and a system
// dominant by a hair would otherwise take as many passes as its solve took sweeps.
constexpr int MostBoundPasses = 1000;

}  // namespace

std::optional<long double> ColumnContraction(const TMatrix& A, int N) {
    long double q = 0;
    for (int j = 1; j <= N; ++j) {
        long double column = 0;
        for (int i = 1; i <= N; ++i)
            if (i != j) column += std::fabs(A[i][j]);
        const long double ratio = column / std::fabs(A[j][j]);
        if (!(ratio < 1)) return std::nullopt;
        q = std::max(q, ratio);
    }
    return q;
}

// Weighted by |A[j][j]|, the Jacobi matrix has norm q1 and the sweep from Before gives X up to
// its rounding δ: x* − X = M(x* − Before) − δ, so (1 − q1)·‖x* − X‖ ≤ q1·‖X − Before‖ + ‖δ‖.
// Row i's share of ‖δ‖ is SweepRoundingUp.
std::optional<long double> GuaranteedError(const TMatrix& StoredA, const TVector& StoredB,
                                           const TVector& X, const TVector& Before, int N) {
    if (N < 1) return std::nullopt;
    const TLiftedSystem lifted(StoredA, StoredB, N);
    const TMatrix& A = lifted.A;
    long double q = 0, step = 0, rounding = 0, lightest = std::fabs(A[1][1]);
    for (int j = 1; j <= N; ++j) {
        long double column = 0;
        for (int i = 1; i <= N; ++i)
            if (i != j) column = AddUp(column, std::fabs(A[i][j]));
        const long double ratio = Up(column / std::fabs(A[j][j]));
        if (!(ratio < 1)) return std::nullopt;
        q = std::max(q, ratio);
        lightest = std::min(lightest, std::fabs(A[j][j]));
    }
    for (int i = 1; i <= N; ++i) {
        const long double diagonal = std::fabs(A[i][i]);
        step = AddUp(step, MultiplyUp(diagonal, Up(std::fabs(X[i] - Before[i]))));
        rounding = AddUp(rounding, SweepRoundingUp(lifted, Before, N, i));
    }
    const long double margin = Down(1 - q);
    if (!(margin > 0)) return std::nullopt;
    const long double weighted = Up(AddUp(MultiplyUp(q, step), rounding) / margin);
    const long double bound = Up(weighted / lightest);
    if (!std::isfinite(bound)) return std::nullopt;
    return bound;
}

// With M the iteration matrix and δ the sweep's rounding, x* − X = M·(x* − X) + M·(X − Before) − δ:
// wherever u bounds |x* − X| component by component, so does |M|·(u + |X − Before|) + |δ|. Each
// component takes the smaller of the two as soon as it is known, so the next rows already weigh
// it (every value at hand is a bound all along), pass after pass until none shrinks.
std::optional<TVector> ComponentErrors(const TMatrix& StoredA, const TVector& StoredB,
                                       const TVector& X, const TVector& Before, int N) {
    const std::optional<long double> start = GuaranteedError(StoredA, StoredB, X, Before, N);
    if (!start) return std::nullopt;
    const TLiftedSystem lifted(StoredA, StoredB, N);
    const TMatrix& A = lifted.A;
    TVector bound{}, change{}, rounding{};
    for (int i = 1; i <= N; ++i) {
        bound[i] = *start;
        change[i] = Up(std::fabs(X[i] - Before[i]));
        rounding[i] = Up(SweepRoundingUp(lifted, Before, N, i) / std::fabs(A[i][i]));
    }
    for (int pass = 0; pass < MostBoundPasses; ++pass) {
        bool shrunk = false;
        for (int i = 1; i <= N; ++i) {
            long double weighed = 0;
            for (int j = 1; j <= N; ++j)
                if (j != i)
                    weighed =
                        AddUp(weighed, MultiplyUp(std::fabs(A[i][j]), AddUp(bound[j], change[j])));
            const long double next = AddUp(Up(weighed / std::fabs(A[i][i])), rounding[i]);
            if (next < bound[i]) {
                bound[i] = next;
                shrunk = true;
            }
        }
        if (!shrunk) break;
    }
    return bound;
}

long double ErrorImpliedByResidual(const TMatrix& StoredA, const TVector& StoredB, const TVector& X,
                                   int N) {
    const TLiftedSystem lifted(StoredA, StoredB, N);
    const TMatrix& A = lifted.A;
    long double residual = 0, norm = 0;
    for (int i = 1; i <= N; ++i) {
        long double sum = 0, row = 0;
        for (int j = 1; j <= N; ++j) {
            sum += A[i][j] * X[j];
            row = AddUp(row, std::fabs(A[i][j]));
        }
        const long double computed = std::fabs(sum - lifted.B[i]);
        const long double error = SumErrorUp(RowSizeUp(A, lifted.B, X, N, i, 0), N, Denormal);
        residual = std::max(residual, Down(computed - error));
        norm = std::max(norm, row);
    }
    const long double implied = Down(residual / norm);
    return implied > 0 && std::isfinite(implied) ? implied : 0;
}
