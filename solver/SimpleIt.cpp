#include "solver/SimpleIt.hpp"

#include <stdexcept>

#include "platform/Float80.hpp"
#include "solver/CycleWatch.hpp"
#include "solver/JacobiSweep.hpp"

EIterationStopped::EIterationStopped(TReason Reason, int Sweeps)
    : reason_(Reason),
      sweeps_(Sweeps),
      message_((Reason == TReason::Cycle ? "Итерации повторяются, точность недостижима"
                                         : "Точность не достигнута") +
               std::string("; выполнено итераций: ") + std::to_string(Sweeps)) {}

namespace {

// Stands in for a history when the caller wants none: the loop compiles as if it had no
// recorder at all.
struct TNoHistory {
    void Record(int, long double) {}
};

// Records each sweep before any test can end the solve, so that every stop leaves the last
// completed sweep in the history; an arithmetic error leaves it at the sweep before.
template <typename TForm, typename THistory>
void Iterate(const TJacobiSweep<TForm>& Sweep, int N, long double Eps, TVector& X, int& K,
             const TProgressObserver& Progress, THistory& History) {
    TCycleWatch cycle(X, N);
    for (;;) {
        const long double max = Sweep.Run(X);
        ++K;
        History.Record(K, max);
        if (Eps > max) return;
        // Only now: a sweep that meets the precision ends the solve even if it repeats.
        if (cycle.Repeats(X)) throw EIterationStopped(EIterationStopped::TReason::Cycle, K);
        if (K >= MaxSweeps) throw EIterationStopped(EIterationStopped::TReason::SweepLimit, K);
        if (K % ProgressInterval == 0 && Progress && !Progress(K, max))
            throw EIterationStopped(EIterationStopped::TReason::Cancelled, K);
    }
}

template <typename THistory>
void Solve(const TMatrix& A, const TVector& B, int N, long double Eps, TVector& X, int& K,
           const TProgressObserver& Progress, THistory& History) {
    if (N > MaxOrder) throw std::out_of_range("SimpleIteration: order above MaxOrder");
    // Whatever ran before (a library, a link-time option) may have narrowed the precision.
    SetFpuEnvironment();
    for (int i = 1; i <= N; ++i) X[i] = 1;
    K = 0;
    if (Holds(TDoubleForm{}, A, N))
        Iterate(TJacobiSweep(TDoubleForm{}, A, B, N), N, Eps, X, K, Progress, History);
    else if (Holds(TDoublePairForm{}, A, N))
        Iterate(TJacobiSweep(TDoublePairForm{}, A, B, N), N, Eps, X, K, Progress, History);
    else if (const TScaledPairForm scaled(A, N); Holds(scaled, A, N))
        Iterate(TJacobiSweep(scaled, A, B, N), N, Eps, X, K, Progress, History);
    else
        Iterate(TJacobiSweep(TExtendedForm{}, A, B, N), N, Eps, X, K, Progress, History);
}

}  // namespace

void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                     const TProgressObserver& Progress) {
    TNoHistory none;
    Solve(A, B, N, Eps, X, K, Progress, none);
}

void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                     const TProgressObserver& Progress, TConvergenceHistory& History) {
    History.Clear();
    Solve(A, B, N, Eps, X, K, Progress, History);
}
