// Time of one sweep: SimpleIteration against the row-by-row loop, at orders 5, 20 and 50.
// Each run makes SweepsPerRun sweeps with a precision of 0 (never met) and is then stopped,
// by the observer or by the loop's cap; the copies of the system made at the call are
// spread over all those sweeps. "per_sweep" is the figure to compare.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "ReferenceIteration.hpp"
#include "SimpleIt.hpp"

namespace {

constexpr int SweepsPerRun = 10 * ProgressInterval;

struct TSystem {
    TMatrix A{};
    TVector B{};
};

// Each kind of coefficient takes its own road through the solver: whole numbers (what the
// grids admit) fit in a double, thirds need two doubles, a factor beyond double's exponent
// range needs two doubles and a power of two, and one coefficient yet further down spreads
// them over more binades than double holds and keeps them in 80 bits.
enum class TCoefficients { Whole, Thirds, Tiny, Spread };

const char* NameOf(TCoefficients kind) {
    switch (kind) {
        case TCoefficients::Whole:
            return "Whole";
        case TCoefficients::Thirds:
            return "Thirds";
        case TCoefficients::Tiny:
            return "Tiny";
        case TCoefficients::Spread:
            return "Spread";
    }
    return "";
}

// Dominant by rows and columns.
TSystem MakeSystem(int n, TCoefficients kind) {
    TSystem s;
    const long double scale = kind == TCoefficients::Whole    ? 1
                              : kind == TCoefficients::Thirds ? 1 / 3.0L
                                                              : std::ldexp(1.0L, -2000);
    for (int i = 1; i <= n; ++i) {
        long double off = 0;
        for (int j = 1; j <= n; ++j)
            if (j != i) {
                s.A[i][j] = scale * ((i * 7 + j * 13) % 19 - 9);
                off += 2 * 9 * scale;
            }
        s.A[i][i] = off + scale;
        s.B[i] = i * scale;
    }
    if (kind == TCoefficients::Spread && n > 1) s.A[1][2] = std::ldexp(scale, -3000);
    return s;
}

void Report(benchmark::State& state) {
    state.counters["per_sweep"] = benchmark::Counter(
        SweepsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RowByRow(benchmark::State& state, int n, TCoefficients kind) {
    const TSystem s = MakeSystem(n, kind);
    TVector x;
    int k;
    for (auto _ : state) {
        ReferenceIteration(s.A, s.B, n, 0, x, k, SweepsPerRun);
        benchmark::DoNotOptimize(x);
    }
    Report(state);
}

void Solver(benchmark::State& state, int n, TCoefficients kind) {
    const TSystem s = MakeSystem(n, kind);
    const TProgressObserver stop = [](int k, long double) { return k < SweepsPerRun; };
    TVector x;
    int k;
    for (auto _ : state) {
        try {
            SimpleIteration(s.A, s.B, n, 0, x, k, stop);
        } catch (const EIterationStopped&) {
        }
        benchmark::DoNotOptimize(x);
    }
    Report(state);
}

}  // namespace

int main(int argc, char** argv) {
    for (TCoefficients kind :
         {TCoefficients::Whole, TCoefficients::Thirds, TCoefficients::Tiny, TCoefficients::Spread})
        for (int n : {5, 20, 50}) {
            const std::string suffix = std::string(NameOf(kind)) + "/n:" + std::to_string(n);
            benchmark::RegisterBenchmark(("RowByRow" + suffix).c_str(), RowByRow, n, kind)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("SimpleIteration" + suffix).c_str(), Solver, n, kind)
                ->Unit(benchmark::kMicrosecond);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
