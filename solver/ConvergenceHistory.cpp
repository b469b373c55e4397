#include "solver/ConvergenceHistory.hpp"

void TConvergenceHistory::Clear() {
    count_ = 0;
    stride_ = 1;
    next_ = 1;
    last_ = {0, 0};
}

std::vector<TChangePoint> TConvergenceHistory::Points() const {
    std::vector<TChangePoint> points;
    points.reserve(count_ + 1);
    for (int i = 0; i < count_; ++i) points.push_back({1 + i * stride_, changes_[i]});
    // Sweep 1 is always kept, so nothing is kept only before the first sweep.
    if (count_ > 0 && points.back().Sweep != last_.Sweep) points.push_back(last_);
    return points;
}
