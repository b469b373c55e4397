// The solve command's steps before and after the iteration, shared by the window and
// jacobi-solve: the checks in their order, the conversions, and every text the user reads.
#pragma once

#include <string>

#include "solver/SimpleIt.hpp"
#include "system/SystemTexts.hpp"

enum class TSystemCheck { Passed, OrderTooLarge, FieldEmpty, NotConvergent, PrecisionNotPositive };

// Checks the system of order n and converts it into Eps, B and A under the decimal separator in
// force, reading each text only when it comes to it, in this order: the order against MaxOrder;
// A[1,1], B[1] and the precision filled; the precision converted; the rest of B and A filled;
// B, then A, converted; the columns dominant; the precision above zero. The iteration comes next,
// in the caller. A text that does not convert raises ConvertError, an overflowing column sum
// EOverflow; what was converted before stays.
TSystemCheck CheckAndConvert(const TSystemReader& texts, int n, TMatrix& A, TVector& B,
                             long double& Eps);

// The same steps for the equations alone, the precision neither read nor checked: the order,
// the fields filled, B and A converted. OrderTooLarge, FieldEmpty or Passed.
TSystemCheck ConvertEquations(const TSystemReader& texts, int n, TMatrix& A, TVector& B);

// The message of a failed check, empty for Passed.
std::string CheckMessage(TSystemCheck check);

// Why the iteration stopped short of the precision: the stop message's first line. A sweep
// limit and a Cancel read alike.
std::string StopReason(TSolveEnd end);

// The stop message: the reason, then the sweep count.
std::string StopMessage(const EIterationStopped& stopped);

// The sweep count K as the program says it: under the solution, in the progress window, among
// the convergence figures, and in jacobi-solve's output.
std::string IterationCountText(int K);
