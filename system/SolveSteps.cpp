#include "system/SolveSteps.hpp"

#include <string>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "solver/ColumnDominance.hpp"

namespace {

// A[1,1], B[1] and the precision, in this order, up to the first that is empty.
bool FirstFieldsFilled(const TSystemReader& texts) {
    return !texts.A(1, 1).empty() && !texts.B(1).empty() && !texts.Precision().empty();
}

// B[2] … B[n], then all of A row by row, up to the first that is empty.
bool OtherFieldsFilled(const TSystemReader& texts, int n) {
    for (int i = 2; i <= n; ++i)
        if (texts.B(i).empty()) return false;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (texts.A(i, j).empty()) return false;
    return true;
}

// All of B before the first coefficient, so a bad right-hand side is reported first.
void Convert(const TSystemReader& texts, int n, TMatrix& A, TVector& B) {
    for (int i = 1; i <= n; ++i) B[i] = TextToReal(texts.B(i), DecimalSeparator());
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A[i][j] = TextToReal(texts.A(i, j), DecimalSeparator());
}

}  // namespace

// The solve's order less the precision, so a command on the equations alone meets the same
// field first.
TSystemCheck ConvertEquations(const TSystemReader& texts, int n, TMatrix& A, TVector& B) {
    if (n > MaxOrder) return TSystemCheck::OrderTooLarge;
    if (n > 0 && (texts.A(1, 1).empty() || texts.B(1).empty() || !OtherFieldsFilled(texts, n)))
        return TSystemCheck::FieldEmpty;
    Convert(texts, n, A, B);
    return TSystemCheck::Passed;
}

// The order of the steps decides which message the user meets first: a precision that does not
// convert wins over an empty field further on, but not over an empty first field.
TSystemCheck CheckAndConvert(const TSystemReader& texts, int n, TMatrix& A, TVector& B,
                             long double& Eps) {
    // The arrays hold MaxOrder equations; the order change command already refuses more.
    if (n > MaxOrder) return TSystemCheck::OrderTooLarge;
    if (n > 0) {
        if (!FirstFieldsFilled(texts)) return TSystemCheck::FieldEmpty;
        Eps = TextToReal(texts.Precision(), DecimalSeparator());
        if (!OtherFieldsFilled(texts, n)) return TSystemCheck::FieldEmpty;
    }
    Convert(texts, n, A, B);
    if (!ColumnsDominant(A, n)) return TSystemCheck::NotConvergent;
    // Just before the iteration, so every check and conversion above behaves as it always did.
    // At order 0 or below Eps is the precision of an earlier solve, 0 before any.
    // The stopping test needs a largest change below the precision, which is never negative.
    if (Eps <= 0) return TSystemCheck::PrecisionNotPositive;
    return TSystemCheck::Passed;
}

std::string CheckMessage(TSystemCheck check) {
    switch (check) {
        case TSystemCheck::Passed:
            return {};
        case TSystemCheck::OrderTooLarge:
            return "Порядок матрицы не может быть больше " + IntToText(MaxOrder) + "!";
        case TSystemCheck::FieldEmpty:
            return std::string("Ошибка ввода данных!") + '\r' + "Поля должны быть заполнены!";
        case TSystemCheck::NotConvergent:
            return std::string("Условие сходимости не выполняется!") + '\r' +
                   "Система не может быть решена итерационным методом!";
        case TSystemCheck::PrecisionNotPositive:
            return "Точность должна быть больше нуля!";
    }
    return {};
}

std::string StopReason(TSolveEnd end) {
    return end == TSolveEnd::Cycle
               ? "Итерации повторяются, заданная точность не может быть достигнута!"
               : "Заданная точность не достигнута!";
}

std::string StopMessage(const EIterationStopped& stopped) {
    return StopReason(stopped.End()) + '\r' +
           "Количество выполненных итераций=" + IntToText(stopped.Sweeps());
}

std::string IterationCountText(int K) {
    return "Количество итераций=" + IntToText(K);
}
