// Loads the convergence window's module from the folder given and shows the window, as the
// program does when its chart is first asked for. Exit status 0 once the window shows; 1 with
// the reason on standard error otherwise.
#include <QApplication>
#include <exception>
#include <iostream>

#include "ui/ConvergenceWindow.hpp"
#include "ui/TForm.hpp"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: module_check MODULE_FOLDER\n";
        return 2;
    }
    TConvergenceWindow::SetModuleFolder(argv[1]);
    TForm form;
    form.Show();
    TConvergenceWindow window(form);
    try {
        window.Show(TConvergenceReport{{{{1, -1.0}}, 1, -2.0}, {}, "", {}});
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return window.Visible() ? 0 : 1;
}
