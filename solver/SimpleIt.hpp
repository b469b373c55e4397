// Solving A·x = B by simple (Jacobi) iteration in 80-bit arithmetic.
#pragma once

#include <exception>
#include <functional>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SystemArrays.hpp"

class TIterationTable;

// Told the sweep count and the sweep's largest change every ProgressInterval sweeps;
// returns false to ask the iteration to stop.
using TProgressObserver = std::function<bool(int K, long double Max)>;

// A sweep at order 50 takes 2-4 µs here, so the observer hears about every 2-4 ms: often
// enough for a responsive progress window, rarely enough to cost nothing.
constexpr int ProgressInterval = 1000;

// Bounds a solve that never settles: at order 50 it ends after about 2 s here (4 s when every
// row's coefficients spread over more binades than double holds), Cancel being at hand
// meanwhile. A convergent system still reaches any precision 80 bits can resolve (2^-64 relative,
// some 44 e-foldings) if it contracts by at most 1 - 5e-5 a sweep; the chain 2, -1 at order 50
// (0.998 a sweep) needs 6e3 sweeps for a precision of 1e-5 and 2e4 for 1e-16.
constexpr int MaxSweeps = 1'000'000;

// How a solve ended: the precision reached, one of the three stops short of it, or an arithmetic
// error (one of the EMathError kinds, platform/Float80.hpp).
enum class TSolveEnd { Reached, SweepLimit, Cancelled, Cycle, ArithmeticError };

// Raised when the iteration stops before reaching the precision: at MaxSweeps (SweepLimit), on
// the observer's request (Cancelled), or on coming back bit for bit to an earlier approximation,
// from where it could only go round the same sweeps again (Cycle). Not an arithmetic error: the
// values reached are sound, only unfinished. Its callers tell the user why, from End and Sweeps.
class EIterationStopped : public std::exception {
  public:
    EIterationStopped(TSolveEnd End, int Sweeps) : end_(End), sweeps_(Sweeps) {}
    TSolveEnd End() const { return end_; }
    int Sweeps() const { return sweeps_; }
    const char* what() const noexcept override {
        return "SimpleIteration stopped short of the precision";
    }

  private:
    TSolveEnd end_;
    int sweeps_;
};

// Starts from x = (1, …, 1) and sweeps until Eps > the largest change of a sweep. K counts
// the sweeps; on any error X and K stay as they stand. N must not exceed MaxOrder.
void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                     const TProgressObserver& Progress = {});

// The same, recording the largest change of every sweep in History, which is cleared first, and
// the approximations sweep by sweep in Table, which starts afresh: up to the last complete sweep
// whatever the end, the one an arithmetic error broke off not among them. X, K and every value
// computed on the way are bit for bit those of the call without them.
void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                     const TProgressObserver& Progress, TConvergenceHistory& History,
                     TIterationTable& Table);
