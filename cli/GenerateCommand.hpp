// jacobi-solve --generate N --variant V [--shuffle]: an exercise written to standard output as a
// system file, the same system "Случайная система…" puts in the window.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

struct TGenerateOptions {
    QCommandLineOption Generate{QStringLiteral("generate"), QString(), QStringLiteral("N")};
    QCommandLineOption Variant{QStringLiteral("variant"), QString(), QStringLiteral("V")};
    QCommandLineOption Shuffle{QStringLiteral("shuffle")};
};

// Whether the command line asks for an exercise (--generate, --variant or --shuffle).
bool AsksToGenerate(const QCommandLineParser& parser, const TGenerateOptions& options);

// Writes the exercise under the decimal separator in force, or says on standard error what is
// wrong with the arguments; the exit status.
int Generate(const QCommandLineParser& parser, const TGenerateOptions& options);
