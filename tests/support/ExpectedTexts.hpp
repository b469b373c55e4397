// The window's messages and error texts as the user reads them. The tests keep their own copy
// rather than the window's, so that a changed text in the program fails them.
#pragma once

#include <string>

inline const std::string M1 = "Ошибка ввода данных!\rПоля должны быть заполнены!";
inline const std::string M2 =
    "Условие сходимости не выполняется!\rСистема не может быть решена итерационным методом!";
inline const std::string OrderTooLarge = "Порядок матрицы не может быть больше 50!";
inline const std::string PrecisionNotPositive = "Точность должна быть больше нуля!";

inline std::string NotReached(int sweeps) {
    return "Заданная точность не достигнута!\rКоличество выполненных итераций=" +
           std::to_string(sweeps);
}

inline std::string Repeats(int sweeps) {
    return "Итерации повторяются, заданная точность не может быть достигнута!\r"
           "Количество выполненных итераций=" +
           std::to_string(sweeps);
}

// The key filters' refusals.
inline const std::string DigitsOnly = "Вводить можно только цифры!";
inline const std::string DigitsAndComma = "Вводить можно только цифры и запятую!";
inline const std::string DigitsAndMinus = "Вводить можно только цифры и знак \"минус\"!";

// The caption under the solution.
inline std::string Count(int sweeps) {
    return "Количество итераций=" + std::to_string(sweeps);
}

// Error boxes: the conversion and arithmetic errors, with the full stop the box adds.
inline std::string NotAFloat(const std::string& text) {
    return "'" + text + "' is not a valid floating point value.";
}

inline std::string NotAnInteger(const std::string& text) {
    return "'" + text + "' is not a valid integer value.";
}

inline const std::string Overflow = "Floating point overflow.";
