#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Float80.hpp"
#include "ui/Application.hpp"
#include "ui/ProgramEndings.hpp"
#include "ui/ProgramIcon.hpp"
#include "ui/QtTranslations.hpp"
#include "window/Unit1.hpp"

namespace {

// The file named on the command line, as the bytes it was given in: a file name need not be
// UTF-8, and Qt's text of it may not lead back to the file. No option takes a value, so the
// first argument that is no option (or any after "--") is the file.
std::string FileArgument(int argc, char* argv[]) {
    bool options = true;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (options && argument == "--") {
            options = false;
        } else if (!options || argument.size() < 2 || argument[0] != '-') {
            return std::string(argument);
        }
    }
    return {};
}

// Only --help and --version: what they print needs no window system, and over ssh or on a
// console there may be none to reach.
bool AsksOnlyToPrint(int argc, char* argv[]) {
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--") return false;
        if (argument == "-h" || argument == "--help" || argument == "-?" ||
            argument == "--help-all" || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
    if (AsksOnlyToPrint(argc, argv)) return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

// --help and --version print and end the program; an unknown option is refused by the parser,
// a second file here: false, with a message on the standard error.
bool ReadCommandLine(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Решение системы линейных уравнений A·x = B методом простой итерации."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Файл системы, открываемый при запуске."),
                                 QStringLiteral("[FILE]"));
    parser.process(application);
    if (parser.positionalArguments().size() <= 1) return true;
    std::fputs("Jacobi: можно открыть только один файл.\n", stderr);
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    SetFpuEnvironment();
    const auto application = MakeApplication(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(JACOBI_VERSION));
    const TQtTranslations translations;
    // Past this, the application has a window system: --help and --version have ended the program.
    if (!ReadCommandLine(*application)) return 1;
    // A logout, a shutdown or a lost display keeps the system as a close does.
    WatchProgramEndings();
    const QString appId = QStringLiteral(JACOBI_APP_ID);
    // Lets the desktop tie the running window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(appId);
    const auto Form1 = CreateForm<TForm1>();
    SetProgramIconAfterFirstPaint(*Form1->Handle(), appId);
    Form1->Show();
    // Jacobi FILE, as a file manager starts it: the system opens once the window is up, so that a
    // refusal stands over it.
    const std::string path = FileArgument(argc, argv);
    if (!path.empty()) {
        QTimer::singleShot(0, Form1->Handle(), [&Form1, path] {
            RunCommand([&Form1, &path] { Form1->FileCommands.OpenSystem(path); });
        });
    }
    return ProgramStatus(QApplication::exec());
}
