#include "window/WorkedSweep.hpp"

#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "platform/LargestChangeText.hpp"
#include "solver/SweepChanges.hpp"

namespace {

// Sums of more terms than this are shortened in the middle unless asked for whole.
constexpr int WholeTerms = 6;
// Kept at each end of a shortened sum: two at the front, one at the back.
constexpr int FrontTerms = 2;
constexpr int BackTerms = 1;

const std::string Minus = " − ";  // the operation; a number's own sign stays as the grid has it

std::string Script(int number, const char* const digits[10]) {
    std::string text;
    for (const char c : IntToText(number)) text += digits[c - '0'];
    return text;
}

std::string Sub(int number) {
    static const char* const digits[10] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    return Script(number, digits);
}

std::string Sup(int number) {
    static const char* const digits[10] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    return "⁽" + Script(number, digits) + "⁾";
}

std::string X(int i, int sweep) {
    return "x" + Sub(i) + Sup(sweep);
}

// From order 10 on the two indices need a comma between them to be read apart.
std::string Coefficient(int i, int j, int n) {
    return "a" + Sub(i) + (n >= 10 ? "," : "") + Sub(j);
}

std::string Slagaemyh(int count) {
    return IntToText(count) + (count % 10 == 1 && count % 100 != 11 ? " слагаемое" : " слагаемых");
}

// " − t1 − t2 − … (46 слагаемых) … − tn" for the terms of a sum.
std::string Subtracted(const std::vector<std::string>& terms, bool whole) {
    const int count = int(terms.size());
    std::string text;
    const bool shortened = !whole && count > WholeTerms;
    for (int t = 0; t < count; ++t) {
        if (shortened && t == FrontTerms) {
            text += " − … (" + Slagaemyh(count - FrontTerms - BackTerms) + ") …";
            t = count - BackTerms - 1;
            continue;
        }
        text += Minus + terms[std::size_t(t)];
    }
    return text;
}

// A negative number after an operation is set in parentheses.
std::string Operand(const std::string& number) {
    return number.starts_with('-') ? "(" + number + ")" : number;
}

struct TForms {
    char separator;
    bool everyDigit;
    // The system's own numbers: every digit, which for a number typed short is what was typed.
    std::string Given(long double value) const { return RealToShortestText(value, separator); }
    std::string Value(long double value) const {
        return everyDigit ? RealToShortestText(value, separator)
                          : RealToFixedText(value, separator);
    }
    std::string Change(long double value) const {
        return everyDigit ? RealToShortestText(value, separator)
                          : LargestChangeText(value, separator);
    }
};

struct TSystem {
    TMatrix A;
    TVector B;
    long double Eps;
};

std::vector<std::string> Lines(const TIterationTable& table, const TSystem& system, int k,
                               const TForms& forms, bool whole) {
    const int n = table.Order();
    const long double* before = table.Approximation(k - 1);
    const long double* after = table.Approximation(k);
    std::vector<std::string> lines{"Итерация " + IntToText(k)};
    const std::string indent = "      = ";
    for (int i = 1; i <= n; ++i) {
        std::vector<std::string> symbols, numbers;
        for (int j = 1; j <= n; ++j) {
            if (j == i) continue;
            symbols.push_back(Coefficient(i, j, n) + "·" + X(j, k - 1));
            numbers.push_back(Operand(forms.Given(system.A[i][j])) + "·" +
                              Operand(forms.Value(before[j - 1])));
        }
        lines.push_back(X(i, k) + " = (b" + Sub(i) + Subtracted(symbols, whole) + ") / " +
                        Coefficient(i, i, n));
        lines.push_back(indent + "(" + forms.Given(system.B[i]) + Subtracted(numbers, whole) +
                        ") / " + Operand(forms.Given(system.A[i][i])));
        lines.push_back(indent + forms.Value(after[i - 1]));
    }
    const std::vector<long double> changes = SweepChanges(table, k);
    for (int i = 1; i <= n; ++i)
        lines.push_back("|" + X(i, k) + Minus + X(i, k - 1) + "| = |" + forms.Value(after[i - 1]) +
                        Minus + Operand(forms.Value(before[i - 1])) +
                        "| = " + forms.Change(changes[std::size_t(i - 1)]));
    const long double largest = table.Change(k);
    lines.push_back("max|xᵢ" + Sup(k) + Minus + "xᵢ" + Sup(k - 1) + "| = " + forms.Change(largest));
    // The solve goes on while the largest change is not below the precision.
    const std::string eps = forms.Given(system.Eps);
    lines.push_back(system.Eps > largest
                        ? forms.Change(largest) + " < " + eps + ": точность достигнута"
                        : forms.Change(largest) + " ≥ " + eps + ": продолжаем");
    return lines;
}

}  // namespace

TWorkedSweepSheet WorkedSweep(std::shared_ptr<const TIterationTable> table, const TMatrix& A,
                              const TVector& B, long double eps, char separator) {
    TWorkedSweepSheet sheet;
    for (int k = 1; k <= table->KeptSweeps(); ++k) sheet.Sweeps.push_back(k);
    // Of a long run, the last sweep and the one before it, when what they began from is kept.
    for (const int k : {table->LastSweep() - 1, table->LastSweep()})
        if (k > table->KeptSweeps() && Workable(*table, k)) sheet.Sweeps.push_back(k);
    auto system = std::make_shared<const TSystem>(TSystem{A, B, eps});
    sheet.Lines = [table, system, separator](int k, bool everyDigit, bool whole) {
        return Lines(*table, *system, k, TForms{separator, everyDigit}, whole);
    };
    return sheet;
}
