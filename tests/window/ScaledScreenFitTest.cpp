// On a screen of few logical pixels (a small screen, or a large one at twice the scale) the
// window fits, every control whole and apart from the others.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "tests/window/WindowFixture.hpp"

namespace {

class ScaledScreenFit : public Window {
  protected:
    std::vector<const TControl*> Controls() const {
        return {&form->Label1,      &form->Edit1,       &form->Button1, &form->Label2,
                &form->Edit2,       &form->Label3,      &form->Label4,  &form->StringGrid1,
                &form->StringGrid2, &form->StringGrid3, &form->Button2, &form->Label5,
                &form->BitBtn1};
    }

    // Inside the screen's room and the window, no two controls over each other, every caption
    // and field as large as its text asks.
    void ExpectEveryControlReachable() const {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const auto controls = Controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QWidget& widget = *controls[i]->Handle();
            const std::string name =
                widget.accessibleName().toStdString() + " " + widget.metaObject()->className();
            const QRect bounds = widget.geometry();
            EXPECT_TRUE(form->Handle()->rect().contains(bounds)) << name;
            EXPECT_TRUE(available.contains(QRect(widget.mapToGlobal(QPoint()), widget.size())))
                << name;
            if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
                const int asked = label->wordWrap() ? label->heightForWidth(bounds.width())
                                                    : label->sizeHint().height();
                EXPECT_GE(bounds.height() + 1, asked) << name;
                if (!label->wordWrap()) {
                    EXPECT_GE(bounds.width(), label->sizeHint().width()) << name;
                }
            } else if (!widget.inherits("QAbstractScrollArea")) {
                EXPECT_GE(bounds.width(), widget.minimumSizeHint().width()) << name;
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(bounds.intersects(controls[j]->Handle()->geometry()))
                    << name << " / " << controls[j]->Handle()->metaObject()->className() << " "
                    << controls[j]->Handle()->accessibleName().toStdString();
        }
    }
};

TEST_F(ScaledScreenFit, MaximisedAndAtTheSmallestEveryControlIsReachable) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    UseOrder(3);
    EnterSystem({{"4", "1", "1"}, {"1", "4", "1"}, {"1", "1", "4"}}, {"6", "6", "6"});
    form->Edit2.SetFocus();
    QTest::keyClicks(form->Edit2.Handle(), "0,001");
    Solve();
    ASSERT_FALSE(form->Label5.Caption().empty());

    form->Handle()->showMaximized();
    // The offscreen screen keeps a pixel of frame on each side of a maximised window.
    const QSize maximised = available.size() - QSize(2, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->size() == maximised; }))
        << form->Handle()->width() << "x" << form->Handle()->height();
    {
        SCOPED_TRACE("maximised");
        ExpectEveryControlReachable();
    }
    form->Handle()->showNormal();
    form->Handle()->resize(1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->width() < 830; }));
    EXPECT_LE(form->Handle()->width(), 600 + 20);
    EXPECT_EQ(form->Handle()->height(), 400);
    {
        SCOPED_TRACE("smallest");
        ExpectEveryControlReachable();
    }
}

}  // namespace
