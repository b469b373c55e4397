#include "solver/SimpleIt.hpp"

#include <stdexcept>

#include "platform/Float80.hpp"
#include "solver/CycleWatch.hpp"
#include "solver/IterationTable.hpp"
#include "solver/JacobiSweep.hpp"

namespace {

// Stands in for a history when the caller wants none: the loop compiles as if it had no
// recorder at all.
struct TNoHistory {
    void Start(const TVector&, int) {}
    template <typename TSweep>
    long double Sweep(const TSweep& Sweep, TVector& X) {
        return Sweep.Run(X);
    }
    void Record(int, const TVector&, long double) {}
};

// Previous holds the approximation the last sweep began from: after an arithmetic error the last
// complete one, which the sweep has partly overwritten in X; else the one before X.
struct THistoryAndTable {
    TConvergenceHistory& History;
    TIterationTable& Table;
    TVector Previous;

    void Start(const TVector& X, int N) { Table.Start(X, N); }
    template <typename TSweep>
    long double Sweep(const TSweep& Sweep, TVector& X) {
        return Sweep.Run(X, Previous);
    }
    void Record(int K, const TVector& X, long double Max) {
        History.Record(K, Max);
        Table.Record(K, X, Max);
    }
};

// Records each sweep before any test can end the solve, so that every stop leaves the last
// completed sweep recorded; an arithmetic error leaves the sweep before.
template <typename TCoefficientForm, typename TRecorder>
void Iterate(const TJacobiSweep<TCoefficientForm>& Sweep, int N, long double Eps, TVector& X,
             int& K, const TProgressObserver& Progress, TRecorder& Recorder) {
    TCycleWatch cycle(X, N);
    for (;;) {
        const long double max = Recorder.Sweep(Sweep, X);
        ++K;
        Recorder.Record(K, X, max);
        if (Eps > max) return;
        // Only now: a sweep that meets the precision ends the solve even if it repeats.
        if (cycle.Repeats(X)) throw EIterationStopped(TSolveEnd::Cycle, K);
        if (K >= MaxSweeps) throw EIterationStopped(TSolveEnd::SweepLimit, K);
        if (K % ProgressInterval == 0 && Progress && !Progress(K, max))
            throw EIterationStopped(TSolveEnd::Cancelled, K);
    }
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
    if (Holds(TDoubleForm{}, A, N))
        Iterate(TJacobiSweep(TDoubleForm{}, A, B, N), N, Eps, X, K, Progress, Recorder);
    else if (Holds(TDoublePairForm{}, A, N))
        Iterate(TJacobiSweep(TDoublePairForm{}, A, B, N), N, Eps, X, K, Progress, Recorder);
    else if (const TScaledPairForm scaled(A, N); Holds(scaled, A, N))
        Iterate(TJacobiSweep(scaled, A, B, N), N, Eps, X, K, Progress, Recorder);
    else
        Iterate(TJacobiSweep(TExtendedForm{}, A, B, N), N, Eps, X, K, Progress, Recorder);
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
