/*
 * Builds a system backwards: the solution and the off-diagonal coefficients are drawn first, then
 * the diagonals and right sides follow from them. One generator passes through every step, so the
 * order of draws is part of the result: moving, adding or dropping one changes the systems that
 * later draws make. The shuffle draws last, so with or without it the equations are the same and
 * only their order differs.
 */
#include "solver/RandomSystem.hpp"

#include <cstdlib>
#include <utility>

namespace {

class TSplitMix64 {
  public:
    explicit TSplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // Uniform in [0, count): draws below 2^64 mod count are refused, so that every remainder
    // stands for as many draws as every other.
    std::uint64_t Below(std::uint64_t count) {
        // Unsigned, 0 - count is 2^64 - count, which leaves the same remainder as 2^64. For count
        // 10 that is 6, so draws 0 to 5 are refused.
        const std::uint64_t refused = (0 - count) % count;
        std::uint64_t draw = Next();
        while (draw < refused) draw = Next();
        return draw % count;
    }

    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return low + std::int64_t(Below(std::uint64_t(high - low + 1)));
    }

  private:
    std::uint64_t state_;
};

// Fisher–Yates; where it leaves every equation in its place, the first two change places.
void Shuffle(TWholeSystem& system, TSplitMix64& random) {
    const int n = int(system.B.size());
    bool moved = false;
    for (int i = n - 1; i > 0; --i) {
        const int k = int(random.Below(std::uint64_t(i) + 1));
        moved = moved || k != i;
        std::swap(system.A[i], system.A[k]);
        std::swap(system.B[i], system.B[k]);
    }
    if (!moved && n > 1) {
        std::swap(system.A[0], system.A[1]);
        std::swap(system.B[0], system.B[1]);
    }
}

}  // namespace

TWholeSystem RandomSystem(int n, std::uint32_t variant, bool shuffle) {
    // The variant fills the high 32 bits and the order the low ones, so no two pairs share a seed.
    TSplitMix64 random((std::uint64_t(variant) << 32) | std::uint32_t(n));
    TWholeSystem system{std::vector(n, std::vector<std::int64_t>(n)), std::vector<std::int64_t>(n),
                        std::vector<std::int64_t>(n)};
    for (std::int64_t& x : system.X) x = random.Between(-9, 9);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j) system.A[i][j] = random.Between(-9, 9);
    for (int j = 0; j < n; ++j) {
        std::int64_t others = 0;
        for (int i = 0; i < n; ++i)
            if (i != j) others += std::llabs(system.A[i][j]);
        // Where others is 0, as at order 1, the added 1 to 9 keeps the diagonal from being zero.
        system.A[j][j] = 2 * others + random.Between(1, 9);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) system.B[i] += system.A[i][j] * system.X[j];
    if (shuffle) Shuffle(system, random);
    return system;
}
