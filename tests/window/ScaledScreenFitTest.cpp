// On a screen of few logical pixels (a small screen, or a large one at twice the scale) the
// window fits, every control whole and apart from the others.
#include <QApplication>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "tests/window/FieldTextWidth.hpp"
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
    // and field as large as its text asks, every field's text shown whole.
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
            if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
                EXPECT_GE(TextRoom(*field), TextWidth(*field))
                    << name << " \"" << field->text().toStdString() << "\"";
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

namespace {

// The convergence window on the same screen, over the window at its default size and maximised,
// after a short solve and a long system's.
class ConvergenceWindowFit : public ScaledScreenFit,
                             public testing::WithParamInterface<std::tuple<bool, int>> {
  protected:
    // The system as large as asked: dominant rows of small integers, B a multiple of (1, 2, …),
    // so that a solve ends in a few sweeps with every figure shown.
    void SolveSystemOfOrder(int n, long long bStep = 100) const {
        UseOrder(n);
        Rows a(std::size_t(n), std::vector<std::string>(std::size_t(n), ""));
        std::vector<std::string> b;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                a[std::size_t(i)][std::size_t(j)] =
                    std::to_string(i == j ? 10 * n : (i * 7 + j * 3) % 9 - 4);
            b.push_back(std::to_string(bStep * (i + 1)));
        }
        EnterSystem(a, b);
        form->Edit2.SetFocus();
        QTest::keyClicks(form->Edit2.Handle(), "0,001");
        Solve();
    }

    // The axis titles whole, and every figure in view, whole, once Tab has reached it.
    static void ExpectTitlesWholeAndFiguresInReach(QWidget& plot) {
        const auto* view = plot.findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        QStringList titles;
        for (const QGraphicsItem* item : view->scene()->items())
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible())
                titles << text->toPlainText().simplified();
        EXPECT_TRUE(titles.contains("lg наибольшего изменения"))
            << titles.join(" | ").toStdString();
        EXPECT_TRUE(titles.contains("Итерация")) << titles.join(" | ").toStdString();

        const QList<QLabel*> figures = view->parentWidget()->findChildren<QLabel*>();
        ASSERT_FALSE(figures.isEmpty());
        const_cast<QGraphicsView*>(view)->setFocus();
        for (const QLabel* figure : figures) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), figure);
            QApplication::processEvents();
            const QRect shown(figure->mapTo(&plot, QPoint()), figure->size());
            EXPECT_TRUE(plot.rect().contains(shown)) << figure->text().toStdString();
            EXPECT_GE(figure->height(), figure->heightForWidth(figure->width()));
            // In view in the figures' scroll area too, not only inside the window.
            const QWidget* port = figure->parentWidget()->parentWidget();
            ASSERT_NE(port, nullptr);
            ASSERT_EQ(port->objectName(), "qt_scrollarea_viewport");
            EXPECT_TRUE(QRect(QPoint(), port->size())
                            .contains(QRect(figure->mapTo(port, QPoint()), figure->size())))
                << figure->text().toStdString();
        }
    }
};

// Never larger than the screen's room, its axis titles whole, and every figure brought into view
// when Tab reaches it.
TEST_P(ConvergenceWindowFit, FitsTheScreenWithItsTitlesWholeAndEveryFigureInReach) {
    const auto [maximised, order] = GetParam();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (maximised) {
        form->Handle()->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->height() > 480; }));
    }
    SolveSystemOfOrder(order);
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    QWidget* plot = ShowPlot();
    ASSERT_NE(plot, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(plot->frameGeometry()))
        << plot->frameGeometry().width() << "x" << plot->frameGeometry().height();

    // As shown, and as low as a desktop's panel and a window's frame leave it on this screen.
    for (const int height : {plot->height(), available.height() - 40}) {
        SCOPED_TRACE(height);
        plot->resize(plot->width(), height);
        QApplication::processEvents();
        EXPECT_EQ(plot->height(), height);
        ExpectTitlesWholeAndFiguresInReach(*plot);
    }
}

// Long values in B (up to eight digits) and x: while the window has room, each shows whole,
// measured by its text's width against the part of its cell in view, which the style's margins
// leave for the text; the convergence window then still fits the screen, its titles whole and
// every figure in reach.
TEST_P(ConvergenceWindowFit, EveryValueOfBAndXShowsWholeWhileTheWindowHasRoom) {
    const auto [maximised, order] = GetParam();
    if (maximised) {
        form->Handle()->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->height() > 480; }));
    }
    SolveSystemOfOrder(order, 1234567);
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    ASSERT_FALSE(form->StringGrid3.Cells(0, order).empty());
    for (const TStringGrid* grid : {&form->StringGrid2, &form->StringGrid3}) {
        const auto* view = static_cast<const QTableView*>(grid->Handle());
        const int margin =
            view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int cell = std::min(view->columnWidth(0) - 1,
                                  view->viewport()->width() - view->columnViewportPosition(0));
        for (int row = 1; row <= order; ++row) {
            const QString text = QString::fromStdString(grid->Cells(0, row));
            EXPECT_LE(view->fontMetrics().horizontalAdvance(text), cell - 2 * margin)
                << grid->Handle()->accessibleName().toStdString() << " " << row << ": "
                << text.toStdString();
        }
    }
    ExpectEveryControlReachable();

    QWidget* plot = ShowPlot();
    ASSERT_NE(plot, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(plot->frameGeometry()));
    ExpectTitlesWholeAndFiguresInReach(*plot);
}

INSTANTIATE_TEST_SUITE_P(Orders, ConvergenceWindowFit,
                         testing::Combine(testing::Bool(), testing::Values(5, 50)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Maximised" : "Default") +
                                    "Order" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
