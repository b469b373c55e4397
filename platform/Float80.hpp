// 80-bit extended arithmetic: the format guard, the floating-point errors and their detection.
#pragma once

#include <cmath>
#include <exception>
#include <limits>

#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__
#error "Fast-math changes 80-bit results and hides overflow; build without it."
#endif

static_assert(std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format (64-bit significand)");

// Base of the three arithmetic errors; what() is the text the user sees.
class EMathError : public std::exception {};

class EInvalidOp final : public EMathError {
  public:
    const char* what() const noexcept override { return "Invalid floating point operation"; }
};

class EZeroDivide final : public EMathError {
  public:
    const char* what() const noexcept override { return "Floating point division by zero"; }
};

class EOverflow final : public EMathError {
  public:
    const char* what() const noexcept override { return "Floating point overflow"; }
};

// Full 64-bit significand, round to nearest, all x87 exceptions masked: errors are found by
// testing results, never by traps. Called at start and after every arithmetic error.
void SetFpuEnvironment();

// Arithmetic on finite values turns non-finite only by overflowing and never turns finite
// again, so one test after a whole chain of operations finds an overflow anywhere in it.
inline void EnsureFinite(long double Value) {
    if (!std::isfinite(Value)) [[unlikely]]
        throw EOverflow();
}
