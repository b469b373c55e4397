// A figure that bounds a quantity, as the convergence window writes it.
#pragma once

#include <string>

// Which side of the quantity the figure lies on: an upper bound is written rounded up, a lower
// bound rounded down, so that the text, read exactly, bounds the quantity still.
enum class BoundSide { Upper, Lower };

// Four significant digits and a signed exponent of at least two digits, as LargestChangeText
// writes a change ("1,001E+04"), rounded towards the side the bound lies on: the nearest such
// text at or above the value for an upper bound, at or below it for a lower one.
std::string BoundText(long double bound, BoundSide side, char separator);
