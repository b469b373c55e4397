// The largest change of every sweep of a solve, kept within a fixed number of points.
#pragma once

#include <vector>

struct TChangePoint {
    int Sweep;
    long double Change;
};

// Every sweep while the run is short; once Capacity points are kept, every other one is dropped
// and the spacing doubles, so the points stay evenly spread from the first sweep on. The last
// sweep recorded is always among the points.
class TConvergenceHistory {
  public:
    static constexpr int Capacity = 4096;

    void Clear();
    // Sweeps come in order 1, 2, 3, …. The solver calls this after every sweep, so it calls
    // nothing itself (with a call to keep a point, a sweep at order 5 took some 8 % longer) and
    // stores the change once, as x87 writes 80 bits slowly: into the slot after the kept
    // changes, where keeping it is only moving past it.
    void Record(int sweep, long double change) {
        changes_[count_] = change;
        lastSweep_ = sweep;
        if (sweep != next_) return;
        next_ += stride_;
        if (++count_ == Capacity) {
            // The even positions hold sweeps 1, 1 + 2·stride, …: evenly spaced still, and
            // fewer than Capacity, so that the last sweep always has room beside them.
            for (int i = 1; i < Capacity / 2; ++i) changes_[i] = changes_[2 * i];
            changes_[Capacity / 2] = change;
            count_ = Capacity / 2;
            stride_ *= 2;
            next_ = 1 + count_ * stride_;
        }
    }

    // Evenly spaced from sweep 1, then the last sweep; at most Capacity points.
    std::vector<TChangePoint> Points() const;
    // The last sweep recorded: sweep 0 and change 0 before any.
    TChangePoint Last() const;

  private:
    // The kept changes are those of sweeps 1, 1 + stride_, 1 + 2·stride_, …; the slot after
    // them holds the last sweep's change while it is not among them.
    std::vector<long double> changes_ = std::vector<long double>(Capacity);
    int count_ = 0;
    int stride_ = 1;
    int next_ = 1;
    int lastSweep_ = 0;
};
