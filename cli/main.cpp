// jacobi-solve FILE: solves a system file as the window's solve command would, bit for bit, and
// prints the solution. Qt Core only for the user's decimal separator, read as the window reads it.
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/SolveStatus.hpp"
#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "platform/ErrorBoxText.hpp"
#include "platform/Float80.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SolveSteps.hpp"
#include "system/SystemFile.hpp"

namespace {

const char Usage[] =
    "Использование: jacobi-solve [--full] ФАЙЛ\n"
    "Решает систему из файла (таблица с табуляциями, .tsv, или .csv) методом простой итерации.\n"
    "  --full  каждое значение со всеми цифрами\n";

// The window's line breaks are carriage returns; a terminal gets one message line a line.
int Fail(std::string message, int status) {
    std::replace(message.begin(), message.end(), '\r', '\n');
    std::cerr << message << '\n';
    return status;
}

int StatusOf(TSystemCheck check) {
    switch (check) {
        case TSystemCheck::Passed:
            return Solved;
        case TSystemCheck::OrderTooLarge:
            return NoSystem;
        case TSystemCheck::FieldEmpty:
            return FieldEmpty;
        case TSystemCheck::NotConvergent:
            return NotConvergent;
        case TSystemCheck::PrecisionNotPositive:
            return PrecisionNotPositive;
    }
    return NoSystem;
}

int Solve(const TSystemTexts& texts, bool full) {
    const int n = texts.Order();
    TMatrix A{};
    TVector B{};
    TVector X{};
    long double Eps = 0;
    int K = 0;
    try {
        const TSystemCheck check = CheckAndConvert(TTextsReader(texts), n, A, B, Eps);
        if (check != TSystemCheck::Passed) return Fail(CheckMessage(check), StatusOf(check));
        // The window records the history too; recording changes no bit of the solve.
        TConvergenceHistory history;
        SimpleIteration(A, B, n, Eps, X, K, {}, history);
    } catch (const ConvertError& error) {
        return Fail(ErrorBoxText(error.Message()), NotANumber);
    } catch (const EIterationStopped& stopped) {
        const bool repeats = stopped.End() == TSolveEnd::Cycle;
        return Fail(StopMessage(stopped), repeats ? IterationsRepeat : PrecisionNotReached);
    } catch (const EMathError& error) {
        return Fail(ErrorBoxText(error.what()), ArithmeticError);
    }
    const char separator = DecimalSeparator();
    for (int i = 1; i <= n; ++i)
        std::cout << (full ? RealToShortestText(X[i], separator) : RealToFixedText(X[i], separator))
                  << '\n';
    std::cout << IterationCountText(K) << '\n';
    return Solved;
}

}  // namespace

int main(int argc, char* argv[]) {
    SetFpuEnvironment();
    bool full = false;
    std::string path;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--full") {
            full = true;
        } else if (argument == "--help" || argument == "-h") {
            std::cout << Usage;
            return Solved;
        } else if (argument.starts_with('-') && argument != "-" && path.empty()) {
            return Fail("Неизвестный параметр: " + std::string(argument) + "\n" + Usage,
                        WrongArguments);
        } else if (path.empty()) {
            path = argument;
        } else {
            return Fail(Usage, WrongArguments);
        }
    }
    if (path.empty()) return Fail(Usage, WrongArguments);
    SetDecimalSeparator(SeparatorFromSetting(QLocale::system().decimalPoint().toStdString()));
    try {
        return Solve(ReadSystemFile(path), full);
    } catch (const ESystemFile& error) {
        return Fail(error.what(), NoSystem);
    }
}
