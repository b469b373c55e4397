// The window's work at the top of its range, offscreen with painting included: an order change
// 5 → 50 and back, and a 50 × 51 block pasted into A (the last column left out) and 50 × 1
// into B. Beside each paste, the same texts written cell by cell through the grid's own text
// operation, the cheapest road there is, for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <string>

#include "ui/Dialogs.hpp"
#include "ui/GridView.hpp"
#include "window/Unit1.hpp"

namespace {

// Layout and painting of the whole window, as the user waits for them.
void Settle(QWidget* window) {
    QApplication::processEvents();
    window->repaint();
}

QString Block(int rows, int cols) {
    QString text;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            text += QString::number(i == j ? 100 : -(i + j) % 7);
            text += j < cols ? QLatin1Char('\t') : QLatin1Char('\n');
        }
    }
    return text;
}

// A shown window at order 50; overwrite questions are answered Yes, messages noted nowhere.
struct TWindow {
    TWindow() {
        SetMessagePresenter([](const std::string&) {});
        SetQuestionPresenter([](const std::string&) { return true; });
        form.Handle()->show();
        form.FormCreate();
        SetOrder("50");
    }
    void SetOrder(const std::string& order) {
        form.Edit1.SetText(order);
        form.Button1Click();
        Settle(form.Handle());
    }
    void PasteAtFirstCell(TStringGrid& grid, int col, const QString& text) {
        auto* view = static_cast<GridView*>(grid.Handle());
        view->setCurrentIndex(view->model()->index(1, col));
        QApplication::clipboard()->setText(text);
        view->Paste();
        Settle(form.Handle());
    }
    TForm1 form;
};

void OrderChange5To50AndBack(benchmark::State& state) {
    TWindow window;
    window.SetOrder("5");
    for (auto _ : state) {
        window.SetOrder("50");
        window.SetOrder("5");
    }
}

void PasteIntoAAndB(benchmark::State& state) {
    TWindow window;
    const QString a = Block(50, 51);
    const QString b = Block(50, 1);
    for (auto _ : state) {
        window.PasteAtFirstCell(window.form.StringGrid1, 1, a);
        window.PasteAtFirstCell(window.form.StringGrid2, 0, b);
    }
}

void SetCellsOfAAndB(benchmark::State& state) {
    TWindow window;
    for (auto _ : state) {
        for (int i = 1; i <= 50; ++i) {
            for (int j = 1; j <= 50; ++j)
                window.form.StringGrid1.SetCells(j, i, std::to_string(i == j ? 100 : -(i + j) % 7));
            window.form.StringGrid2.SetCells(0, i, std::to_string(-(i + 1) % 7));
        }
        Settle(window.form.Handle());
    }
}

BENCHMARK(OrderChange5To50AndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoAAndB)->Unit(benchmark::kMillisecond);
BENCHMARK(SetCellsOfAAndB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
