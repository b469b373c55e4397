// jacobi-solve FILE: solves a system file as the window's solve command would, bit for bit, and
// prints the solution; with --report, writes the window's report of it too. Qt Core for the
// arguments and the user's decimal separator read as the window reads it (locale/); the report
// is drawn without a display (cli/ReportCommand.hpp).
#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/GenerateCommand.hpp"
#include "cli/ReportCommand.hpp"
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
    "Использование: jacobi-solve [--full] [--report PDF] [--] ФАЙЛ\n"
    "Решает систему из файла (таблица с табуляциями, .tsv, или .csv) методом простой итерации.\n"
    "ФАЙЛ «-» — стандартный ввод; после «--» имя файла может начинаться с «-».\n"
    "  --full         каждое значение со всеми цифрами\n"
    "  --report PDF   ещё и отчёт о решении в файл PDF, как «Сохранить отчёт в PDF…» окна\n"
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

// The solution, or how the solve stopped short of it, as the window tells it; the status.
int Told(TSolveEnd end, const std::string& stopMessage, const TVector& X, int n, int K, bool full) {
    switch (end) {
        case TSolveEnd::Reached:
            break;
        case TSolveEnd::Cycle:
            return Fail(stopMessage, IterationsRepeat);
        case TSolveEnd::ArithmeticError:
            return Fail(stopMessage, ArithmeticError);
        case TSolveEnd::SweepLimit:
        case TSolveEnd::Cancelled:
            return Fail(stopMessage, PrecisionNotReached);
    }
    const char separator = DecimalSeparator();
    for (int i = 1; i <= n; ++i)
        std::cout << (full ? RealToShortestText(X[i], separator) : RealToFixedText(X[i], separator))
                  << '\n';
    std::cout << IterationCountText(K) << '\n';
    return Solved;
}

// Where the report goes, and the name of the system's file it gives.
struct TReportRequest {
    std::string Pdf;
    std::string SystemFile;
};

// The report is written wherever the window would offer one: of every solve that iterated. Its
// failure is told after the solve's own output.
int Solve(const TSystemTexts& texts, bool full, const std::optional<TReportRequest>& report) {
    const int n = texts.Order();
    TMatrix A{};
    TVector B{};
    TVector X{};
    long double Eps = 0;
    int K = 0;
    try {
        const TSystemCheck check = CheckAndConvert(TTextsReader(texts), n, A, B, Eps);
        if (check != TSystemCheck::Passed) return Fail(CheckMessage(check), StatusOf(check));
    } catch (const ConvertError& error) {
        return Fail(ErrorBoxText(error.Message()), NotANumber);
    } catch (const EMathError& error) {  // the column test's own overflow
        return Fail(ErrorBoxText(error.what()), ArithmeticError);
    }
    TConvergenceHistory history;
    const auto table = std::make_shared<TIterationTable>();
    TSolveEnd end = TSolveEnd::Reached;
    std::string stopMessage;
    try {
        if (report)
            SimpleIteration(A, B, n, Eps, X, K, {}, history, *table);
        else
            SimpleIteration(A, B, n, Eps, X, K);
    } catch (const EIterationStopped& stopped) {
        end = stopped.End();
        stopMessage = StopMessage(stopped);
    } catch (const EMathError& error) {
        end = TSolveEnd::ArithmeticError;
        stopMessage = ErrorBoxText(error.what());
    }
    std::optional<std::string> reportFailure;
    if (report) try {
            WriteSolveReport(report->Pdf, report->SystemFile, texts, A, B, Eps, history, table,
                             end);
        } catch (const std::exception& error) {
            reportFailure = error.what();
        }
    const int status = Told(end, stopMessage, X, n, K, full);
    return reportFailure ? Fail(*reportFailure, ReportNotWritten) : status;
}

// Qt's one other refusal: a value missing, or given to an option that takes none.
const char NoValues[] =
    "Параметры --generate, --variant и --report требуют значения, остальные значений не "
    "принимают.";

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
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("PDF"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({full, report, help, version});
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
    std::optional<TReportRequest> reportTo;
    if (parser.isSet(report)) {
        const QStringList pdfs = parser.values(report);
        if (pdfs.size() != 1 || pdfs.front().isEmpty()) return Fail(Usage, WrongArguments);
        reportTo = TReportRequest{Bytes(pdfs.front()), path == "-" ? std::string() : path};
    }
    try {
        return Solve(path == "-" ? ReadSystemFromInput() : ReadSystemFileOrPipe(path),
                     parser.isSet(full), reportTo);
    } catch (const ESystemFile& error) {
        return Fail(error.what(), NoSystem);
    }
}
