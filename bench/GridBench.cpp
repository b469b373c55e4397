// The window's work at the top of its range, offscreen with painting included: an order change
// 5 → 50 and back, and a 50 × 51 block pasted into A (the last column left out) and 50 × 1
// into B. Beside each paste, the same texts written cell by cell through the grid's own text
// operation, the cheapest road there is, for comparison. Then clipboards far larger than the
// grid: a million lines, 100 MB of lines and a 100 MB single row, pasted into A, whose cost
// should follow what fits, not what was copied; the peak memory of the process comes with them.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QApplication>
#include <QClipboard>

#include <string>

#include "ui/Dialogs.hpp"
#include "ui/grid/GridView.hpp"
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
        view->Clipboard().Paste();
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

// Lines of `line` until the text holds at least `chars` characters.
QString Repeated(const QString& line, qsizetype chars) {
    QString text;
    text.reserve(chars + line.size());
    while (text.size() < chars) text += line;
    return text;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void PasteHuge(benchmark::State& state, const QString& text) {
    TWindow window;
    auto* view = static_cast<GridView*>(window.form.StringGrid1.Handle());
    QApplication::clipboard()->setText(text);
    for (auto _ : state) {
        view->setCurrentIndex(view->model()->index(1, 1));
        view->Clipboard().Paste();
        Settle(window.form.Handle());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void PasteMillionLines(benchmark::State& state) {
    PasteHuge(state, Repeated(QStringLiteral("12\t-3\t4\n"), 8'000'000));
}

void PasteHundredMegabytesOfLines(benchmark::State& state) {
    PasteHuge(state, Repeated(QStringLiteral("12\t-3\t4\t5\t-6\t7\t8\t9\n"), 100'000'000));
}

void PasteHundredMegabyteRow(benchmark::State& state) {
    PasteHuge(state, Repeated(QStringLiteral("12\t-3\t"), 100'000'000));
}

BENCHMARK(OrderChange5To50AndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoAAndB)->Unit(benchmark::kMillisecond);
BENCHMARK(SetCellsOfAAndB)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteMillionLines)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteHundredMegabytesOfLines)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteHundredMegabyteRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
