// The cycle watch the solver had before its stack of hashes, kept as the benchmark's baseline:
// Brent's method with one stored approximation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "solver/SimpleIt.hpp"

// A sweep is a fixed function of the approximation before it, so once an approximation
// repeats, bit for bit, the sweeps between the two come round again for ever. Brent's method
// finds any such cycle with one stored approximation: it is replaced by the current one after
// 1, 2, 4, 8, … sweeps, so once it lies on the cycle and the wait is at least the cycle's
// length, the cycle is seen within one more turn of it. A doubling that would wait past the last
// sweep allowed waits half the sweeps left instead, so that a cycle starting late still gets an
// approximation on it kept, with room for a turn or more.
class TPreviousCycleWatch {
  public:
    TPreviousCycleWatch(const TVector& Start, int N, int LastSweep)
        : kept_(Start), n_(N), lastSweep_(LastSweep) {}

    // Called with each new approximation; true when it equals an earlier one.
    bool Repeats(const TVector& X) {
        ++sweep_;
        ++since_;
        if (Same(X, kept_)) return true;
        if (since_ == wait_) {
            for (int i = 1; i <= n_; ++i) kept_[i] = X[i];
            const int left = lastSweep_ - sweep_;
            wait_ = 2 * wait_ <= left ? 2 * wait_ : std::max(1, left / 2);
            since_ = 0;
        }
        return false;
    }

  private:
    // The ten bytes of each value, the sign of a zero included; the padding is never read.
    // The first elements usually differ already.
    bool Same(const TVector& a, const TVector& b) const {
        for (int i = 1; i <= n_; ++i)
            if (Significand(a[i]) != Significand(b[i]) ||
                SignAndExponent(a[i]) != SignAndExponent(b[i]))
                return false;
        return true;
    }

    static std::uint64_t Significand(const long double& v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }

    static std::uint16_t SignAndExponent(const long double& v) {
        std::uint16_t bits;
        std::memcpy(&bits, reinterpret_cast<const char*>(&v) + 8, sizeof bits);
        return bits;
    }

    TVector kept_;
    int n_;
    int lastSweep_;
    int sweep_ = 0;
    int wait_ = 1;   // sweeps from the last replacement to the next, doubling
    int since_ = 0;  // sweeps since the last replacement
};
