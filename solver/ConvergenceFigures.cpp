#include "solver/ConvergenceFigures.hpp"

#include <algorithm>
#include <cmath>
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

// The unit roundoff of 80-bit arithmetic, and a generous count of roundings per computed sum:
// each of these figures has at most N + 2 operations in a chain.
constexpr long double Unit = 0x1p-64L;

long double Widening(int N) {
    return 4 * (N + 2) * Unit;
}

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

// The sweep from Before gives X up to its rounding: per row at most (N + 2) roundings of
// |B[i]| + Σ |A[i][j]·Before[j]|, all divided by |A[i][i]|. With δ that rounding, x* − X =
// M(x* − Before) − δ, so (1 − q1)·‖x* − X‖ ≤ q1·‖X − Before‖ + ‖δ‖ in the weighted norm.
std::optional<long double> GuaranteedWeightedError(const TMatrix& A, const TVector& B,
                                                   const TVector& X, const TVector& Before, int N,
                                                   long double q1) {
    const long double widen = 1 + Widening(N);
    long double step = 0, rounding = 0;
    for (int i = 1; i <= N; ++i) {
        step += std::fabs(A[i][i]) * (std::max(X[i], Before[i]) - std::min(X[i], Before[i]));
        long double row = std::fabs(B[i]);
        for (int j = 1; j <= N; ++j)
            if (j != i) row += std::fabs(A[i][j] * Before[j]);
        rounding += 2 * Widening(N) * row;
    }
    const long double q = q1 * widen;
    const long double margin = (1 - q) - Widening(N);
    if (!(margin > 0) || !std::isfinite(step) || !std::isfinite(rounding)) return std::nullopt;
    return (q * step * widen + rounding) * widen / margin * widen;
}
