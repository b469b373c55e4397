// Runs a C library conversion with every floating-point exception masked and rounding to
// nearest, then puts the caller's environment back, flags included: the conversion can neither
// trap nor leave a flag behind, whatever the caller had set.
#pragma once

#include <cfenv>

class QuietFloatEnvironment {
  public:
    QuietFloatEnvironment() {
        std::feholdexcept(&saved_);
        std::fesetround(FE_TONEAREST);
    }
    ~QuietFloatEnvironment() { std::fesetenv(&saved_); }
    QuietFloatEnvironment(const QuietFloatEnvironment&) = delete;
    QuietFloatEnvironment& operator=(const QuietFloatEnvironment&) = delete;

  private:
    std::fenv_t saved_;
};
