// A string grid in a shown window, driven with typed keys and mouse clicks.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/MenuWatcher.hpp"
#include "tests/support/UserInput.hpp"
#include "ui/TStringGrid.hpp"
#include "ui/grid/GridView.hpp"

using Cell = std::pair<int, int>;  // column, row

class GridTest : public testing::Test {
  protected:
    void SetUp() override {
        window_.setGeometry(100, 100, 600, 400);
        grid_.SetBounds(8, 8, 401, 265);
        next_->setGeometry(450, 8, 100, 28);
        grid_.OnKeyPress = [this](char32_t& key) { seen_.push_back(key); };
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        grid_.SetFocus();
        ASSERT_TRUE(grid_.Focused());
    }

    GridView* View() { return static_cast<GridView*>(grid_.Handle()); }
    // Where the cell is drawn in the grid, fixed cells included.
    QRect CellRect(int col, int row) { return View()->ShownRect(col, row); }
    QPoint InViewport(int col, int row) {
        return View()->viewport()->mapFrom(View(), CellRect(col, row).center());
    }
    QColor ColourAt(int col, int row) {
        const QImage image = View()->grab().toImage();
        return image.pixelColor(CellRect(col, row).center() * image.devicePixelRatio());
    }
    QLineEdit* Editor() {
        for (auto* editor : View()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) return editor;
        }
        return nullptr;
    }
    Cell Current() { return {grid_.Col(), grid_.Row()}; }

    SeenMenu WatchMenu(const std::function<void()>& open, const QString& choice = {}) {
        return ::WatchMenu(window_, open, choice);
    }

    // A right click on the cell; returns the menu's captions and chooses `choice` when given.
    QStringList RightClick(int col, int row, const QString& choice = {}) {
        return WatchMenu([&] { RightClickAt(View(), CellRect(col, row).center()); }, choice)
            .captions;
    }

    // On whatever is drawn there: the cells, an editor, a header.
    void Click(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = CellRect(col, row).center();
        QWidget* target = View()->childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, button, mods, target->mapFrom(View(), at));
    }

    QWidget window_;
    TStringGrid grid_{&window_};
    QLineEdit* next_ = new QLineEdit(&window_);  // the next control in the tab order
    std::vector<char32_t> seen_;
};
