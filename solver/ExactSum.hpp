// Sums of 80-bit values kept exactly, for decisions that the rounding of a plain sum would blur.
#pragma once

#include <vector>

// The exact sum of its parts, smallest first, the parts not overlapping.
using TExpansion = std::vector<long double>;

// Adds b exactly (Shewchuk's grow-expansion): each rounding error is kept as a part of its own.
// Round to nearest on the full 64-bit significand makes every error exact. Raises EOverflow where
// a partial sum leaves the 80-bit range.
void Grow(TExpansion& e, long double b);

// The largest part decides the sign of a non-overlapping expansion.
bool Negative(const TExpansion& e);
bool NotPositive(const TExpansion& e);
