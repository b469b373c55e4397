// The rate of convergence as the convergence window writes it.
#pragma once

#include <string>

// Fixed with at least five decimals, and as many more as it takes to tell a rate near 1 from 1:
// up to the first decimal that is not 9 below 1, not 0 above it. Rounded to nearest.
std::string RateText(long double rate, char separator);
