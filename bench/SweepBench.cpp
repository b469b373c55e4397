// Time of one sweep: SimpleIteration against the row-by-row loop, at orders 5, 20 and 50,
// taking turns in one run: "solver_ratio" is the figure to compare, "per_sweep" and
// "solver_per_sweep" the times. Each run makes SweepsPerRun sweeps with a precision of 0 (never
// met) and is then stopped, by the observer or by the loop's cap; the copies of the system made
// at the call are spread over all those sweeps. The systems drift without ever repeating an
// approximation, so that every one of those sweeps is made.
// MillionSweeps times the longest solve there is, MaxSweeps sweeps at order 50, of each kind
// against whole coefficients, taking turns: "million_ratio", and the seconds of each.
// WithRecording times the same run with and without the convergence history and the table of
// iterations, taking turns, and gives their ratio: "recording_ratio"; its runs begin with the
// FirstSweeps sweeps whose approximations the table copies, so that cost is in the figure.
// WithWatch times the sweeps of the solver's loop with the cycle watch against the same with the
// watch it had before (bench/PreviousCycleWatch.hpp), taking turns: "watch_ratio".
// WatchMemory runs a million sweeps at order 50 and gives the heap the watch holds at the end:
// "watch_bytes" (the previous watch held none).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <ctime>
#include <string>
#include <utility>

#include "bench/PreviousCycleWatch.hpp"
#include "solver/CycleWatch.hpp"
#include "solver/IterationTable.hpp"
#include "solver/JacobiSweep.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/ReferenceIteration.hpp"

namespace {

constexpr int SweepsPerRun = 10 * ProgressInterval;

// Each kind of coefficient takes its own road through the solver: whole numbers (what the
// grids admit) fit in a double, thirds need two doubles, a factor beyond double's exponent
// range needs two doubles and a power of two, and Spread is whole numbers but for one value
// (1E-1500) that no pair of doubles holds beside them, so its row keeps them in 80 bits.
// Settled holds whole numbers too, but only its last two rows move, so the rest of the
// approximation stays the same from sweep to sweep.
enum class TCoefficients { Whole, Thirds, Tiny, Spread, Settled };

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
        case TCoefficients::Settled:
            return "Settled";
    }
    return "";
}

// Every diagonal element is the sum of the others' magnitudes in its row, all of which are
// negative, and B is positive: each sweep adds a positive amount to every x, so x grows
// without bound and never comes back to an earlier value. It stays far from overflow. n > 1.
TSystem DriftingSystem(int n, TCoefficients kind) {
    TSystem s;
    const long double scale = kind == TCoefficients::Thirds ? 1 / 3.0L
                              : kind == TCoefficients::Tiny ? std::ldexp(1.0L, -2000)
                                                            : 1;
    for (int i = 1; i <= n; ++i) {
        long double off = 0;
        for (int j = 1; j <= n; ++j)
            if (j != i) {
                s.A[i][j] = kind == TCoefficients::Spread && i == 1 && j == 2
                                ? -1E-1500L
                                : -scale * (1 + (i * 7 + j * 13) % 19);
                off -= s.A[i][j];
            }
        s.A[i][i] = off;
        s.B[i] = i * scale;
    }
    return s;
}

// Rows before the last two stand alone and keep their first sweep's value; the last two push
// each other up by 1 a sweep. A test for a repeated approximation must then read nearly all of
// it before it finds the difference. n > 1.
TSystem SettledSystem(int n) {
    TSystem s;
    for (int i = 1; i <= n; ++i) {
        s.A[i][i] = 3;
        s.B[i] = i;
    }
    s.A[n - 1][n - 1] = s.A[n][n] = 1;
    s.A[n - 1][n] = s.A[n][n - 1] = -1;
    s.B[n - 1] = s.B[n] = 1;
    return s;
}

TSystem MakeSystem(int n, TCoefficients kind) {
    return kind == TCoefficients::Settled ? SettledSystem(n) : DriftingSystem(n, kind);
}

struct TRecorders {
    TConvergenceHistory History;
    TIterationTable Table;
};

// Runs SweepsPerRun sweeps, recording them when given recorders; false if the solve ended
// otherwise.
bool RunStopped(const TSystem& s, int n, TVector& x, TRecorders* recorders) {
    static const TProgressObserver stop = [](int k, long double) { return k < SweepsPerRun; };
    int k = 0;
    try {
        if (recorders)
            SimpleIteration(s.A, s.B, n, 0, x, k, stop, recorders->History, recorders->Table);
        else
            SimpleIteration(s.A, s.B, n, 0, x, k, stop);
    } catch (const EIterationStopped&) {
    }
    benchmark::DoNotOptimize(x);
    return k == SweepsPerRun;
}

// Any other stop would leave the figure counting sweeps that were never made.
constexpr const char* StoppedEarly = "the solver stopped before the observer did";

// The processor time of this thread: other processes on a busy machine do not count.
double ThreadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Times the runs of `run` with and without what is measured (its last argument), taking turns,
// each going first every other time, so that a drift in the machine's speed or a cache warmed
// by the other run favours neither. `run` returns false if the run did not make its sweeps.
template <typename TRun>
void Compare(benchmark::State& state, int n, TCoefficients kind, const std::string& name,
             const char* failure, const TRun& run, int sweepsPerRun = SweepsPerRun) {
    const TSystem s = MakeSystem(n, kind);
    TVector x;
    double plain = 0, measured = 0;
    bool ran = true, measuredFirst = false;
    for (auto _ : state) {
        for (bool withIt : {measuredFirst, !measuredFirst}) {
            const double start = ThreadSeconds();
            ran = run(s, x, withIt) && ran;
            (withIt ? measured : plain) += ThreadSeconds() - start;
        }
        measuredFirst = !measuredFirst;
    }
    if (!ran) state.SkipWithError(failure);
    const double sweeps = double(state.iterations()) * sweepsPerRun;
    state.counters["per_sweep"] = benchmark::Counter(sweeps / plain, benchmark::Counter::kInvert);
    state.counters[name + "_per_sweep"] =
        benchmark::Counter(sweeps / measured, benchmark::Counter::kInvert);
    state.counters[name + "_ratio"] = measured / plain;
}

void AgainstRowByRow(benchmark::State& state, int n, TCoefficients kind) {
    Compare(state, n, kind, "solver", StoppedEarly, [n](const TSystem& s, TVector& x, bool solver) {
        if (solver) return RunStopped(s, n, x, nullptr);
        int k;
        ReferenceIteration(s.A, s.B, n, 0, x, k, SweepsPerRun);
        benchmark::DoNotOptimize(x);
        return true;
    });
}

// The whole solve to the sweep limit; false if it ended otherwise.
bool RunToTheLimit(const TSystem& s, int n, TVector& x) {
    int k = 0;
    try {
        SimpleIteration(s.A, s.B, n, 0, x, k);
    } catch (const EIterationStopped& e) {
        return e.End() == TSolveEnd::SweepLimit;
    }
    return false;
}

// Whole coefficients are the "plain" run here.
void MillionSweeps(benchmark::State& state, TCoefficients kind) {
    const int n = MaxOrder;
    const TSystem whole = MakeSystem(n, TCoefficients::Whole);
    Compare(
        state, n, kind, "million", "a solve ended before the sweep limit",
        [&](const TSystem& s, TVector& x, bool ofTheKind) {
            return RunToTheLimit(ofTheKind ? s : whole, n, x);
        },
        MaxSweeps);
    // The sweep counters hold sweeps a second, shown inverted.
    state.counters["whole_seconds"] = MaxSweeps / state.counters["per_sweep"].value;
    state.counters["million_seconds"] = MaxSweeps / state.counters["million_per_sweep"].value;
}

void WithRecording(benchmark::State& state, int n, TCoefficients kind) {
    TRecorders recorders;
    Compare(state, n, kind, "recording", StoppedEarly,
            [&](const TSystem& s, TVector& x, bool recorded) {
                return RunStopped(s, n, x, recorded ? &recorders : nullptr);
            });
}

// The solver's loop without its recorders and stops: a sweep, then the watch. False if the
// watch saw a repeat, which these systems never make.
template <typename TWatch>
bool WatchedSweeps(const TSystem& s, int n, int sweeps, TVector& x, TWatch& watch) {
    const TJacobiSweep sweep(s.A, s.B, n);
    TVector next;
    for (int k = 1; k <= sweeps; ++k) {
        benchmark::DoNotOptimize(sweep.Run(x, next));
        std::swap(x, next);
        if (watch.Repeats(x)) return false;
    }
    return true;
}

constexpr const char* SawARepeat = "the watch saw a repeat in a drifting system";

// The cycle watch against the previous one, which is the "plain" run here.
void WithWatch(benchmark::State& state, int n, TCoefficients kind) {
    Compare(state, n, kind, "watch", SawARepeat, [n](const TSystem& s, TVector& x, bool now) {
        for (int i = 1; i <= n; ++i) x[i] = 1;
        if (!now) {
            TPreviousCycleWatch watch(x, n, MaxSweeps);
            return WatchedSweeps(s, n, SweepsPerRun, x, watch);
        }
        TCycleWatch watch(x, n);
        return WatchedSweeps(s, n, SweepsPerRun, x, watch);
    });
}

void WatchMemory(benchmark::State& state) {
    const int n = MaxOrder;
    const TSystem s = MakeSystem(n, TCoefficients::Whole);
    TVector x;
    for (auto _ : state) {
        for (int i = 1; i <= n; ++i) x[i] = 1;
        const std::size_t heap = mallinfo2().uordblks;
        TCycleWatch watch(x, n);
        if (!WatchedSweeps(s, n, MaxSweeps, x, watch)) state.SkipWithError(SawARepeat);
        state.counters["watch_bytes"] = double(mallinfo2().uordblks - heap);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (TCoefficients kind : {TCoefficients::Whole, TCoefficients::Thirds, TCoefficients::Tiny,
                               TCoefficients::Spread, TCoefficients::Settled})
        for (int n : {5, 20, 50}) {
            const std::string suffix = std::string(NameOf(kind)) + "/n:" + std::to_string(n);
            benchmark::RegisterBenchmark(("AgainstRowByRow" + suffix).c_str(), AgainstRowByRow, n,
                                         kind)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("WithRecording" + suffix).c_str(), WithRecording, n, kind)
                ->Unit(benchmark::kMicrosecond);
            if (kind == TCoefficients::Whole || kind == TCoefficients::Settled)
                benchmark::RegisterBenchmark(("WithWatch" + suffix).c_str(), WithWatch, n, kind)
                    ->Unit(benchmark::kMicrosecond);
        }
    for (TCoefficients kind :
         {TCoefficients::Whole, TCoefficients::Thirds, TCoefficients::Tiny, TCoefficients::Spread})
        benchmark::RegisterBenchmark(
            (std::string("MillionSweeps") + NameOf(kind) + "/n:50").c_str(), MillionSweeps, kind)
            ->Iterations(3)
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("WatchMemory/Whole/n:50/sweeps:1000000", WatchMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
