// The arrays a system of at most MaxOrder equations is held in.
#pragma once

#include <array>

constexpr int MaxOrder = 50;

// Indexed from 1 to MaxOrder, like the equations they hold.
struct TVector {
    std::array<long double, MaxOrder> Items;
    long double& operator[](int i) { return Items[i - 1]; }
    const long double& operator[](int i) const { return Items[i - 1]; }
};

struct TMatrix {
    std::array<TVector, MaxOrder> Rows;
    TVector& operator[](int i) { return Rows[i - 1]; }
    const TVector& operator[](int i) const { return Rows[i - 1]; }
};
