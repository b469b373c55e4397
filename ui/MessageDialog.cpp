#include "ui/MessageDialog.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

#include "ui/DialogFrame.hpp"
#include "ui/WindowPlacement.hpp"

namespace {

// A carriage return starts a new line; a NUL, which would end the text for most readers of it,
// shows as <NUL>, which every font draws (the symbol for null, U+2400, is missing from ours).
QString Lines(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QChar(0), QStringLiteral("<NUL>"));
    return lines;
}

// Each line broken at blanks to fit width pixels, and inside a word where it has no blank.
QStringList Wrapped(const QString& text, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList wrapped;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (!lines.isEmpty()) {
                // The blank where a line was broken is not drawn at its end.
                while (lines.back().endsWith(QLatin1Char(' '))) lines.back().chop(1);
            }
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (lines.isEmpty()) lines << QString();
        wrapped << lines;
    }
    return wrapped;
}

// Exactly as large as its lines, so that a short text stays on one line.
void SetLines(QLabel& label, const QStringList& lines) {
    const QString text = lines.join(QLatin1Char('\n'));
    label.setText(text);
    label.setFixedSize(label.fontMetrics()
                           .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), 0, text)
                           .size());
}

QLabel* TextLabel(const QString& text, int wrapWidth, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QApplication::font("QMessageBox"));
    SetLines(*label, Wrapped(text, label->font(), wrapWidth));
    return label;
}

// A text too long for the screen's height keeps the lines that fit, the last ending in an ellipsis.
void FitHeight(QDialog& dialog, QLabel& label, int height, int wrapWidth) {
    dialog.layout()->activate();
    const int excess = dialog.height() - height;
    if (excess <= 0) return;
    QStringList lines = label.text().split(QLatin1Char('\n'));
    const int lineHeight = label.fontMetrics().lineSpacing();
    lines.resize(std::max<qsizetype>(1, lines.size() - (excess + lineHeight - 1) / lineHeight));
    const QString ellipsis(QChar(0x2026));
    while (!lines.back().isEmpty() &&
           label.fontMetrics().horizontalAdvance(lines.back() + ellipsis) > wrapWidth)
        lines.back().chop(1);
    lines.back() += ellipsis;
    SetLines(label, lines);
    dialog.layout()->activate();
}

QLabel* StandardImage(QStyle::StandardPixmap kind, QWidget* parent) {
    auto* image = new QLabel(parent);
    QStyle* style = parent->style();
    const int side = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    image->setPixmap(style->standardIcon(kind, nullptr, parent).pixmap(side, side));
    return image;
}

const QString AlertName = QStringLiteral("MessageDialog");

// Screen readers read an alert out with its text as soon as it appears, as they do Qt's own
// message boxes; a plain dialog would only be named by its caption.
QAccessibleInterface* AlertAccessible(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || object->objectName() != AlertName)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

void AnnounceAlert(QDialog& dialog) {
    QAccessibleEvent alert(&dialog, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QLabel* ErrorImage(QWidget* parent) {
    return StandardImage(QStyle::SP_MessageBoxCritical, parent);
}

QLabel* QuestionImage(QWidget* parent) {
    return StandardImage(QStyle::SP_MessageBoxQuestion, parent);
}

struct TDialogButton {
    QString caption;
    QDialog::DialogCode answer;
};

// Closed by Escape or its close box, it answers as rejected; the first button is the default.
bool RunDialog(const std::string& text, QLabel* (*image)(QWidget*),
               std::initializer_list<TDialogButton> buttons) {
    // Before the dialog exists, so that its accessible is made by the factory.
    static const bool alertsAccessible = (QAccessible::installFactory(AlertAccessible), true);
    (void)alertsAccessible;
    const QScreen* screen = QGuiApplication::primaryScreen();

    TDialogFrame frame(nullptr, Qt::ApplicationModal);
    QDialog& dialog = frame.Dialog();
    // The text is read out from its label; as the description too it would be read twice.
    dialog.setObjectName(AlertName);
    auto* layout = new QGridLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (image) layout->addWidget(image(&dialog), 0, 0, Qt::AlignTop);
    const int wrapWidth = screen->geometry().width() / 2;
    QLabel* label = TextLabel(Lines(text), wrapWidth, &dialog);
    layout->addWidget(label, 0, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* first = nullptr;
    for (const TDialogButton& button : buttons) {
        auto* push = new QPushButton(button.caption, &dialog);
        QObject::connect(push, &QPushButton::clicked, &dialog,
                         [&dialog, answer = button.answer] { dialog.done(answer); });
        row->addWidget(push);
        if (!first) first = push;
    }
    row->addStretch();
    first->setDefault(true);
    layout->addLayout(row, 1, 0, 1, 2);

    const QMargins margins = KnownFrameMargins();
    FitHeight(dialog, *label,
              screen->availableGeometry().height() - margins.top() - margins.bottom(), wrapWidth);
    first->setFocus();
    frame.Show();
    AnnounceAlert(dialog);
    // The frame gives the focus back as it goes.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void RunMessageDialog(const std::string& text, TDialogIcon icon) {
    // One button, default and cancel at once: Enter and Escape dismiss it as well as a click or
    // Space.
    QLabel* (*image)(QWidget*) = icon == TDialogIcon::Error ? ErrorImage : nullptr;
    RunDialog(text, image, {{QStringLiteral("OK"), QDialog::Accepted}});
}

bool RunQuestionDialog(const std::string& text) {
    return RunDialog(
        text, QuestionImage,
        {{QStringLiteral("Yes"), QDialog::Accepted}, {QStringLiteral("No"), QDialog::Rejected}});
}
