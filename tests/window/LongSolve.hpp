// What tests of long solves share: a system that never settles and the progress window as the
// user meets it, though at once rather than after the program's half second, which
// tests/ui/ProgressWatchTest.cpp proves on its own.
#pragma once

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/window/WindowFixture.hpp"
#include "ui/ProgressWatch.hpp"

class LongSolve : public Window {
  public:
    LongSolve() { TProgressWatch::SetDefaultShowDelay(std::chrono::milliseconds(0)); }
    ~LongSolve() override { TProgressWatch::SetDefaultShowDelay(programsShowDelay_); }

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

    // Runs act once per tick of a timer while the progress window is up, until act says done.
    void SolveActingMeanwhile(const std::function<bool(QWidget* progress)>& act) const {
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* progress = ActiveProgressWindow();
            if (progress != nullptr && act(progress)) user.stop();
        });
        user.start(10);
        SolveWith("1");
        user.stop();
    }

  private:
    const std::chrono::milliseconds programsShowDelay_ = TProgressWatch::DefaultShowDelay();
};
