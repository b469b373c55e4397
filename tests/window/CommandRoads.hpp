// What the tests of one command at a time and of closing share: the roads by which a button is
// pressed, the window's two commands, a long solve to act under, and the modal moments of a paste.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/MenuWatcher.hpp"
#include "tests/window/LongSolve.hpp"
#include "ui/grid/GridView.hpp"

// What a screen reader's "Press" does; Qt's modality has never stood in its way.
inline void PressForScreenReader(QWidget* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

struct Road {
    const char* name;
    std::function<void(TButton& button)> take;
    // A screen reader's Press clicks a tenth of a second after it; the other roads have clicked,
    // or been refused, by the time take returns.
    bool clicksLater = false;
};

// Handles the events pending, and waits as well for a click that comes later to land.
inline void LetItsClickLand(const Road& road) {
    QTest::qWait(road.clicksLater ? 250 : 0);
}

const Road roads[] = {
    {"AssistivePress", [](TButton& b) { PressForScreenReader(b.Handle()); }, true},
    {"Click", [](TButton& b) { ClickAsTheUser(b.Handle()); }},
    {"Space", [](TButton& b) { QTest::keyClick(b.Handle(), Qt::Key_Space); }},
    {"Enter", [](TButton& b) { QTest::keyClick(b.Handle(), Qt::Key_Return); }},
    // A click on its way before the solve began, such as a press's delayed click.
    {"ClickAlreadyOnItsWay", [](TButton& b) { b.Click(); }},
};

struct Command {
    const char* name;
    TButton TForm1::*button;
};

const Command commands[] = {{"Solve", &TForm1::Button2}, {"OrderChange", &TForm1::Button1}};

class OneCommandAtATime : public LongSolve {
  public:
    // Counts how deep the window's two commands nest.
    void WatchCommands() {
        for (TButton* button : {&form->Button1, &form->Button2}) {
            button->OnClick = [this, command = button->OnClick] {
                maxDepth = std::max(maxDepth, ++depth);
                command();
                --depth;
            };
        }
    }

    // A first solution on display, then a system that never settles at order 50, the order
    // field asking for order 2.
    void PrepareLongSolve() {
        UseOrder(MaxOrder);
        EnterDriftingBlocks("1");
        SolveWith("1,5");  // above the first change of 1: one sweep gives x = 2
        ASSERT_EQ(Column(MaxOrder), twos);
        form->Edit1.SetText("2");
        WatchCommands();
    }

    void ExpectTheWindowAsBefore() const {
        EXPECT_EQ(maxDepth, 1);
        EXPECT_EQ(Order, MaxOrder);
        EXPECT_EQ(form->StringGrid1.RowCount(), MaxOrder + 1);
        EXPECT_EQ(Column(MaxOrder), twos);
        EXPECT_EQ(form->Label5.Caption(), Count(1));
    }

    int depth = 0;
    int maxDepth = 0;
    const std::vector<std::string> twos = std::vector<std::string>(MaxOrder, "2,00000");
};

// The overwrite question and the grid's menu are modal moments: a command pressed under them
// by any road does nothing, and the answer applies to the grid it was asked about. An order
// change under the question used to paste 49 or 4 values of a 7 × 7 block and count 24 left
// out either way; a solve showed its message over the question.
enum class Moment { Question, Menu };

inline const std::string Overwrite =
    std::string("Вставляемые значения заменят текст в заполненных ячейках.") + '\r' + "Продолжить?";
inline const std::string LeftOut =
    std::string("Не все значения поместились в таблицу.") + '\r' + "Не вставлено значений: ";

class UnderAModalMoment : public OneCommandAtATime {
  public:
    // Order 5 with every coefficient 1, the order field asking for 7, a 7 × 7 block of 2 on
    // the clipboard, A(1, 1) current.
    void PrepareOverwritingPaste() {
        UseOrder(5);
        EnterSystem(Rows(5, std::vector<std::string>(5, "1")), std::vector<std::string>(5, "1"));
        form->Edit1.SetText("7");
        QApplication::clipboard()->setText(QString("2\t2\t2\t2\t2\t2\t2\n").repeated(7));
        form->StringGrid1.SetFocus();
        View()->setCurrentIndex(View()->model()->index(1, 1));
        WatchCommands();
    }

    GridView* View() const { return static_cast<GridView*>(form->StringGrid1.Handle()); }

    // Pastes at A(1, 1) through `moment`, taking `road` to `button` under it; the question is
    // answered Yes. From the menu the paste is chosen by its Press, if the menu is still up.
    void PasteTakingMeanwhile(Moment moment, const Road& road, TButton& button) {
        const TQuestionPresenter recorder = SetQuestionPresenter([&](const std::string& text) {
            questions.push_back(text);
            if (moment == Moment::Question) WhileUp(road, button);
            return true;
        });
        if (moment == Moment::Question) {
            Press(Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTimer::singleShot(0, [&] {
                ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                WhileUp(road, button);
                if (QApplication::activePopupWidget() != nullptr)
                    PressMenuItemForScreenReader(QStringLiteral("Вставить"));
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    ADD_FAILURE() << "the menu stayed after its item was pressed";
                    menu->close();
                }
            });
            RightClickAt(View(), View()->ShownRect(1, 1).center());
        }
        SetQuestionPresenter(recorder);
    }

    // Takes the road, then stays up until its click has landed, as the user reads.
    static void WhileUp(const Road& road, TButton& button) {
        road.take(button);
        LetItsClickLand(road);
    }

    // Every data cell of A holds `text`.
    bool AHolds(const std::string& text) const {
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j)
                if (form->StringGrid1.Cells(j, i) != text) return false;
        return true;
    }

    std::vector<std::string> questions;
};
