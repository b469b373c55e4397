/*
 * Shows one sweep of a sheet as text and redraws it whenever the choice or a check box changes.
 * Fill stores the sheet and rebuilds the list; the signals and Fill all end in ShowSweep, which
 * asks the sheet's Lines for the text afresh. The sweep number travels as the combo box item's
 * data, and 0 stands for no sweep throughout.
 */
#include "ui/WorkedSweepView.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString SweepText = QStringLiteral("&Итерация k:");
const QString EveryDigitText = QStringLiteral("Все цифры");
const QString WholeSumsText = QStringLiteral("Все слагаемые");
const QString CopyAllText = QStringLiteral("Копировать всё");
const QString TextName = QStringLiteral("Вычисления");
const QString NoSweeps = QStringLiteral("Итерации не выполнялись.");

}  // namespace

WorkedSweepView::WorkedSweepView(QWidget* parent)
    : QWidget(parent),
      sweep_(new QComboBox(this)),
      everyDigit_(new QCheckBox(EveryDigitText, this)),
      wholeSums_(new QCheckBox(WholeSumsText, this)),
      text_(new QTextBrowser(this)) {
    auto* sweepLabel = new QLabel(SweepText, this);
    // The label's mnemonic moves the focus to the combo box.
    sweepLabel->setBuddy(sweep_);
    auto* copyAll = new QPushButton(CopyAllText, this);
    // A formula a line, never broken: a long one scrolls sideways. The caret lets the keyboard,
    // and a screen reader with it, go through the text line by line.
    text_->setLineWrapMode(QTextEdit::NoWrap);
    // Replaces the browser's default flags, which would also make links active.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setAccessibleName(TextName);

    connect(sweep_, &QComboBox::currentIndexChanged, this, [this] { ShowSweep(); });
    connect(everyDigit_, &QCheckBox::toggled, this, [this] { ShowSweep(); });
    connect(wholeSums_, &QCheckBox::toggled, this, [this] { ShowSweep(); });
    connect(copyAll, &QPushButton::clicked, this, [this] { CopyAll(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(sweepLabel);
    controls->addWidget(sweep_);
    controls->addWidget(everyDigit_);
    controls->addWidget(wholeSums_);
    controls->addStretch(1);
    controls->addWidget(copyAll);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(text_, 1);
}

// A new solve shows the sweep shown before when it has one, else its first.
void WorkedSweepView::Fill(const TWorkedSweepSheet& sheet) {
    // Read before clear() below, which loses the current item.
    const int shown = Sweep();
    sheet_ = sheet;
    // Clearing, adding and selecting would each run ShowSweep on a half-filled list; blocked, the
    // text is built once, at the end.
    const QSignalBlocker blocker(sweep_);
    sweep_->clear();
    for (const int k : sheet_.Sweeps) sweep_->addItem(QString::number(k), k);
    // findData gives -1 for a sweep no longer there, which max turns into the first item. With an
    // empty list the index stays -1 and Sweep() gives 0.
    sweep_->setCurrentIndex(std::max(0, sweep_->findData(shown)));
    ShowSweep();
}

int WorkedSweepView::Sweep() const {
    return sweep_->currentIndex() < 0 ? 0 : sweep_->currentData().toInt();
}

void WorkedSweepView::SetSweep(int sweep) {
    const int index = sweep_->findData(sweep);
    // An unknown sweep leaves the choice as it is; a new one redraws the text through the combo
    // box's signal.
    if (index >= 0) sweep_->setCurrentIndex(index);
}

QString WorkedSweepView::Text() const {
    return text_->toPlainText();
}

void WorkedSweepView::CopyAll() const {
    auto* data = new QMimeData;
    data->setText(text_->toPlainText());
    data->setHtml(text_->document()->toHtml());
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void WorkedSweepView::ShowSweep() {
    // Lines is tested first because calling an empty std::function throws.
    if (!sheet_.Lines || Sweep() == 0) {
        text_->setPlainText(NoSweeps);
        return;
    }
    QStringList lines;
    for (const std::string& line :
         sheet_.Lines(Sweep(), everyDigit_->isChecked(), wholeSums_->isChecked()))
        lines << QString::fromStdString(line);
    text_->setPlainText(lines.join(QLatin1Char('\n')));
}
