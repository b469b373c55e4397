// Every text of the program a screen reader reads by pieces answers each request at once: a
// character, word, sentence, line, paragraph or the whole, before, at or after every offset
// from the start to the end, with the text as one run of attributes. A field is named and holds
// its whole value.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/AccessibleEvents.hpp"
#include "tests/window/WindowFixture.hpp"
#include "ui/FileDialogs.hpp"
#include "ui/InputDialog.hpp"

namespace {

using namespace std::chrono_literals;

// A request that never returns would hang the suite for good rather than fail it: the watch
// ends the process with what was asked when a call takes longer than its limit.
class HangWatch {
  public:
    HangWatch() : thread_([this] { Watch(); }) {}
    ~HangWatch() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    template <class TCall>
    auto operator()(const std::string& what, TCall call) {
        Arm(what);
        auto result = call();
        Arm({});
        return result;
    }

  private:
    static constexpr auto Limit = 5s;

    void Arm(const std::string& what) {
        {
            const std::lock_guard lock(mutex_);
            what_ = what;
            deadline_ = std::chrono::steady_clock::now() + Limit;
            ++calls_;
        }
        changed_.notify_all();
    }

    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (what_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const long call = calls_;
            if (changed_.wait_until(lock, deadline_, [&] { return stop_ || calls_ != call; }))
                continue;
            std::fprintf(stderr, "\nNo answer within %lld s to %s\n",
                         static_cast<long long>(Limit.count()), what_.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    long calls_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

const std::pair<QAccessible::TextBoundaryType, const char*> Kinds[] = {
    {QAccessible::CharBoundary, "character"},    {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "whole"},
};

enum class Side { Before, At, After };

// A field's own text is one run of attributes, and a piece before or after an offset stands
// there; a rich text's runs follow its formats, and Qt's own answers for it are only checked to
// come, and to be pieces of the text.
enum class Text { Field, Rich };

// Asks every piece of the text at every offset (of a long text, every offset of its first and
// last `ends` characters) and checks each answer is a piece of the text, and the attribute run
// there.
void AskEveryPiece(QAccessibleInterface& object, const std::string& name,
                   Text textKind = Text::Field, int ends = 1 << 30) {
    SCOPED_TRACE(name);
    HangWatch watch;
    QAccessibleTextInterface* text = object.textInterface();
    ASSERT_NE(text, nullptr);
    const int length = text->characterCount();
    const QString whole = text->text(0, length);
    ASSERT_EQ(whole.size(), length);
    for (int offset = 0; offset <= length; ++offset) {
        if (offset >= ends && offset <= length - ends) continue;
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        if (textKind == Text::Field) {
            EXPECT_EQ(start, 0) << "the attribute run at " << offset;
            EXPECT_EQ(end, length) << "the attribute run at " << offset;
        } else {
            // A run of characters, never an empty one, from which a screen reader reads on.
            EXPECT_TRUE(start <= offset && (offset < end || end == length))
                << "the attribute run at " << offset << ": " << start << "…" << end;
            EXPECT_LT(start, end) << "the attribute run at " << offset;
        }
        for (const auto& [kind, kindName] : Kinds) {
            for (const Side side : {Side::Before, Side::At, Side::After}) {
                const char* sideName = side == Side::Before ? "before"
                                       : side == Side::At   ? "at"
                                                            : "after";
                const std::string what = name + ": the " + kindName + " " + sideName + " offset " +
                                         std::to_string(offset) + " of " + std::to_string(length);
                start = end = -7;
                const QString piece = watch(what, [&] {
                    switch (side) {
                        case Side::Before:
                            return text->textBeforeOffset(offset, kind, &start, &end);
                        case Side::At:
                            return text->textAtOffset(offset, kind, &start, &end);
                        case Side::After:
                            break;
                    }
                    return text->textAfterOffset(offset, kind, &start, &end);
                });
                ASSERT_TRUE(0 <= start && start <= end && end <= length)
                    << what << ": " << start << "…" << end;
                EXPECT_EQ(piece, whole.mid(start, end - start)) << what;
                if (textKind == Text::Rich) continue;
                if (side == Side::Before) {
                    EXPECT_LE(end, offset) << what;
                }
                if (side == Side::After) {
                    EXPECT_GE(start, offset) << what;
                }
                if (side == Side::At && kind != QAccessible::CharBoundary && length > 0) {
                    // At the end of the text a word is the last one, as Orca asks on Ctrl+Left.
                    EXPECT_LT(start, end) << what;
                    EXPECT_TRUE(start <= offset && offset <= end) << what;
                }
            }
        }
    }
}

// A field is read by its name, then its whole value.
void ExpectReadWhole(QLineEdit& field, const QString& name) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text(QAccessible::Name), name);
    EXPECT_EQ(object->text(QAccessible::Value), field.text());
    AskEveryPiece(*object, name.toStdString());
}

QTextBrowser* ShownHelp() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->windowTitle().startsWith(QStringLiteral("Справка")))
            continue;
        if (auto* text = qobject_cast<QTextBrowser*>(window)) return text;
        return window->findChild<QTextBrowser*>();
    }
    return nullptr;
}

class ScreenReaderText : public Window {
  protected:
    AccessibleEvents listening;  // as when a screen reader is up
};

TEST_F(ScreenReaderText, TheFormsFieldsAndTheCellEditor) {
    form->Edit1.SetText("20");
    form->Edit2.SetText("0,001");
    ExpectReadWhole(*static_cast<QLineEdit*>(form->Edit1.Handle()), "Порядок матрицы");
    ExpectReadWhole(*static_cast<QLineEdit*>(form->Edit2.Handle()), "Точность");
    form->Edit2.SetText("1E-5, а лучше 0,0001. Или меньше");
    ExpectReadWhole(*static_cast<QLineEdit*>(form->Edit2.Handle()), "Точность");
    form->Edit2.SetText("");
    ExpectReadWhole(*static_cast<QLineEdit*>(form->Edit2.Handle()), "Точность");

    UseOrder(3);
    form->StringGrid1.SetFocus();
    Type("-125");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ExpectReadWhole(*editor, "j=1, i=1");
}

TEST_F(ScreenReaderText, TheInputDialogsField) {
    bool asked = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || asked) return;
        asked = true;
        auto* field = dialog->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        ExpectReadWhole(*field, "Вариант:");
        field->setText("");
        ExpectReadWhole(*field, "Вариант:");
        dialog->close();
    });
    user.start(10);
    RunInputDialog("Вариант:", "Переставить уравнения", {"123456789", false}, 9);
    EXPECT_TRUE(asked);
}

TEST_F(ScreenReaderText, TheFileDialogsFields) {
    const TFilePresenter recorder = SetFilePresenter({});
    bool asked = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || asked) return;
        asked = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("система 1, черновик.jacobi.tsv"));
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->text(QAccessible::Value), field->displayText());
            AskEveryPiece(*object, "the file dialog's " + field->objectName().toStdString());
        }
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(name)->text(QAccessible::Name).isEmpty());
        dialog->reject();
    });
    user.start(10);
    AskSaveFileName("");
    SetFilePresenter(recorder);
    EXPECT_TRUE(asked);
}

// The read-only texts with a caret: the help and the worked sweep.
TEST_F(ScreenReaderText, TheHelpAndTheWorkedSweep) {
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    TypePrecision("0,001");
    Solve();
    QWidget* plot = ShowPlot();
    ASSERT_NE(plot, nullptr);
    QTextBrowser* worked = nullptr;
    for (QTextBrowser* text : plot->findChildren<QTextBrowser*>())
        if (text->accessibleName() == QStringLiteral("Вычисления")) worked = text;
    ASSERT_NE(worked, nullptr);
    AskEveryPiece(*QAccessible::queryAccessibleInterface(worked), "the worked sweep", Text::Rich,
                  200);
    plot->close();

    form->HelpItemClick();
    QTextBrowser* help = ShownHelp();
    ASSERT_NE(help, nullptr);
    AskEveryPiece(*QAccessible::queryAccessibleInterface(help), "the help", Text::Rich, 200);
    help->window()->close();
}

}  // namespace
