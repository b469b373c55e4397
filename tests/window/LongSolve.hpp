// What tests of long solves share: a system that never settles, the stop message, and the
// progress window as the user meets it. These tests run in a Russian locale (decimal comma).
#pragma once

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "tests/window/WindowFixture.hpp"

inline std::string NotReached(int sweeps) {
    return "Заданная точность не достигнута!\rКоличество выполненных итераций=" +
           std::to_string(sweeps);
}

inline std::string Count(int sweeps) {
    return "Количество итераций=" + std::to_string(sweeps);
}

// As the window system delivers a click, to the top-level window, where modality applies.
inline void ClickAsTheUser(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(top, widget->rect().center()));
}

class LongSolve : public Window {
  public:
    // What the order change command will do for order n.
    void UseOrder(int n) const {
        Order = n;
        form->StringGrid1.SetRowCount(n + 1);
        form->StringGrid1.SetColCount(n + 1);
        form->StringGrid2.SetRowCount(n + 1);
        form->StringGrid3.SetRowCount(n + 1);
    }

    void SolveWith(const char* precision) const {
        form->Edit2.SetText(precision);
        Solve();
    }

    std::vector<std::string> Column(int n) const {
        std::vector<std::string> cells;
        for (int i = 1; i <= n; ++i) cells.push_back(form->StringGrid3.Cells(0, i));
        return cells;
    }

    // Order 50 made of 25 blocks [[1, −1], [−1, 1]] with right-hand sides b: it passes the column
    // test with equality and, from x = 1, each sweep adds b to every x, so it never repeats.
    void EnterDriftingBlocks(const std::string& b) const {
        Rows a(MaxOrder, std::vector<std::string>(MaxOrder, "0"));
        for (int i = 0; i < MaxOrder; ++i) {
            a[i][i] = "1";
            a[i][i ^ 1] = "-1";
        }
        EnterSystem(a, std::vector<std::string>(MaxOrder, b));
    }

    // The progress window, once it has come up and taken the focus from the form.
    QWidget* ActiveProgressWindow() const {
        QWidget* active = QApplication::activeWindow();
        return active != nullptr && active != form->Handle() && active->isVisible() ? active
                                                                                    : nullptr;
    }
};
