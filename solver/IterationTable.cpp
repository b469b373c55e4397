/*
 * Keeps one flat buffer with a row per kept sweep. Start sizes it, Record fills the early rows and
 * Finish the two after them. Readers reach a row through Slot.
 */
#include "solver/IterationTable.hpp"

void TIterationTable::Start(const TVector& Start, int N) {
    n_ = N;
    lastSweep_ = 0;
    nextSweepFailed_ = false;
    beforeLastKept_ = false;
    // Only rows that are written are read, so a table used again is not cleared.
    values_.resize(std::size_t(FirstSweeps + 3) * std::size_t(N));
    changes_.resize(FirstSweeps + 3);
    std::copy_n(&Start[1], n_, Row(0));
}

void TIterationTable::Finish(int sweep, const TVector& X, const TVector* Before, long double change,
                             bool nextSweepFailed) {
    // Set before Slot is called below, which tells the last sweep by it.
    lastSweep_ = sweep;
    nextSweepFailed_ = nextSweepFailed;
    if (sweep <= FirstSweeps) return;
    std::copy_n(&X[1], n_, Row(FirstSweeps + 1));
    changes_[Slot(sweep)] = change;
    // After 1001 sweeps the one before is 1000, already in its own row; after 1500, 1499 goes to
    // row 1002.
    beforeLastKept_ = Before != nullptr && sweep > FirstSweeps + 1;
    if (beforeLastKept_) std::copy_n(&(*Before)[1], n_, Row(FirstSweeps + 2));
}

bool TIterationTable::Holds(int sweep) const {
    return (sweep >= 0 && sweep <= KeptSweeps()) || sweep == lastSweep_ ||
           (beforeLastKept_ && sweep == lastSweep_ - 1);
}

// Slot gives a row even for a sweep not kept, so ask Holds first.
const long double* TIterationTable::Approximation(int sweep) const {
    return values_.data() + Slot(sweep) * std::size_t(n_);
}

TVector TIterationTable::After(int sweep) const {
    TVector x{};
    std::copy_n(Approximation(sweep), n_, &x[1]);
    return x;
}

std::optional<TVector> TIterationTable::BeforeLast() const {
    if (lastSweep_ == 0 || !Holds(lastSweep_ - 1)) return std::nullopt;
    return After(lastSweep_ - 1);
}

long double TIterationTable::Change(int sweep) const {
    return changes_[Slot(sweep)];
}
