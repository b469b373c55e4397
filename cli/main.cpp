// jacobi-solve FILE: solves a system file as the window's solve command would, bit for bit, and
// prints the solution. Qt Core only: the arguments, and the user's decimal separator read as the
// window reads it (locale/).
#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/GenerateCommand.hpp"
#include "cli/SolveStatus.hpp"
#include "locale/UserDecimalSeparator.hpp"
#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "platform/ErrorBoxText.hpp"
#include "platform/Float80.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SolveSteps.hpp"
#include "system/SystemFile.hpp"

namespace {

const char Usage[] =
    "Использование: jacobi-solve [--full] [--] ФАЙЛ\n"
    "Решает систему из файла (таблица с табуляциями, .tsv, или .csv) методом простой итерации.\n"
    "ФАЙЛ «-» — стандартный ввод; после «--» имя файла может начинаться с «-».\n"
    "  --full         каждое значение со всеми цифрами\n"
    "  --generate N --variant V [--shuffle]\n"
    "                 вместо решения: система порядка N, вариант V, как «Случайная система…»;\n"
    "                 --shuffle перемешивает уравнения\n"
    "  -h, --help     эта справка\n"
    "  -v, --version  версия программы\n";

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
        SimpleIteration(A, B, n, Eps, X, K);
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

// Qt's one other refusal: a value missing, or given to an option that takes none.
const char NoValues[] =
    "Параметры --generate и --variant требуют значения, остальные значений не принимают.";

// Latin-1 turns each byte into one character and back, so a file name keeps its bytes whatever
// its encoding.
std::string Bytes(const QString& argument) {
    return argument.toLatin1().toStdString();
}

std::string UnknownOptions(const QStringList& names) {
    std::string message;
    for (const QString& name : names)
        message += "Неизвестный параметр: " + std::string(name.size() == 1 ? "-" : "--") +
                   Bytes(name) + "\n";
    return message + "Справка: jacobi-solve --help";
}

}  // namespace

int main(int argc, char* argv[]) {
    SetFpuEnvironment();
    QStringList arguments;
    for (int k = 0; k < argc; ++k) arguments << QString::fromLatin1(argv[k]);
    QCommandLineParser parser;
    const QCommandLineOption full(QStringLiteral("full"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({full, help, version});
    const TGenerateOptions generate;
    parser.addOptions({generate.Generate, generate.Variant, generate.Shuffle});
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return Fail(unknown.isEmpty() ? std::string(NoValues) : UnknownOptions(unknown),
                    WrongArguments);
    }
    if (parser.isSet(help)) {
        std::cout << Usage;
        return Solved;
    }
    if (parser.isSet(version)) {
        std::cout << "jacobi-solve " JACOBI_VERSION "\n";
        return Solved;
    }
    ReadUserDecimalSeparator();
    if (AsksToGenerate(parser, generate)) return Generate(parser, generate);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Fail(Usage, WrongArguments);
    const std::string path = Bytes(files.front());
    try {
        return Solve(path == "-" ? ReadSystemFromInput() : ReadSystemFileOrPipe(path),
                     parser.isSet(full));
    } catch (const ESystemFile& error) {
        return Fail(error.what(), NoSystem);
    }
}
