// jacobi-solve's exit statuses: each kind of failure its own, for scripts to tell apart.
#pragma once

enum TSolveStatus : int {
    Solved = 0,
    NoSystem = 1,        // the file cannot be read or holds no system
    WrongArguments = 2,  // no file, or an unknown option
    FieldEmpty = 3,      // "Ошибка ввода данных!…"
    NotANumber = 4,      // a text does not convert
    NotConvergent = 5,   // "Условие сходимости не выполняется!…"
    PrecisionNotPositive = 6,
    PrecisionNotReached = 7,  // the sweep limit
    IterationsRepeat = 8,
    ArithmeticError = 9,    // overflow, division by zero, invalid operation
    ReportNotWritten = 10,  // --report: the PDF file cannot be written
};
