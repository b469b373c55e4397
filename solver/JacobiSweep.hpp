// One Jacobi sweep over the coefficients of a solve, each row held in the cheapest form that
// gives its coefficients back.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Float80.hpp"
#include "solver/CoefficientForms.hpp"
#include "solver/SystemArrays.hpp"

// Raised inside a sweep at a non-finite change, before the value is stored; the sweep then
// retraces its rows in order to raise the error the row-by-row loop meets first.
struct TRowFault {};

// Only the value of the largest change matters, so changes may be compared in any order.
inline long double Larger(long double max, long double change) {
    return change > max ? change : max;
}

// The rows one form holds, packed one after another, the diagonal's place left empty. Rows
// read only the previous approximation, so a group's rows are swept apart from the others' and
// four rows' sums are carried at once; each still runs over j ascending.
template <typename TCoefficientForm>
class TRowGroup {
  public:
    TRowGroup(const TCoefficientForm& Form, int N) : form_(Form), n_(N) {}

    const TCoefficientForm& Form() const { return form_; }
    int Size() const { return int(rows_.size()); }

    // Row from 1, as in A; the diagonal divides in 80 bits and is never read from the packed row.
    void Add(const TMatrix& A, const TVector& B, int Row) {
        rows_.push_back(Row - 1);
        diagonal_.push_back(A[Row][Row]);
        b_.push_back(B[Row]);
        for (int j = 1; j <= n_; ++j)
            a_.push_back(j == Row ? TCoefficient{} : form_.Narrow(A[Row][j]));
    }

    // Writes the group's rows of X from X0; returns their largest change.
    long double Run(const TVector& X0, TVector& X) const {
        long double max = 0;
        int k = 0;
        for (; k + 4 <= Size(); k += 4) max = Larger(max, FourRows(k, X0.Items.data(), X));
        for (; k < Size(); ++k) max = Larger(max, Finish(k, Sum(k, X0), X0.Items.data(), X));
        return max;
    }

    // The k-th row's sum: its right-hand side less its other coefficients times X0.
    long double Sum(int k, const TVector& X0) const {
        const TCoefficient* a = &a_[std::size_t(k) * n_];
        const long double* x0 = X0.Items.data();
        const int row = rows_[k];
        long double s = b_[k];
        for (int j = 0; j < row; ++j) s -= form_.Widen(a[j]) * x0[j];
        for (int j = row + 1; j < n_; ++j) s -= form_.Widen(a[j]) * x0[j];
        return s;
    }

    long double Diagonal(int k) const { return diagonal_[k]; }

  private:
    using TCoefficient = typename TCoefficientForm::TStored;

    // Returns the largest change of the four rows k to k + 3, whose own columns each skip the
    // diagonal element of one of them. Inlined, since a call spills every x87 register.
    [[gnu::always_inline]] long double FourRows(int k, const long double* x0, TVector& X) const {
        const TCoefficient* a0 = &a_[std::size_t(k) * n_];
        const TCoefficient* a1 = a0 + n_;
        const TCoefficient* a2 = a1 + n_;
        const TCoefficient* a3 = a2 + n_;
        const int r0 = rows_[k], r1 = rows_[k + 1], r2 = rows_[k + 2], r3 = rows_[k + 3];
        long double s0 = b_[k], s1 = b_[k + 1], s2 = b_[k + 2], s3 = b_[k + 3];
        const auto all = [&](int from, int to) {
            for (int j = from; j < to; ++j) {
                const long double x = x0[j];
                s0 -= form_.Widen(a0[j]) * x;
                s1 -= form_.Widen(a1[j]) * x;
                s2 -= form_.Widen(a2[j]) * x;
                s3 -= form_.Widen(a3[j]) * x;
            }
        };
        all(0, r0);
        long double x = x0[r0];
        s1 -= form_.Widen(a1[r0]) * x;
        s2 -= form_.Widen(a2[r0]) * x;
        s3 -= form_.Widen(a3[r0]) * x;
        all(r0 + 1, r1);
        x = x0[r1];
        s0 -= form_.Widen(a0[r1]) * x;
        s2 -= form_.Widen(a2[r1]) * x;
        s3 -= form_.Widen(a3[r1]) * x;
        all(r1 + 1, r2);
        x = x0[r2];
        s0 -= form_.Widen(a0[r2]) * x;
        s1 -= form_.Widen(a1[r2]) * x;
        s3 -= form_.Widen(a3[r2]) * x;
        all(r2 + 1, r3);
        x = x0[r3];
        s0 -= form_.Widen(a0[r3]) * x;
        s1 -= form_.Widen(a1[r3]) * x;
        s2 -= form_.Widen(a2[r3]) * x;
        all(r3 + 1, n_);
        const long double c0 = Finish(k, s0, x0, X);
        const long double c1 = Finish(k + 1, s1, x0, X);
        const long double c2 = Finish(k + 2, s2, x0, X);
        const long double c3 = Finish(k + 3, s3, x0, X);
        return Larger(Larger(Larger(c0, c1), c2), c3);
    }

    // Stores the row's value and returns its change. One test per row suffices: a zero
    // divisor, or an overflow in a product, the sum, the quotient or the change, all leave the
    // change non-finite.
    [[gnu::always_inline]] long double Finish(int k, long double s, const long double* x0,
                                              TVector& X) const {
        const int row = rows_[k];
        const long double value = s / diagonal_[k];
        const long double change = std::fabs(value - x0[row]);
        // Against infinity rather than the largest finite value, which needs a 10-byte load.
        if (!(change < std::numeric_limits<long double>::infinity())) [[unlikely]]
            throw TRowFault{};
        X.Items[row] = value;
        return change;
    }

    TCoefficientForm form_;
    int n_;
    std::vector<int> rows_;  // from 0, ascending
    std::vector<TCoefficient> a_;
    std::vector<long double> diagonal_;
    std::vector<long double> b_;
};

// A row takes the first form that holds all its coefficients: double, pair, a pair scaled for
// it (rows of one scale share a group), else 80 bits. One coefficient beyond the cheap forms
// then costs its own row alone.
class TJacobiSweep {
  public:
    TJacobiSweep(const TMatrix& A, const TVector& B, int N)
        : n_(N), double_({}, N), pair_({}, N), extended_({}, N) {
        for (int i = 1; i <= N; ++i) {
            if (Holds(TDoubleForm{}, A, N, i))
                Place(double_, DoubleGroup, A, B, i);
            else if (Holds(TDoublePairForm{}, A, N, i))
                Place(pair_, PairGroup, A, B, i);
            else if (const TScaledPairForm scaled(A, N, i); Holds(scaled, A, N, i))
                PlaceScaled(scaled, A, B, i);
            else
                Place(extended_, ExtendedGroup, A, B, i);
        }
    }

    // Writes every row of X, a vector apart from X0, from X0; returns the sweep's largest
    // change. At a non-finite change raises the error of the first faulting operation in row
    // order, X then holding what the row-by-row loop leaves in place: the rows before it swept,
    // the rest as in X0.
    long double Run(const TVector& X0, TVector& X) const {
        try {
            // A call costs more than the sweep of a few rows, so groups without rows are passed by.
            long double max = double_.Size() > 0 ? double_.Run(X0, X) : 0;
            if (pair_.Size() > 0) max = Larger(max, pair_.Run(X0, X));
            for (const TRowGroup<TScaledPairForm>& group : scaled_)
                max = Larger(max, group.Run(X0, X));
            if (extended_.Size() > 0) max = Larger(max, extended_.Run(X0, X));
            return max;
        } catch (const TRowFault&) {
            FailInRowOrder(X0, X);
        }
    }

    // How many rows take each form, in the order double, pair, scaled pair, 80 bits.
    std::array<int, 4> RowsPerForm() const {
        int scaled = 0;
        for (const TRowGroup<TScaledPairForm>& group : scaled_) scaled += group.Size();
        return {double_.Size(), pair_.Size(), scaled, extended_.Size()};
    }

  private:
    // Where a row is held: its group (the scaled groups from ScaledGroups on) and its place.
    enum : int { DoubleGroup, PairGroup, ExtendedGroup, ScaledGroups };
    struct TPlace {
        int Group, Index;
    };

    template <typename TCoefficientForm>
    void Place(TRowGroup<TCoefficientForm>& Group, int Id, const TMatrix& A, const TVector& B,
               int Row) {
        place_[Row - 1] = {Id, Group.Size()};
        Group.Add(A, B, Row);
    }

    void PlaceScaled(const TScaledPairForm& Form, const TMatrix& A, const TVector& B, int Row) {
        std::size_t g = 0;
        while (g < scaled_.size() && !(scaled_[g].Form() == Form)) ++g;
        if (g == scaled_.size()) scaled_.emplace_back(Form, n_);
        Place(scaled_[g], ScaledGroups + int(g), A, B, Row);
    }

    long double Sum(const TPlace& At, const TVector& X0) const {
        switch (At.Group) {
            case DoubleGroup:
                return double_.Sum(At.Index, X0);
            case PairGroup:
                return pair_.Sum(At.Index, X0);
            case ExtendedGroup:
                return extended_.Sum(At.Index, X0);
            default:
                return scaled_[std::size_t(At.Group - ScaledGroups)].Sum(At.Index, X0);
        }
    }

    long double Diagonal(const TPlace& At) const {
        switch (At.Group) {
            case DoubleGroup:
                return double_.Diagonal(At.Index);
            case PairGroup:
                return pair_.Diagonal(At.Index);
            case ExtendedGroup:
                return extended_.Diagonal(At.Index);
            default:
                return scaled_[std::size_t(At.Group - ScaledGroups)].Diagonal(At.Index);
        }
    }

    // The sweep again, row by row as the loop makes it, up to the first fault. The same sums
    // come out, so it meets a fault too, at or before the one that brought it here.
    [[noreturn]] void FailInRowOrder(const TVector& X0, TVector& X) const {
        for (int i = 0; i < n_; ++i) X.Items[i] = X0.Items[i];
        for (int i = 0; i < n_; ++i) {
            const long double s = Sum(place_[i], X0);
            const long double diagonal = Diagonal(place_[i]);
            const long double value = s / diagonal;
            if (!(std::fabs(value - X0.Items[i]) < std::numeric_limits<long double>::infinity()))
                Fail(s, diagonal, value, X.Items[i]);
            X.Items[i] = value;
        }
        throw EInvalidOp();  // not met: the sums are the same
    }

    // Raises the error of the first faulting operation: the sum's overflow comes before the
    // division; the value is stored when only its change overflowed, as it is stored first.
    [[noreturn]] static void Fail(long double s, long double diagonal, long double value,
                                  long double& stored) {
        if (diagonal == 0) {
            EnsureFinite(s);
            if (s != 0) throw EZeroDivide();
            throw EInvalidOp();
        }
        EnsureFinite(value);
        stored = value;
        throw EOverflow();
    }

    int n_;
    TRowGroup<TDoubleForm> double_;
    TRowGroup<TDoublePairForm> pair_;
    std::vector<TRowGroup<TScaledPairForm>> scaled_;
    TRowGroup<TExtendedForm> extended_;
    std::array<TPlace, MaxOrder> place_;
};
