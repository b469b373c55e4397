// Solving A·x = B by simple (Jacobi) iteration in 80-bit arithmetic.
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

void SimpleIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K);
