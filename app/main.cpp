#include <QApplication>

#include "platform/Float80.hpp"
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
    return application.exec();
}
