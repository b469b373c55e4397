/*
 * Carries the added value up through the parts, leaving rounding errors behind, so the last part
 * gives the sign.
 */
#include "solver/ExactSum.hpp"

#include "platform/Float80.hpp"

void Grow(TExpansion& e, long double b) {
    TExpansion grown;
    grown.reserve(e.size() + 1);
    for (long double part : e) {
        const long double sum = b + part;
        EnsureFinite(sum);
        const long double bVirtual = sum - b;
        const long double error = (b - (sum - bVirtual)) + (part - bVirtual);
        if (error != 0) grown.push_back(error);
        b = sum;
    }
    // Zeros are never stored, so an exact cancellation leaves the expansion empty.
    if (b != 0) grown.push_back(b);
    e = std::move(grown);
}

bool Negative(const TExpansion& e) {
    return !e.empty() && e.back() < 0;
}

bool NotPositive(const TExpansion& e) {
    return e.empty() || Negative(e);
}
