#include "solver/SimpleIt.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Float80.hpp"
#include "solver/CycleWatch.hpp"
#include "solver/IterationTable.hpp"
#include "solver/JacobiSweep.hpp"

namespace {

// Stands in for a history when the caller wants none: the loop compiles as if it had no
// recorder at all.
struct TNoHistory {
    void Start(const TVector&, int) {}
    void Record(int, const TVector&, long double) {}
    void Ended(const TVector&) {}
};

// Previous holds the approximation the last sweep began from: after an arithmetic error the last
// complete one, which the sweep has partly overwritten in X; else the one before X.
struct THistoryAndTable {
    TConvergenceHistory& History;
    TIterationTable& Table;
    TVector Previous;

    void Start(const TVector& X, int N) { Table.Start(X, N); }
    void Record(int K, const TVector& X, long double Max) {
        History.Record(K, Max);
        Table.Record(K, X, Max);
    }
    void Ended(const TVector& Before) { Previous = Before; }
};

// Each sweep writes into the vector that held the approximation before the one it starts from,
// so that no approximation is copied from sweep to sweep; X receives the last one at the end,
// however the solve ends. Records each sweep before any test can end the solve, so that every
// stop leaves the last completed sweep recorded; an arithmetic error leaves the sweep before.
template <typename TRecorder>
void Iterate(const TJacobiSweep& Sweep, int N, long double Eps, TVector& X, int& K,
             const TProgressObserver& Progress, TRecorder& Recorder) {
    TCycleWatch cycle(X, N);
    TVector other;
    TVector* now = &X;
    TVector* before = &other;
    const auto handBack = [&] {
        Recorder.Ended(*before);
        if (now != &X) std::copy_n(now->Items.begin(), N, X.Items.begin());
    };
    try {
        for (;;) {
            std::swap(now, before);
            const long double max = Sweep.Run(*before, *now);
            ++K;
            Recorder.Record(K, *now, max);
            if (Eps > max) break;
            // Only now: a sweep that meets the precision ends the solve even if it repeats.
            if (cycle.Repeats(*now)) throw EIterationStopped(TSolveEnd::Cycle, K);
            if (K >= MaxSweeps) throw EIterationStopped(TSolveEnd::SweepLimit, K);
            if (K % ProgressInterval == 0 && Progress && !Progress(K, max))
                throw EIterationStopped(TSolveEnd::Cancelled, K);
        }
    } catch (...) {
        handBack();
        throw;
    }
    handBack();
}

template <typename TRecorder>
void Solve(const TMatrix& A, const TVector& B, int N, long double Eps, TVector& X, int& K,
           const TProgressObserver& Progress, TRecorder& Recorder) {
    if (N > MaxOrder) throw std::out_of_range("SimpleIteration: order above MaxOrder");
    // Whatever ran before (a library, a link-time option) may have narrowed the precision.
    SetFpuEnvironment();
    for (int i = 1; i <= N; ++i) X[i] = 1;
    K = 0;
    Recorder.Start(X, N);
    Iterate(TJacobiSweep(A, B, N), N, Eps, X, K, Progress, Recorder);
}

}  // namespace

void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                     const TProgressObserver& Progress) {
    TNoHistory none;
    Solve(A, B, N, Eps, X, K, Progress, none);
}

void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                     const TProgressObserver& Progress, TConvergenceHistory& History,
                     TIterationTable& Table) {
    History.Clear();
    THistoryAndTable recorder{History, Table, {}};
    try {
        Solve(A, B, N, Eps, X, K, Progress, recorder);
    } catch (const EIterationStopped&) {
        Table.Finish(K, X, &recorder.Previous, History.Last().Change, false);
        throw;
    } catch (const EMathError&) {
        Table.Finish(K, recorder.Previous, nullptr, History.Last().Change, true);
        throw;
    }
    Table.Finish(K, X, &recorder.Previous, History.Last().Change, false);
}
