// Exercises: systems with whole coefficients and a whole-number solution that the simple
// iteration solves, the same for the same order and variant on every machine and every run.
#pragma once

#include <cstdint>
#include <vector>

struct TWholeSystem {
    std::vector<std::vector<std::int64_t>> A;  // equation by equation, from 0
    std::vector<std::int64_t> B;
    std::vector<std::int64_t> X;  // the solution, unknown by unknown
};

// Off the diagonal whole numbers from −9 to 9; each diagonal twice its column's other absolute
// values plus 1 to 9, so every column is strictly dominant and a sweep shrinks the error at least
// by half; the solution from −9 to 9; B = A·X exactly. Shuffled, the equations stand in another
// order than the one that passes the test (at order 2 and above). The numbers come from
// splitmix64 seeded with the variant and the order, each drawn in a fixed sequence and reduced to
// its range by rejection, so no library's distribution is involved. 1 ≤ n ≤ MaxOrder.
TWholeSystem RandomSystem(int n, std::uint32_t variant, bool shuffle);
