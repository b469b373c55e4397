// The solve command's steps before and after the iteration, shared by the window and
// jacobi-solve: the checks in their order, the conversions, and every text the user reads.
#pragma once

#include <string>

#include "solver/SimpleIt.hpp"
#include "system/SystemTexts.hpp"

enum class TSystemCheck { Passed, OrderTooLarge, FieldEmpty, NotConvergent, PrecisionNotPositive };

// Checks the system of order n and converts it into Eps, B and A under the decimal separator in
// force, reading each text only when it comes to it. A text that does not convert raises
// ConvertError, an overflowing column sum EOverflow; what was converted before stays.
TSystemCheck CheckAndConvert(const TSystemReader& texts, int n, TMatrix& A, TVector& B,
                             long double& Eps);

// The message of a failed check, empty for Passed.
std::string CheckMessage(TSystemCheck check);

// Why the iteration stopped short of the precision, with the sweep count.
std::string StopMessage(const EIterationStopped& stopped);

// "Количество итераций=K", as the window shows it under the solution.
std::string IterationCountText(int K);
