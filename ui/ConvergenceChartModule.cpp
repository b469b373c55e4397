#include "ui/ConvergenceWindow.hpp"

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/AccessibleRole.hpp"
#include "ui/ConvergenceView.hpp"
#include "ui/IterationSheetView.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/ReportPreview.hpp"
#include "ui/WindowPlacement.hpp"
#include "ui/WorkedSweepView.hpp"

namespace {

const QString PlotName = QStringLiteral("График сходимости");
const QString SweepAxisTitle = QStringLiteral("Итерация");
const QString ChangeAxisTitle = QStringLiteral("lg наибольшего изменения");
// The same on two lines, for a plot too low for it on one.
const QString ChangeAxisTitleBroken = QStringLiteral("lg наибольшего<br>изменения");
const QString ChangeName = QStringLiteral("Наибольшее изменение");
const QString PrecisionName = QStringLiteral("Точность");
const QString PlotTab = QStringLiteral("График");
const QString TableTab = QStringLiteral("Итерации");
const QString WorkedTab = QStringLiteral("Вычисления");
const QString ReportText = QStringLiteral("&Отчёт…");
// Short beside the tabs; named in full for the tooltip and screen readers.
const QString SaveReportText = QStringLiteral("В &PDF…");
const QString SaveReportName = QStringLiteral("Сохранить отчёт в PDF…");
const QString HelpText = QStringLiteral("&Справка");

// The plot as large as it needs to be read: ten levels, a few ticks of sweeps and the legend.
constexpr QSize PreferredPlot(520, 300);
// How much wider at a time the window tries, to fit a low screen.
constexpr int WideningStep = 16;
// The plot as small as it goes on a small screen.
constexpr QSize MinimumPlot(240, 150);
// The figures as few lines as they show, scrolling, where the screen is too low for them all.
constexpr int MinimumFigureLines = 2;
// The chart measures a title with a margin round its text: a title as long as its axis is cut.
constexpr qreal TitleMargin = 2;
// A short run is read point by point, and a single point draws no line: their points are marked.
constexpr qsizetype MarkedPoints = 64;
// Ticks on each axis at most; more would crowd the labels of a million sweeps.
constexpr int SweepSteps = 8;
constexpr int ChangeSteps = 8;

// 1, 2 or 5 times a power of ten: the smallest such step that cuts the span into at most `steps`.
double NiceStep(double span, int steps) {
    const double least = span / steps;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= least) return factor * power;
    return 10 * power;
}

// Ticks at the multiples of a round step, labelled with as many decimals as the step needs.
void SetRange(QValueAxis& axis, double low, double high, int steps, double leastStep) {
    const double step = std::max(NiceStep(high - low, steps), leastStep);
    // Every change makes the ticks anew: a wide range with a fine step on the way, from the last
    // plot's step to this one's range, would make a great many.
    if (step >= axis.tickInterval()) {
        axis.setTickInterval(step);
        axis.setRange(low, high);
    } else {
        axis.setRange(low, high);
        axis.setTickInterval(step);
    }
    axis.setTickAnchor(0);
    axis.setTickType(QValueAxis::TicksDynamic);
    // Localised labels know only a few formats: "%d" comes out empty, "%.0f" does not.
    const int decimals = std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

struct TSpan {
    double low, high;
};

// The points and the precision with a tenth of their span to spare above and below; all on
// one level, half a unit each way.
TSpan ChangeSpan(const TConvergencePlot& plot) {
    double low = plot.Log10Precision;
    double high = plot.Log10Precision;
    for (const auto& point : plot.Points) {
        low = std::min(low, point.second);
        high = std::max(high, point.second);
    }
    const double margin = high > low ? (high - low) / 10 : 0.5;
    return {low - margin, high + margin};
}

QLabel* FigureLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Selectable, so that a figure can be copied. Tab reaches each figure, for a screen reader
    // to read it out.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

const QString WindowName = QStringLiteral("ConvergenceWindow");

// The figures below the plot: all of them, wrapped at the width they have, where the window has
// the room, else as few lines as the window leaves them, scrolling, so that it fits a low screen.
class FigureArea final : public QScrollArea {
  public:
    explicit FigureArea(QWidget* figures) {
        setWidget(figures);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab goes to the figures themselves, and brings the one it reaches into view.
        setFocusPolicy(Qt::NoFocus);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && widget()->isAncestorOf(now)) ensureWidgetVisible(now);
        });
    }

    // The figures' height wrapped at `width`.
    int FiguresHeight(int width) const {
        const QWidget& figures = *widget();
        return figures.hasHeightForWidth() ? figures.heightForWidth(width)
                                           : figures.sizeHint().height();
    }

    // Taking part in the layouts' heights for a width makes the figures' height their least.
    void Measure(bool measuring) {
        measuring_ = measuring;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return measuring_; }
    int heightForWidth(int width) const override { return FiguresHeight(width); }

    QSize sizeHint() const override {
        const QSize figures = widget()->sizeHint();
        return {figures.width(), shownWidth_ > 0 ? FiguresHeight(shownWidth_) : figures.height()};
    }
    QSize minimumSizeHint() const override {
        const int lines = MinimumFigureLines * fontMetrics().lineSpacing();
        return {0, std::min(lines, sizeHint().height())};
    }

  protected:
    // Wider or narrower, the figures wrap anew and ask for another height.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        if (event->size().width() != shownWidth_) {
            shownWidth_ = event->size().width();
            updateGeometry();
        }
    }

  private:
    int shownWidth_ = 0;
    bool measuring_ = false;
};

// A chart view asks for the plot's readable size, not for its scene's.
class PlotView final : public QChartView {
  public:
    using QChartView::QChartView;
    QSize sizeHint() const override { return PreferredPlot; }
};

class ChartWindow final : public QWidget, public TConvergenceView {
  public:
    explicit ChartWindow(QWidget& owner)
        : owner_(owner),
          chart_(new QChart),
          view_(new PlotView(chart_, this)),
          changes_(new QLineSeries),
          precision_(new QLineSeries),
          sweepAxis_(new QValueAxis),
          changeAxis_(new QValueAxis),
          figures_(new QVBoxLayout),
          figureArea_(new FigureArea(new QWidget)),
          sheet_(new IterationSheetView(nullptr)),
          worked_(new WorkedSweepView(nullptr)) {
        // A plain widget as a top-level window would be read as a mere filler.
        GiveAccessibleRole(WindowName, QAccessible::Window);
        setObjectName(WindowName);
        setWindowTitle(PlotName + QStringLiteral(" — ") + QString::fromStdString(ProgramTitle()));
        // The program ends with its form, whether this window is open or not.
        setAttribute(Qt::WA_QuitOnClose, false);
        owner.installEventFilter(this);

        chart_->setTitle(PlotName);
        chart_->setLocalizeNumbers(true);
        chart_->legend()->setAlignment(Qt::AlignBottom);
        changes_->setName(ChangeName);
        precision_->setName(PrecisionName);
        sweepAxis_->setTitleText(SweepAxisTitle);
        changeAxis_->setTitleText(ChangeAxisTitle);
        chart_->addSeries(changes_);
        chart_->addSeries(precision_);
        chart_->addAxis(sweepAxis_, Qt::AlignBottom);
        chart_->addAxis(changeAxis_, Qt::AlignLeft);
        for (QLineSeries* series : {changes_, precision_}) {
            series->attachAxis(sweepAxis_);
            series->attachAxis(changeAxis_);
        }
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setAccessibleName(PlotName);
        ApplyTheme();

        auto* plotPage = new QWidget;
        plotLayout_ = new QVBoxLayout(plotPage);
        plotLayout_->addWidget(view_, 1);
        figures_->setContentsMargins(0, 0, 0, 0);
        figureArea_->widget()->setLayout(figures_);
        plotLayout_->addWidget(figureArea_);
        tabs_ = new QTabWidget(this);
        tabs_->addTab(plotPage, PlotTab);
        tabs_->addTab(sheet_, TableTab);
        tabs_->addTab(worked_, WorkedTab);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs_);
        tabs_->setCornerWidget(Commands());

        view_->setMinimumSize(MinimumPlot);
        connect(chart_, &QChart::plotAreaChanged, this, &ChartWindow::KeepAxisTitleWhole);
    }

  private:
    // The report and help, as on the form's menus and with the same keys, beside the tabs, where
    // they take none of the plot's height.
    QWidget* Commands() {
        auto* commands = new QWidget;
        auto* row = new QHBoxLayout(commands);
        row->setContentsMargins(0, 0, 0, 0);
        const auto add = [this, row](const QString& text, const QString& name,
                                     std::function<void()>& command) {
            auto* button = new QToolButton;
            button->setText(text);
            button->setToolTip(name);
            button->setAccessibleName(name);
            button->setFocusPolicy(Qt::StrongFocus);
            connect(button, &QToolButton::clicked, this, [&command] {
                if (command) command();
            });
            row->addWidget(button);
        };
        add(ReportText, QStringLiteral("Отчёт…"), commands_.Report);
        add(SaveReportText, SaveReportName, commands_.SaveReport);
        add(HelpText, QStringLiteral("Справка"), commands_.Help);
        const auto key = [this](QKeySequence keys, std::function<void()>& command) {
            connect(new QShortcut(keys, this), &QShortcut::activated, this, [&command] {
                if (command) command();
            });
        };
        key(QKeySequence::Print, commands_.Report);
        key(QKeySequence::HelpContents, commands_.Help);
        return commands;
    }

    // The chart cuts an axis title longer than its axis: the level's title goes onto two lines
    // where the plot is too low for one, and the plot grows where even two do not fit, taking
    // the height from the figures, which then scroll.
    void KeepAxisTitleWhole(const QRectF& area) {
        const QFontMetricsF metrics(changeAxis_->titleFont());
        const auto length = [&metrics](const QString& line) {
            return metrics.horizontalAdvance(line) + TitleMargin;
        };
        const bool oneLine = length(ChangeAxisTitle) <= area.height();
        const QString title = oneLine ? ChangeAxisTitle : ChangeAxisTitleBroken;
        if (changeAxis_->titleText() != title) changeAxis_->setTitleText(title);
        const qreal twoLines = length(QStringLiteral("lg наибольшего"));
        if (!oneLine && twoLines > area.height())
            view_->setMinimumHeight(view_->height() + int(std::ceil(twoLines - area.height())));
    }

    // As large as the plot and the figures need, no larger than the screen holds; where it
    // covers none of the owner's controls if the screen has room for that, placed again when the
    // owner is resized (maximised) unless the user has moved it. Where every place covers a
    // control it is about, smaller, in the largest room those leave, its figures scrolling.
    void Place(QWidget& owner) {
        const QMargins frame = KnownFrameMargins();
        const QRect area = AvailableArea(owner.frameGeometry());
        resize(NeededSize(area.size().shrunkBy(frame)));
        auto* placer = new FramePlacer(*this, [this, owner = QPointer<QWidget>(&owner),
                                               kept = keptClear_](const QRect& frame,
                                                                  const QSize& least) {
            if (!owner) return frame;
            std::vector<QRect> controls;
            const auto onScreen = [](const QWidget& control) {
                return QRect(control.mapToGlobal(QPoint()), control.size());
            };
            for (const QWidget* control : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (control->isVisible()) controls.push_back(onScreen(*control));
            const QRect other = owner->frameGeometry();
            std::vector<QRect> first;
            for (const QPointer<QWidget>& control : kept)
                if (control && control->isVisible()) first.push_back(onScreen(*control));
            // Narrower only, as far as the figures then take no more lines than the window's
            // height leaves them beside the plot's.
            const QSize margins = frame.size() - size();
            Measure(true);
            int width = std::max(least.width() - margins.width(), minimumSizeHint().width());
            while (width < frame.width() && heightForWidth(width) > height()) width += WideningStep;
            Measure(false);
            return PlaceClearSized(frame, QSize(width, height()) + margins, other, controls,
                                   AvailableArea(other), first);
        });
        placer->Follow(owner);
    }

    // The plot at its readable size and every figure whole. Where the screen is too low for
    // that, the window grows wider, as far as that makes the figures take fewer lines and leave
    // the plot more of its height; it never outgrows the room, and the figures scroll.
    QSize NeededSize(const QSize& room) {
        Measure(true);
        const auto heightAt = [this](int width) { return heightForWidth(width); };
        const int lowest = heightAt(room.width());
        int width = std::min(sizeHint().width(), room.width());
        while (width < room.width() && heightAt(width) > std::max(room.height(), lowest))
            width = std::min(width + WideningStep, room.width());
        const QSize needed = QSize(width, heightAt(width)).boundedTo(room);
        Measure(false);
        return needed;
    }

    // The window's height at a width with every figure whole, found through the layouts' heights
    // for a width, which the figures take part in only while measured.
    void Measure(bool measuring) {
        figureArea_->Measure(measuring);
        plotLayout_->invalidate();
        tabs_->updateGeometry();
        layout()->invalidate();
    }

  public:
    QWidget& Window() override { return *this; }

    void Fill(const TConvergenceReport& report) override {
        const TConvergencePlot& plot = report.Plot;
        QList<QPointF> points;
        points.reserve(qsizetype(plot.Points.size()));
        for (const auto& [sweep, change] : plot.Points) points.append(QPointF(sweep, change));
        changes_->replace(points);
        changes_->setPointsVisible(points.size() <= MarkedPoints);

        const double sweeps = std::max(plot.Sweeps, 1);
        precision_->replace(
            {QPointF(0, plot.Log10Precision), QPointF(sweeps, plot.Log10Precision)});
        SetRange(*sweepAxis_, 0, sweeps, SweepSteps, 1);
        const TSpan span = ChangeSpan(plot);
        SetRange(*changeAxis_, span.low, span.high, ChangeSteps, 0);

        view_->setAccessibleDescription(QString::fromStdString(report.Trend));
        ShowFigures(report.Figures);
        sheet_->Fill(report.Sheet);
        worked_->Fill(report.Worked);
        // Placed once filled, by the size its first content asks for.
        if (!placed_) Place(owner_);
        placed_ = true;
    }

    void SetCommands(const TConvergenceCommands& commands) override { commands_ = commands; }

    void KeepClearOf(const std::vector<QWidget*>& controls) override {
        keptClear_.assign(controls.begin(), controls.end());
    }

    void PreviewReport(const QTextDocument& report) override {
        ::PreviewReport(report, QApplication::activeWindow());
    }

  protected:
    // The form closing takes this window along; the form's going down to the taskbar does not.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) close();
        return false;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(event);
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) ApplyTheme();
    }

  private:
    // The chart's colours follow the desktop's: light on a dark desktop, dark on a light one.
    void ApplyTheme() {
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        chart_->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        chart_->setBackgroundRoundness(0);
        view_->setBackgroundBrush(chart_->backgroundBrush());
        // The precision is a level, not a measurement, and often a power of ten that lies on a
        // grid line: dashed, wide and amber, it stands apart from both.
        QPen level(dark ? QColor(255, 176, 64) : QColor(204, 85, 0), 2, Qt::DashLine);
        precision_->setPen(level);
    }

    void ShowFigures(const std::vector<std::string>& figures) {
        while (labels_.size() > figures.size()) {
            delete labels_.back();
            labels_.pop_back();
        }
        while (labels_.size() < figures.size()) {
            labels_.push_back(FigureLabel(figureArea_->widget()));
            figures_->addWidget(labels_.back());
        }
        // Tab reads the figures right after the chart, before the window's buttons.
        QWidget* previous = view_;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            labels_[i]->setText(QString::fromStdString(figures[i]));
            setTabOrder(previous, labels_[i]);
            previous = labels_[i];
        }
    }

    QWidget& owner_;
    std::vector<QPointer<QWidget>> keptClear_;
    QChart* chart_;  // owned by the view
    QChartView* view_;
    QLineSeries* changes_;  // owned by the chart
    QLineSeries* precision_;
    QValueAxis* sweepAxis_;
    QValueAxis* changeAxis_;
    QVBoxLayout* figures_;  // owned by the figures' widget
    FigureArea* figureArea_;
    QVBoxLayout* plotLayout_ = nullptr;  // owned by the plot's page
    QTabWidget* tabs_ = nullptr;
    IterationSheetView* sheet_;  // owned by the tabs
    WorkedSweepView* worked_;
    std::vector<QLabel*> labels_;
    bool placed_ = false;
    TConvergenceCommands commands_;
};

}  // namespace

extern "C" Q_DECL_EXPORT TConvergenceView* JacobiNewConvergenceView(QWidget& owner) {
    return new ChartWindow(owner);
}
