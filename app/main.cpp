#include <QApplication>

#include "Float80.hpp"
#include "Unit1.hpp"

int main(int argc, char* argv[]) {
    SetFpuEnvironment();
    QApplication application(argc, argv);
    const auto Form1 = CreateForm<TForm1>();
    Form1->Show();
    return application.exec();
}
