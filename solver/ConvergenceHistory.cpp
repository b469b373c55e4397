#include "solver/ConvergenceHistory.hpp"

void TConvergenceHistory::Clear() {
    count_ = 0;
    stride_ = 1;
    next_ = 1;
    lastSweep_ = 0;
}

TChangePoint TConvergenceHistory::Last() const {
    if (count_ == 0) return {0, 0};
    // Kept, it is the last of the kept changes; else it waits in the slot after them.
    const bool kept = lastSweep_ == 1 + (count_ - 1) * stride_;
    return {lastSweep_, changes_[kept ? count_ - 1 : count_]};
}

std::vector<TChangePoint> TConvergenceHistory::Points() const {
    std::vector<TChangePoint> points;
    points.reserve(count_ + 1);
    for (int i = 0; i < count_; ++i) points.push_back({1 + i * stride_, changes_[i]});
    // Sweep 1 is always kept, so nothing is kept only before the first sweep.
    if (count_ > 0 && points.back().Sweep != lastSweep_) points.push_back(Last());
    return points;
}
