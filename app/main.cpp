#include <QApplication>

#include "Float80.hpp"
#include "Unit1.hpp"

int main(int argc, char* argv[]) {
    SetFpuEnvironment();
    QApplication application(argc, argv);
    // Lets the desktop tie the running window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.jacobi_solver.Jacobi"));
    const auto Form1 = CreateForm<TForm1>();
    Form1->Show();
    return application.exec();
}
