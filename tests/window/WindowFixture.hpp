// The real window, created and shown as the program does, with its dialogs recorded. The
// tests run in the Russian locale, whose decimal separator is the comma.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DialogRecorder.hpp"
#include "tests/support/ExpectedTexts.hpp"
#include "tests/support/UserInput.hpp"
#include "window/Unit1.hpp"

using Rows = std::vector<std::vector<std::string>>;

class Window : public testing::Test {
  public:
    void SetUp() override {
        Order = 0;
        MatrixA = {};
        VectorB = {};
        VectorX = {};
        Eps = 0;
        IterCount = 0;
        form = CreateForm<TForm1>();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    // As the user changes the order: the order field retyped, then the order command, which
    // leaves the keyboard on the coefficients.
    void ChangeOrder(const std::string& typed) const {
        form->Edit1.SetFocus();
        Press(Qt::Key_Backspace);  // the whole text is selected on the focus
        Type(typed);
        QTest::mouseClick(form->Button1.Handle(), Qt::LeftButton);
    }

    void UseOrder(int n) const { ChangeOrder(std::to_string(n)); }

    // A row by row; B top down. Grid row i, column j holds A[i, j].
    void EnterSystem(const Rows& a, const std::vector<std::string>& b) const {
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = 0; j < a[i].size(); ++j)
                form->StringGrid1.SetCells(int(j) + 1, int(i) + 1, a[i][j]);
            form->StringGrid2.SetCells(0, int(i) + 1, b[i]);
        }
    }

    void TypePrecision(const char* text) const {
        form->Edit2.SetFocus();
        QTest::keyClicks(form->Edit2.Handle(), text);
    }

    void Solve() const { QTest::mouseClick(form->Button2.Handle(), Qt::LeftButton); }

    std::vector<std::string> Solution() const {
        return {form->StringGrid3.Cells(0, 1), form->StringGrid3.Cells(0, 2)};
    }

    // The convergence window, shown from the solution grid's menu.
    QWidget* ShowPlot() const {
        form->ConvergenceItemClick();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form->Handle() && window->isVisible() && !window->windowTitle().isEmpty())
                return QTest::qWaitForWindowExposed(window) ? window : nullptr;
        return nullptr;
    }

    DialogRecorder dialogs;
    std::unique_ptr<TForm1> form;
};
