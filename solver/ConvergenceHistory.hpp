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
    // Sweeps come in order 1, 2, 3, …; cheap enough to be called after every sweep.
    void Record(int sweep, long double change) {
        last_ = {sweep, change};
        if (sweep == next_) Keep(last_);
    }

    // Evenly spaced from sweep 1, then the last sweep; at most Capacity points.
    std::vector<TChangePoint> Points() const;
    // The last sweep recorded: sweep 0 and change 0 before any.
    TChangePoint Last() const { return last_; }

  private:
    void Keep(TChangePoint point);

    std::vector<TChangePoint> kept_;
    int stride_ = 1;
    int next_ = 1;
    TChangePoint last_{0, 0};
};
