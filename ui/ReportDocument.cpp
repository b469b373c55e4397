#include "ui/ReportDocument.hpp"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int PlotObject = QTextFormat::UserObject + 1;
// The plot's height to its width.
constexpr double PlotAspect = 0.55;
// The plot takes this share of the text's width.
constexpr double PlotWidth = 0.9;

// The report is laid out in dots of 1200 to the inch, whatever it is drawn on, so that the
// preview, the PDF of the window and that of jacobi-solve break lines and pages alike.
constexpr double LayoutDpi = 1200;
constexpr double PaperWidth = 210, PaperHeight = 297;  // A4, millimetres
// The text keeps 21 mm from every edge; the page number stands this far below it.
constexpr double Margin = 21, NumberDrop = 8;

double Dots(double millimetres) {
    return millimetres / 25.4 * LayoutDpi;
}

// A face every Debian desktop has, named so that the layout does not follow the desktop's.
QFont ReportFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(std::lround(points / 72 * LayoutDpi)));
    return font;
}

// What the layout measures its text on: a picture of no size at the layout's resolution.
QImage& LayoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(LayoutDpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(LayoutDpi / 0.0254)));
        return image;
    }();
    return device;
}

const QString SweepAxisTitle = QStringLiteral("Итерация");
const QString ChangeAxisTitle = QStringLiteral("lg наибольшего изменения");
const QString ChangeName = QStringLiteral("Наибольшее изменение");
const QString PrecisionName = QStringLiteral("Точность");

// 1, 2 or 5 times a power of ten: the smallest such step that cuts the span into at most `steps`.
double RoundStep(double span, int steps) {
    const double least = std::max(span, 1e-9) / steps;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= least) return factor * power;
    return 10 * power;
}

QString Tick(double value, double step) {
    const int decimals = std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The largest change sweep by sweep on a logarithmic scale with the precision as a dashed level,
// drawn with the painter it is given, so that a PDF holds it as lines and text.
class PlotDrawing final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    PlotDrawing(const TConvergencePlot& plot, QObject* parent) : QObject(parent), plot_(plot) {}

    // Within the text's width, which is the page's: the document has no margin of its own.
    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override {
        const double plot = document->pageSize().width() * PlotWidth;
        return {plot, plot * PlotAspect};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        painter->save();
        const QFont font = ReportFont(7);
        painter->setFont(font);
        const QFontMetricsF metrics(font);
        const double line = metrics.height();
        const QRectF area = rect.adjusted(4 * line, line, -line, -3.5 * line);
        Draw(*painter, area, metrics);
        painter->restore();
    }

  private:
    void Draw(QPainter& painter, const QRectF& area, const QFontMetricsF& metrics) const {
        const double line = metrics.height();
        double low = plot_.Log10Precision, high = plot_.Log10Precision;
        for (const auto& point : plot_.Points) {
            low = std::min(low, point.second);
            high = std::max(high, point.second);
        }
        const double margin = high > low ? (high - low) / 10 : 0.5;
        low -= margin;
        high += margin;
        const double sweeps = std::max(plot_.Sweeps, 1);
        const auto at = [&](double sweep, double level) {
            return QPointF(area.left() + area.width() * sweep / sweeps,
                           area.bottom() - area.height() * (level - low) / (high - low));
        };
        const double pen = line / 12;
        painter.setPen(QPen(Qt::black, pen));
        painter.drawRect(area);

        const double levelStep = RoundStep(high - low, 8);
        for (double level = std::ceil(low / levelStep) * levelStep; level <= high;
             level += levelStep) {
            const QPointF left = at(0, level);
            painter.setPen(QPen(Qt::lightGray, pen));
            painter.drawLine(left, at(sweeps, level));
            painter.setPen(Qt::black);
            const QString text = Tick(level, levelStep);
            painter.drawText(QPointF(left.x() - metrics.horizontalAdvance(text) - line / 3,
                                     left.y() + metrics.ascent() / 2 - metrics.descent() / 2),
                             text);
        }
        const double sweepStep = std::max(1.0, RoundStep(sweeps, 8));
        for (double sweep = 0; sweep <= sweeps; sweep += sweepStep) {
            const QPointF foot = at(sweep, low);
            painter.setPen(QPen(Qt::black, pen));
            painter.drawLine(foot, foot + QPointF(0, line / 4));
            const QString text = Tick(sweep, sweepStep);
            painter.drawText(foot + QPointF(-metrics.horizontalAdvance(text) / 2, line), text);
        }
        painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(SweepAxisTitle) / 2,
                                 area.bottom() + 2 * line),
                         SweepAxisTitle);
        painter.save();
        painter.translate(area.left() - 3.2 * line,
                          area.center().y() + metrics.horizontalAdvance(ChangeAxisTitle) / 2);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), ChangeAxisTitle);
        painter.restore();

        painter.setClipRect(area);
        const QColor changeColour(32, 96, 192), precisionColour(204, 85, 0);
        painter.setPen(QPen(precisionColour, 2 * pen, Qt::DashLine));
        painter.drawLine(at(0, plot_.Log10Precision), at(sweeps, plot_.Log10Precision));
        painter.setPen(QPen(changeColour, 2 * pen));
        QPainterPath path;
        for (const auto& [sweep, change] : plot_.Points) {
            const QPointF point = at(sweep, change);
            if (path.elementCount() == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.drawPath(path);
        if (plot_.Points.size() <= 64)
            for (const auto& [sweep, change] : plot_.Points)
                painter.drawEllipse(at(sweep, change), line / 8, line / 8);
        painter.setClipping(false);

        // The legend under the axis title.
        const double y = area.bottom() + 3 * line;
        double x = area.left();
        for (const auto& [colour, name, style] :
             {std::tuple{changeColour, ChangeName, Qt::SolidLine},
              std::tuple{precisionColour, PrecisionName, Qt::DashLine}}) {
            painter.setPen(QPen(colour, 2 * pen, style));
            painter.drawLine(QPointF(x, y - metrics.ascent() / 3),
                             QPointF(x + 2 * line, y - metrics.ascent() / 3));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x + 2.5 * line, y), name);
            x += 4 * line + metrics.horizontalAdvance(name);
        }
    }

    TConvergencePlot plot_;
};

// The page's image of the plot's name becomes the drawn plot.
void PutPlot(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat() ||
                format.toImageFormat().name() != QLatin1String(ReportPlotImage))
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(fragment.fragment().position() + 1, QTextCursor::KeepAnchor);
            QTextCharFormat plot;
            plot.setObjectType(PlotObject);
            cursor.setCharFormat(plot);
            return;
        }
}

}  // namespace

std::unique_ptr<QTextDocument> ReportDocument(const QString& html, const TConvergencePlot& plot) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&LayoutDevice());
    document->documentLayout()->registerHandler(PlotObject, new PlotDrawing(plot, document.get()));
    document->setDefaultFont(ReportFont(9));
    document->setDocumentMargin(0);
    document->setHtml(html);
    PutPlot(*document);
    // Last, so that the layout is made whole once the plot stands in it: laid out before, the
    // part after the plot could be left out when it changed.
    document->setPageSize({Dots(PaperWidth - 2 * Margin), Dots(PaperHeight - 2 * Margin)});
    return document;
}

// The page's margins are the report's to draw, not the device's: none where the device allows.
void SetReportPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool PrintReport(const QTextDocument& document, QPagedPaintDevice& device,
                 const TReportProgress& going) {
    if (going && !going(0, 0)) return false;
    const int pages = document.pageCount();
    QPainter painter(&device);
    if (!painter.isActive()) throw std::runtime_error("Не удалось начать печать отчёта.");
    // From the layout's dots to the device's, and from the paper's corner to where the device
    // starts drawing (a printer may keep margins of its own).
    const double scale = device.logicalDpiX() / LayoutDpi;
    const QRectF drawn = device.pageLayout().paintRect(QPageLayout::Millimeter);
    painter.scale(scale, scale);
    painter.translate(Dots(Margin - drawn.left()), Dots(Margin - drawn.top()));
    const QSizeF body = document.pageSize();
    const QFont numberFont = ReportFont(9);
    const QFontMetricsF numberMetrics(numberFont);
    for (int page = 1; page <= pages; ++page) {
        if (going && !going(page, pages)) return false;
        if (page > 1) device.newPage();
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        const QString number = QString::number(page);
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(body.width() - numberMetrics.horizontalAdvance(number),
                                 body.height() + Dots(NumberDrop)),
                         number);
    }
    return true;
}

#include "ReportDocument.moc"
