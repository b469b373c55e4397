// The approximations of a solve, sweep by sweep: the table of iterations a student hands in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "solver/SystemArrays.hpp"

// x before the first sweep, then x and the sweep's largest change after every sweep while the
// run is short; of a longer run the first FirstSweeps sweeps and the last one. The memory is
// set by the order alone, whatever the sweep count.
class TIterationTable {
  public:
    static constexpr int FirstSweeps = 1000;

    // Forgets any earlier solve and keeps Start as sweep 0.
    void Start(const TVector& Start, int N);
    // After every sweep, in order 1, 2, 3, …. Beyond the first sweeps it only compares, so a
    // long run pays nothing for it.
    void Record(int sweep, const TVector& X, long double change) {
        if (sweep > FirstSweeps) return;
        std::copy_n(&X[1], n_, Row(sweep));
        changes_[std::size_t(sweep)] = change;
    }
    // Once the solve has ended: X holds the approximation of the last complete sweep and change
    // its largest change; Before, when known, the one before it. NextSweepFailed: an arithmetic
    // error stopped the sweep after it.
    void Finish(int sweep, const TVector& X, const TVector* Before, long double change,
                bool nextSweepFailed);

    int Order() const { return n_; }
    // The last complete sweep of the solve.
    int LastSweep() const { return lastSweep_; }
    // Sweeps 0 to KeptSweeps() are all kept; so is LastSweep().
    int KeptSweeps() const { return std::min(lastSweep_, FirstSweeps); }
    // Those between KeptSweeps() and LastSweep().
    int LeftOut() const { return std::max(0, lastSweep_ - FirstSweeps - 1); }
    bool NextSweepFailed() const { return nextSweepFailed_; }

    // Kept: sweeps 0 to KeptSweeps(), the last one, and the one before it when it was known.
    bool Holds(int sweep) const;
    // x1 … xn after a kept sweep.
    const long double* Approximation(int sweep) const;
    // The same as a vector, indexed from 1 as in the equations.
    TVector After(int sweep) const;
    // The approximation the last sweep began from, when it is kept: none before the first
    // sweep, nor of a long run that an arithmetic error broke off.
    std::optional<TVector> BeforeLast() const;
    // The largest change of sweeps 1 to KeptSweeps() and of the last.
    long double Change(int sweep) const;

  private:
    long double* Row(int sweep) { return values_.data() + std::size_t(sweep) * std::size_t(n_); }
    // Kept sweeps 0 … FirstSweeps, then the last one and the one before it when they lie
    // beyond them.
    std::size_t Slot(int sweep) const {
        return std::size_t(sweep <= FirstSweeps  ? sweep
                           : sweep == lastSweep_ ? FirstSweeps + 1
                                                 : FirstSweeps + 2);
    }

    int n_ = 0;
    int lastSweep_ = 0;
    bool nextSweepFailed_ = false;
    bool beforeLastKept_ = false;
    std::vector<long double> values_;
    std::vector<long double> changes_;
};
