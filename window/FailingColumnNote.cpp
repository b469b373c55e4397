/*
 * Words the note on a column whose diagonal is outweighed by its other coefficients, with the
 * indices in Unicode subscripts.
 */
#include "window/FailingColumnNote.hpp"

#include "platform/Convert.hpp"

namespace {

std::string Subscript(int number) {
    static const char* const digits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    std::string written;
    // Each character indexes the table, so the number must not be negative; 12 gives "₁₂".
    for (char digit : IntToText(number)) written += digits[digit - '0'];
    return written;
}

}  // namespace

std::string FailingColumnNote(int column, const TColumnFigures& figures, char separator) {
    const std::string index = Subscript(column);
    const std::string diagonal = "a" + index + (column >= 10 ? "," : "") + index;
    return "Столбец " + IntToText(column) + ": |" + diagonal +
           "| = " + RealToShortestText(figures.Diagonal, separator) + " меньше суммы остальных " +
           RealToShortestText(figures.Others, separator);
}
