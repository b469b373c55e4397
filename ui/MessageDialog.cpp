#include "ui/MessageDialog.hpp"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "ui/AccessibleRole.hpp"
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

// More characters than a label lays out in good time, and than a screen shows.
constexpr qsizetype LabelChars = 4000;

constexpr qsizetype PieceChars = 200;

// A text too long for a label, or for the screen's height as one: read-only and scrollable. Qt
// takes ever longer to break a long line the longer it is, so the text is shown in pieces of a
// few hundred characters, each wrapped at blanks or inside a word; a copy gives the text as it
// stands, without the breaks between pieces.
class TextArea final : public QPlainTextEdit {
  public:
    TextArea(const QString& text, QWidget* parent) : QPlainTextEdit(parent), text_(text) {
        setFont(QApplication::font("QMessageBox"));
        setReadOnly(true);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QStringList pieces;
        qsizetype start = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            qsizetype at = 0;
            do {
                qsizetype length = std::min(PieceChars, line.size() - at);
                if (at + length < line.size() && line.at(at + length - 1).isHighSurrogate())
                    --length;
                pieces << line.mid(at, length);
                starts_.push_back(start + at);
                at += length;
            } while (at < line.size());
            start += line.size() + 1;
        }
        setPlainText(pieces.join(QLatin1Char('\n')));
    }

  protected:
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        const qsizetype from = InText(cursor.selectionStart());
        auto* data = new QMimeData;
        data->setText(text_.mid(from, InText(cursor.selectionEnd()) - from));
        return data;
    }

  private:
    qsizetype InText(int position) const {
        const QTextBlock block = document()->findBlock(position);
        return starts_[std::size_t(block.blockNumber())] + (position - block.position());
    }

    QString text_;
    std::vector<qsizetype> starts_;  // where each piece begins in the text
};

QPlainTextEdit* NewTextArea(const QString& text, int wrapWidth, int height, QWidget* parent) {
    auto* area = new TextArea(text, parent);
    const int scrollBar = area->verticalScrollBar()->sizeHint().width();
    area->setFixedSize(wrapWidth + scrollBar + 2 * area->frameWidth() +
                           int(2 * area->document()->documentMargin()),
                       height);
    return area;
}

// The label's text when it fits the screen's height, else a text area of the height left.
void FitHeight(QDialog& dialog, QGridLayout& layout, QLabel*& label, const QString& text,
               int height, int wrapWidth) {
    if (label != nullptr) {
        layout.activate();
        if (dialog.height() <= height) return;
        const int labelHeight = label->height();
        delete label;
        label = nullptr;
        layout.activate();
        height -= dialog.height() - labelHeight;
    } else {
        height = std::min(height - 4 * QFontMetrics(QApplication::font("QMessageBox")).height(),
                          height * 2 / 3);
    }
    layout.addWidget(NewTextArea(text, wrapWidth, height, &dialog), 0, 1);
    layout.activate();
}

QLabel* StandardImage(QStyle::StandardPixmap kind, QWidget* parent) {
    auto* image = new QLabel(parent);
    QStyle* style = parent->style();
    const int side = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    image->setPixmap(style->standardIcon(kind, nullptr, parent).pixmap(side, side));
    return image;
}

const QString AlertName = QStringLiteral("MessageDialog");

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
    // Screen readers read an alert out with its text as soon as it appears, as they do Qt's own
    // message boxes; a plain dialog would only be named by its caption.
    GiveAccessibleRole(AlertName, QAccessible::AlertMessage);
    const QScreen* screen = QGuiApplication::primaryScreen();

    TDialogFrame frame(nullptr, Qt::ApplicationModal);
    QDialog& dialog = frame.Dialog();
    // The text is read out from its label; as the description too it would be read twice.
    dialog.setObjectName(AlertName);
    auto* layout = new QGridLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (image) layout->addWidget(image(&dialog), 0, 0, Qt::AlignTop);
    const int wrapWidth = screen->geometry().width() / 2;
    const QString lines = Lines(text);
    QLabel* label = nullptr;
    if (lines.size() <= LabelChars) {
        label = TextLabel(lines, wrapWidth, &dialog);
        layout->addWidget(label, 0, 1);
    }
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
    FitHeight(dialog, *layout, label, lines,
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
