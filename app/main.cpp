#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/Float80.hpp"
#include "ui/Application.hpp"
#include "ui/ProgramIcon.hpp"
#include "window/Unit1.hpp"

int main(int argc, char* argv[]) {
    SetFpuEnvironment();
    QApplication application(argc, argv);
    const QString appId = QStringLiteral(JACOBI_APP_ID);
    // Lets the desktop tie the running window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(appId);
    const auto Form1 = CreateForm<TForm1>();
    SetProgramIconAfterFirstPaint(*Form1->Handle(), appId);
    Form1->Show();
    // Jacobi FILE, as a file manager starts it: the system opens once the window is up, so that a
    // refusal stands over it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string path = arguments.at(1).toStdString();
        QTimer::singleShot(0, Form1->Handle(), [&Form1, path] {
            RunCommand([&Form1, &path] { Form1->OpenSystem(path); });
        });
    }
    return application.exec();
}
