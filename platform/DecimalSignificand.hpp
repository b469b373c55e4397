// The first step of writing a real: its 18 significant decimal digits.
#pragma once

#include <array>

// magnitude ≈ 0.d1d2…d18 × 10^exponent, d1 non-zero.
struct DecimalSignificand {
    std::array<char, 18> digits;  // '0'…'9'
    int exponent;
};

// The exact binary value rounded to 18 digits, ties to even. magnitude is finite and positive.
DecimalSignificand SignificandOf(long double magnitude);
