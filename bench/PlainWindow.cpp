// The yardstick for the program's start-up: a plain Qt Widgets window of the same size and
// caption, with the same labels, fields, buttons and three tables at order 5, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>

namespace {

// Hands the widget back in its own type, not as a QWidget, so that a caller can go on to
// adjustSize() or setIcon(). The font height is in pixels, so the text keeps its size beside the
// fixed pixel geometry whatever the screen's DPI.
template <class TWidget>
TWidget* Placed(TWidget* widget, int left, int top, int width, int height, int fontHeight) {
    widget->setGeometry(left, top, width, height);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(fontHeight);
    widget->setFont(font);
    return widget;
}

QLabel* Label(QWidget* window, const char* text, int left, int top, int fontHeight) {
    // The zero width and height are only a start: adjustSize() then fits the label to its text. It
    // has to come after Placed, since the fit depends on the font set there.
    auto* label = Placed(new QLabel(QString::fromUtf8(text), window), left, top, 0, 0, fontHeight);
    label->adjustSize();
    return label;
}

// Six rows, one more than the order of 5; the table for A has six columns likewise. The window
// owns the table, so no pointer is kept.
void Table(QWidget* window, int left, int width, int cols) {
    Placed(new QTableWidget(6, cols, window), left, 96, width, 265, 16);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Declared after the application, so destroyed before it, as Qt needs of widgets; its
    // destructor deletes the children made with new below.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(202, 162, 830, 480);
    Label(&window, "Порядок матрицы=", 8, 8, 24);
    Label(&window, "Точность=", 544, 16, 24);
    Label(&window, "Введите коэффициенты матрицы А и правые части В", 32, 64, 21);
    Label(&window, "Решение", 664, 72, 19);
    Label(&window, "", 232, 392, 24);
    Placed(new QPushButton(QStringLiteral("Изменить"), &window), 312, 8, 193, 41, 24);
    Placed(new QPushButton(QStringLiteral("Решить систему"), &window), 16, 384, 201, 41, 24);
    auto* close = Placed(new QPushButton(QStringLiteral("&Close"), &window), 632, 384, 145, 41, 24);
    close->setIcon(close->style()->standardIcon(QStyle::SP_DialogCloseButton));
    Placed(new QLineEdit(&window), 232, 8, 65, 28, 16);
    Placed(new QLineEdit(&window), 672, 16, 129, 28, 16);
    Table(&window, 8, 401, 6);
    Table(&window, 432, 89, 1);
    Table(&window, 648, 121, 1);
    window.show();
    return application.exec();
}
