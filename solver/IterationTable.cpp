#include "solver/IterationTable.hpp"

void TIterationTable::Start(const TVector& Start, int N) {
    n_ = N;
    lastSweep_ = 0;
    nextSweepFailed_ = false;
    // Only rows that are written are read, so a table used again is not cleared.
    values_.resize(std::size_t(FirstSweeps + 2) * std::size_t(N));
    changes_.resize(FirstSweeps + 2);
    std::copy_n(&Start[1], n_, Row(0));
}

void TIterationTable::Finish(int sweep, const TVector& X, long double change,
                             bool nextSweepFailed) {
    lastSweep_ = sweep;
    nextSweepFailed_ = nextSweepFailed;
    if (sweep <= FirstSweeps) return;
    std::copy_n(&X[1], n_, Row(FirstSweeps + 1));
    changes_[Slot(sweep)] = change;
}

const long double* TIterationTable::Approximation(int sweep) const {
    return values_.data() + Slot(sweep) * std::size_t(n_);
}

long double TIterationTable::Change(int sweep) const {
    return changes_[Slot(sweep)];
}
