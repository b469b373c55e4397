// Exact decimal values of binary numbers, with big integers: the reference the conversions are
// checked against, sharing no code with them.
#pragma once

#include <cstdint>
#include <string>

using UInt128 = unsigned __int128;

// 0.digits × 10^exponent, digits without leading or trailing zeros (empty for zero).
struct ExactDecimal {
    std::string digits;
    std::int64_t exponent = 0;
};

// digits (leading and trailing zeros allowed) with the decimal point after `wholeCount` of them.
ExactDecimal DecimalOf(const std::string& digits, std::int64_t wholeCount);
// significand × 2^binaryExponent, exactly.
ExactDecimal DecimalOf(UInt128 significand, std::int64_t binaryExponent);
// Negative, zero or positive as a is below, equal to or above b.
int Compare(const ExactDecimal& a, const ExactDecimal& b);

// An 80-bit value as significand × 2^exponent with the exponent of its format unit
// (2^-16445 for denormals and zero), so that the neighbours are significand ± 1.
struct BinaryValue {
    std::uint64_t significand;
    std::int64_t exponent;
};
BinaryValue BinaryOf(long double magnitude);
long double ValueOf(BinaryValue value);
