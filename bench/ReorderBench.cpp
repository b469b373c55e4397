// Time of "Переставить уравнения" at order 50, beside the dominance test the solve runs on the
// same system: "Shuffled" is a generated exercise with its equations shuffled (one order passes,
// found through one matching), "ZeroColumns" a system whose 49 zero columns let every equation
// stand almost anywhere, so that the matching has the most paths to try.
#include <benchmark/benchmark.h>

#include "solver/ColumnDominance.hpp"
#include "solver/EquationOrder.hpp"
#include "solver/RandomSystem.hpp"

namespace {

TMatrix Shuffled() {
    const TWholeSystem system = RandomSystem(MaxOrder, 1, true);
    TMatrix a{};
    for (int i = 1; i <= MaxOrder; ++i)
        for (int j = 1; j <= MaxOrder; ++j) a[i][j] = system.A[i - 1][j - 1];
    return a;
}

TMatrix ZeroColumns() {
    TMatrix a{};
    a[1][MaxOrder] = 10;
    return a;
}

void Reorder(benchmark::State& state, TMatrix (*system)()) {
    const TMatrix a = system();
    for (auto _ : state) benchmark::DoNotOptimize(DominantOrder(a, MaxOrder));
}

void DominanceTest(benchmark::State& state, TMatrix (*system)()) {
    const TMatrix a = system();
    for (auto _ : state) benchmark::DoNotOptimize(ColumnsDominant(a, MaxOrder));
}

BENCHMARK_CAPTURE(Reorder, Shuffled, Shuffled);
BENCHMARK_CAPTURE(DominanceTest, Shuffled, Shuffled);
BENCHMARK_CAPTURE(Reorder, ZeroColumns, ZeroColumns);
BENCHMARK_CAPTURE(DominanceTest, ZeroColumns, ZeroColumns);

}  // namespace

BENCHMARK_MAIN();
