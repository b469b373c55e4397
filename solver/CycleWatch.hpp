// Notices when an iteration comes back to an approximation it has met before.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/SystemArrays.hpp"

// A sweep is a fixed function of the approximation before it, so once an approximation repeats,
// bit for bit, the sweeps between the two come round again for ever. Nivasch's stack: the
// approximations met are kept with the hash of their bits, the hashes increasing from the oldest
// up; each new one first drops every newer one whose hash is larger. The approximation of the
// smallest hash on a cycle then stays kept from its first meeting to its second, one period
// later, when it is on top and its bits are compared. So a repeat is told within one period of
// the first return, whenever that comes, and only after two approximations were found equal.
//
// The hashes of approximations that never repeat fall in no order, so the stack holds about
// ln(sweeps) of them (some 14 after a million). It is capped at MaxKept, the oldest going first:
// MaxKept·(16·N + 8) bytes, 52 KB at order 50, whatever the sweep count.
//
// The stack is sorted, so the ones a new hash drops are those from the first not below it up:
// the hashes below it are counted, which spares a branch on each comparison of random hashes.
class TCycleWatch {
  public:
    static constexpr int MaxKept = 64;

    // An order below 1 has nothing to sweep, as at order 0; the store is never left empty, so
    // that its copies always have a place to go.
    TCycleWatch(const TVector& Start, int N)
        : n_(std::max(N, 0)), values_(std::size_t(MaxKept) * std::max(n_, 1)) {
        Keep(0, Start, Hash(Start));
    }

    // Called with each new approximation; true when it equals an earlier one.
    bool Repeats(const TVector& X) {
        const std::uint64_t hash = Hash(X);
        int below = 0;
        for (int slot = 0; slot < count_; ++slot) below += hashes_[slot] < hash;
        // The hashes are distinct, so only the first one not below can be equal.
        if (below < count_ && hashes_[below] == hash && SameBits(below, X)) [[unlikely]]
            return true;
        if (below == MaxKept) {
            DropOldest();
            --below;
        }
        Keep(below, X, hash);
        return false;
    }

  private:
    // Slots run from the oldest, with the smallest hash, up.
    void Keep(int slot, const TVector& X, std::uint64_t hash) {
        hashes_[slot] = hash;
        std::memcpy(values_.data() + std::size_t(slot) * n_, X.Items.data(),
                    sizeof(long double) * std::size_t(n_));
        count_ = slot + 1;
    }

    void DropOldest() {
        std::copy(hashes_.begin() + 1, hashes_.end(), hashes_.begin());
        std::memmove(values_.data(), values_.data() + n_,
                     sizeof(long double) * (values_.size() - std::size_t(n_)));
    }

    // The ten bytes of each value, the sign of a zero included; the padding is never read.
    bool SameBits(int slot, const TVector& X) const {
        const long double* kept = values_.data() + std::size_t(slot) * n_;
        for (int i = 0; i < n_; ++i)
            if (std::memcmp(&kept[i], &X.Items[i], 10) != 0) return false;
        return true;
    }

    // The ten bytes of every value, taken in two interleaved lanes so that the multiplications
    // of one overlap those of the other, then mixed so that every bit moves the order.
    std::uint64_t Hash(const TVector& X) const {
        std::uint64_t even = 0x9E3779B97F4A7C15u, odd = 0xC2B2AE3D27D4EB4Fu;
        int i = 0;
        for (; i + 2 <= n_; i += 2) {
            even = Step(even, X.Items[i]);
            odd = Step(odd, X.Items[i + 1]);
        }
        if (i < n_) even = Step(even, X.Items[i]);
        return Mix(even ^ std::rotl(odd, 31));
    }

    static std::uint64_t Step(std::uint64_t h, const long double& v) {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::memcpy(&significand, &v, sizeof significand);
        std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&v) + 8, 2);
        return (std::rotl(h ^ significand, 23) + signAndExponent) * 0xFF51AFD7ED558CCDu;
    }

    static std::uint64_t Mix(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53u;
        return h ^ (h >> 33);
    }

    int n_;
    int count_ = 0;
    std::array<std::uint64_t, MaxKept> hashes_;
    std::vector<long double> values_;  // MaxKept approximations of N values, slot by slot
};
