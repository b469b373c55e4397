// One Jacobi sweep over the coefficients of a solve, packed row by row.
#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Float80.hpp"
#include "solver/CoefficientForms.hpp"
#include "solver/SystemArrays.hpp"

// Rows read only the previous approximation, so four rows' sums are carried at once; each
// still runs over j ascending.
template <typename TCoefficientForm>
class TJacobiSweep {
  public:
    TJacobiSweep(const TCoefficientForm& Form, const TMatrix& A, const TVector& B, int N)
        : form_(Form), n_(N) {
        for (int i = 0; i < N; ++i) {
            // The diagonal divides in 80 bits and is never read from the packed rows.
            for (int j = 0; j < N; ++j)
                a_[i * N + j] = j == i ? TCoefficient{} : form_.Narrow(A[i + 1][j + 1]);
            diagonal_[i] = A[i + 1][i + 1];
            b_[i] = B[i + 1];
        }
    }

    // Writes each row of X as soon as it is known; returns the sweep's largest change.
    long double Run(TVector& X) const {
        TPrevious x0;
        for (int i = 0; i < n_; ++i) x0[i] = X[i + 1];
        return Rows(x0, X);
    }

    // The same, the approximation it begins from kept in Start: after an arithmetic error,
    // the last complete one. Copied as bytes, which costs a tenth of what copying 80-bit values
    // through the FPU does (8 % of a sweep at order 50).
    long double Run(TVector& X, TVector& Start) const {
        std::memcpy(Start.Items.data(), X.Items.data(), sizeof(long double) * std::size_t(n_));
        return Rows(Start.Items, X);
    }

  private:
    using TCoefficient = typename TCoefficientForm::TStored;
    using TPrevious = std::array<long double, MaxOrder>;

    long double Rows(const TPrevious& x0, TVector& X) const {
        long double max = 0;
        int i = 0;
        for (; i + 4 <= n_; i += 4) max = Larger(max, FourRows(i, x0, X));
        for (; i < n_; ++i) max = Larger(max, OneRow(i, x0, X));
        return max;
    }

    // Only the value of the largest change matters, so changes may be compared in any order.
    static long double Larger(long double max, long double change) {
        return change > max ? change : max;
    }

    // Returns the largest change of the four rows.
    long double FourRows(int i, const TPrevious& x0, TVector& X) const {
        const TCoefficient* a0 = &a_[i * n_];
        const TCoefficient* a1 = a0 + n_;
        const TCoefficient* a2 = a1 + n_;
        const TCoefficient* a3 = a2 + n_;
        long double s0 = b_[i], s1 = b_[i + 1], s2 = b_[i + 2], s3 = b_[i + 3];
        for (int j = 0; j < i; ++j) {
            const long double x = x0[j];
            s0 -= form_.Widen(a0[j]) * x;
            s1 -= form_.Widen(a1[j]) * x;
            s2 -= form_.Widen(a2[j]) * x;
            s3 -= form_.Widen(a3[j]) * x;
        }
        // The block's own columns: each row skips its diagonal element.
        long double x = x0[i];
        s1 -= form_.Widen(a1[i]) * x;
        s2 -= form_.Widen(a2[i]) * x;
        s3 -= form_.Widen(a3[i]) * x;
        x = x0[i + 1];
        s0 -= form_.Widen(a0[i + 1]) * x;
        s2 -= form_.Widen(a2[i + 1]) * x;
        s3 -= form_.Widen(a3[i + 1]) * x;
        x = x0[i + 2];
        s0 -= form_.Widen(a0[i + 2]) * x;
        s1 -= form_.Widen(a1[i + 2]) * x;
        s3 -= form_.Widen(a3[i + 2]) * x;
        x = x0[i + 3];
        s0 -= form_.Widen(a0[i + 3]) * x;
        s1 -= form_.Widen(a1[i + 3]) * x;
        s2 -= form_.Widen(a2[i + 3]) * x;
        for (int j = i + 4; j < n_; ++j) {
            const long double x = x0[j];
            s0 -= form_.Widen(a0[j]) * x;
            s1 -= form_.Widen(a1[j]) * x;
            s2 -= form_.Widen(a2[j]) * x;
            s3 -= form_.Widen(a3[j]) * x;
        }
        const long double c0 = Finish(i, s0, x0, X);
        const long double c1 = Finish(i + 1, s1, x0, X);
        const long double c2 = Finish(i + 2, s2, x0, X);
        const long double c3 = Finish(i + 3, s3, x0, X);
        return Larger(Larger(Larger(c0, c1), c2), c3);
    }

    long double OneRow(int i, const TPrevious& x0, TVector& X) const {
        const TCoefficient* a = &a_[i * n_];
        long double s = b_[i];
        for (int j = 0; j < i; ++j) s -= form_.Widen(a[j]) * x0[j];
        for (int j = i + 1; j < n_; ++j) s -= form_.Widen(a[j]) * x0[j];
        return Finish(i, s, x0, X);
    }

    // Stores the row's value and returns its change. One test per row suffices: a zero
    // divisor, or an overflow in a product, the sum, the quotient or the change, all leave the
    // change non-finite.
    long double Finish(int i, long double s, const TPrevious& x0, TVector& X) const {
        const long double value = s / diagonal_[i];
        const long double change = std::fabs(value - x0[i]);
        // Against infinity rather than the largest finite value, which needs a 10-byte load.
        if (!(change < std::numeric_limits<long double>::infinity())) [[unlikely]]
            Fail(i, s, value, X);
        X[i + 1] = value;
        return change;
    }

    // Raises the error of the first faulting operation: the sum's overflow comes before the
    // division; the value is stored when only its change overflowed, as it is stored first.
    [[noreturn]] void Fail(int i, long double s, long double value, TVector& X) const {
        if (diagonal_[i] == 0) {
            EnsureFinite(s);
            if (s != 0) throw EZeroDivide();
            throw EInvalidOp();
        }
        EnsureFinite(value);
        X[i + 1] = value;
        throw EOverflow();
    }

    TCoefficientForm form_;
    int n_;
    std::array<TCoefficient, MaxOrder * MaxOrder> a_;
    std::array<long double, MaxOrder> diagonal_;
    std::array<long double, MaxOrder> b_;
};
