#include "solver/IterationTable.hpp"

void TIterationTable::Start(const TVector& Start, int N) {
    n_ = N;
    lastSweep_ = 0;
    nextSweepFailed_ = false;
    values_.assign(std::size_t(FirstSweeps + 2) * std::size_t(N), 0);
    changes_.assign(FirstSweeps + 2, 0);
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
