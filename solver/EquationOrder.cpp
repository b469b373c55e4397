#include "solver/EquationOrder.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Float80.hpp"
#include "solver/ColumnDominance.hpp"
#include "solver/ExactSum.hpp"

namespace {

using TAllowed = std::vector<std::vector<bool>>;  // [row - 1][place - 1]

// Exactly: |A[r, j]| less the rest of the column, as an expansion, is not negative.
TAllowed ExactlyAllowed(const TMatrix& A, int N) {
    TAllowed allowed(N, std::vector<bool>(N));
    for (int j = 1; j <= N; ++j) {
        TExpansion column;
        for (int i = 1; i <= N; ++i) Grow(column, std::fabs(A[i][j]));
        for (int r = 1; r <= N; ++r) {
            TExpansion rest = column;
            Grow(rest, -std::fabs(A[r][j]));
            Grow(rest, -std::fabs(A[r][j]));
            allowed[r - 1][j - 1] = NotPositive(rest);
        }
    }
    return allowed;
}

// Every place the test could pass under some order of the equations: it sums each column down
// the new order, and the rounding of n terms moves the sum by less than (n + 2)·2^-64 of itself
// whatever the order (the sums of denormals are exact), so a place passes only where twice its
// coefficient reaches the exact sum less that. The margin taken is four times as wide.
TAllowed CandidatePlaces(const TMatrix& A, int N, TAllowed allowed) {
    const long double shortfall = 1 - (N + 8) * 0x1p-62L;
    for (int j = 1; j <= N; ++j) {
        long double column = 0;
        for (int i = 1; i <= N; ++i) column += std::fabs(A[i][j]);
        const long double least = column * shortfall;
        for (int r = 1; r <= N; ++r)
            if (2 * std::fabs(A[r][j]) >= least) allowed[r - 1][j - 1] = true;
    }
    return allowed;
}

// Kuhn's augmenting paths, places in turn; an equation is tried at its own place first.
class TMatching {
  public:
    TMatching(const TAllowed& allowed, int n) : allowed_(allowed), n_(n), rowAt_(n, -1) {}

    // False at the first place no augmenting path reaches; the places and equations that the
    // search met are then the columns and servers of the refusal.
    bool Match(std::vector<int>& columns, std::vector<int>& servers) {
        std::fill(rowAt_.begin(), rowAt_.end(), -1);
        for (int j = 0; j < n_; ++j) {
            placeSeen_.assign(n_, false);
            rowSeen_.assign(n_, false);
            if (Augment(j)) continue;
            for (int k = 0; k < n_; ++k) {
                if (placeSeen_[k]) columns.push_back(k + 1);
                if (rowSeen_[k]) servers.push_back(k + 1);
            }
            return false;
        }
        return true;
    }

    std::vector<int> Rows() const {
        std::vector<int> rows(n_);
        for (int j = 0; j < n_; ++j) rows[j] = rowAt_[j] + 1;
        return rows;
    }

  private:
    bool Augment(int j) {
        placeSeen_[j] = true;
        for (int step = 0; step < n_; ++step) {
            const int r = (j + step) % n_;
            if (!allowed_[r][j] || rowSeen_[r]) continue;
            rowSeen_[r] = true;
            const int place = PlaceOf(r);
            // Moved on, the equation's former place has another already.
            if (place < 0 || Augment(place)) {
                rowAt_[j] = r;
                return true;
            }
        }
        return false;
    }
    int PlaceOf(int r) const {
        const auto at = std::find(rowAt_.begin(), rowAt_.end(), r);
        return at == rowAt_.end() ? -1 : int(at - rowAt_.begin());
    }

    const TAllowed& allowed_;
    int n_;
    std::vector<int> rowAt_;  // equation at each place, -1 for none
    std::vector<bool> placeSeen_, rowSeen_;
};

int ColumnWithoutServer(const TAllowed& allowed, int n) {
    for (int j = 0; j < n; ++j) {
        bool served = false;
        for (int r = 0; r < n; ++r) served = served || allowed[r][j];
        if (!served) return j + 1;
    }
    return 0;
}

// A matching of the places allowed that the rounded test accepts. Each refusal by the test takes
// one place from one equation, so this ends.
bool Matched(const TMatrix& A, int N, TAllowed allowed, TEquationOrder& order) {
    TMatching matching(allowed, N);
    order.Columns.clear();
    order.Servers.clear();
    while (matching.Match(order.Columns, order.Servers)) {
        order.Rows = matching.Rows();
        TMatrix ordered = A;
        TVector unused{};
        ApplyOrder(order.Rows, ordered, unused);
        const int failing = FirstFailingColumn(ordered, N);
        if (failing == 0) return true;
        allowed[order.Rows[failing - 1] - 1][failing - 1] = false;
    }
    order.Rows.clear();
    return false;
}

// Where the places the rounding decides make the test's verdict depend on the whole order, the
// orders of candidate places are tried one by one, each checked by the test itself: places with
// the fewest candidates first, the exactly allowed equations before the others, a branch given
// up as soon as a place is left without a free candidate. Every order is tried up to order 7 and
// beyond as far as MostOrdersTried orders.
class TOrderSearch {
  public:
    TOrderSearch(const TMatrix& A, int N, const TAllowed& exact, const TAllowed& candidates)
        : a_(A), n_(N), rowAt_(N, -1), used_(N, false) {
        for (int j = 0; j < N; ++j) {
            std::vector<int>& rows = candidates_.emplace_back();
            for (const bool exactly : {true, false})
                for (int step = 0; step < N; ++step) {
                    const int r = (j + step) % N;
                    if (candidates[r][j] && exact[r][j] == exactly) rows.push_back(r);
                }
            places_.push_back(j);
        }
        std::stable_sort(places_.begin(), places_.end(), [this](int p, int q) {
            return candidates_[p].size() < candidates_[q].size();
        });
    }

    // The order the test accepts, if the search finds one.
    std::optional<std::vector<int>> Find() {
        if (!Place(0)) return std::nullopt;
        std::vector<int> rows(n_);
        for (int j = 0; j < n_; ++j) rows[j] = rowAt_[j] + 1;
        return rows;
    }

  private:
    static constexpr int MostOrdersTried = 20000;

    bool Place(int k) {
        if (k == n_) return Passes();
        const int j = places_[k];
        for (const int r : candidates_[j]) {
            if (used_[r]) continue;
            rowAt_[j] = r;
            used_[r] = true;
            const bool found = LeftPlacesServed(k + 1) && Place(k + 1);
            used_[r] = false;
            if (found) return true;
            if (tried_ >= MostOrdersTried) return false;
        }
        return false;
    }

    bool LeftPlacesServed(int from) const {
        for (int k = from; k < n_; ++k) {
            const std::vector<int>& rows = candidates_[places_[k]];
            if (std::all_of(rows.begin(), rows.end(), [this](int r) { return used_[r]; }))
                return false;
        }
        return true;
    }

    bool Passes() {
        ++tried_;
        for (int j = 1; j <= n_; ++j)
            for (int k = 1; k <= n_; ++k) ordered_[j][k] = a_[rowAt_[j - 1] + 1][k];
        return FirstFailingColumn(ordered_, n_) == 0;
    }

    const TMatrix& a_;
    int n_;
    TMatrix ordered_;                           // the order tried
    std::vector<std::vector<int>> candidates_;  // the rows that may serve each place, in turn
    std::vector<int> places_;                   // in the order they are filled
    std::vector<int> rowAt_;
    std::vector<bool> used_;
    int tried_ = 0;
};

}  // namespace

TEquationOrder DominantOrder(const TMatrix& A, int N) {
    if (ColumnsDominant(A, N)) return {TEquationOrder::TKind::AlreadyDominant, {}, {}, {}};
    const TAllowed exact = ExactlyAllowed(A, N);
    TEquationOrder order{TEquationOrder::TKind::Found, {}, {}, {}};
    if (Matched(A, N, exact, order)) return order;
    const TAllowed candidates = CandidatePlaces(A, N, exact);
    if (std::optional<std::vector<int>> rows = TOrderSearch(A, N, exact, candidates).Find()) {
        order.Rows = std::move(*rows);
        order.Columns.clear();
        order.Servers.clear();
        return order;
    }
    order.Kind = TEquationOrder::TKind::None;
    // A column that no equation can serve is the plainest reason to give.
    if (const int column = ColumnWithoutServer(exact, N); column > 0) {
        order.Columns = {column};
        order.Servers.clear();
    }
    return order;
}

void ApplyOrder(const std::vector<int>& rows, TMatrix& A, TVector& B) {
    const TMatrix a = A;
    const TVector b = B;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        A.Rows[j] = a[rows[j]];
        B.Items[j] = b[rows[j]];
    }
}
