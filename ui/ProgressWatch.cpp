#include "ui/ProgressWatch.hpp"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "platform/Float80.hpp"
#include "platform/LargestChangeText.hpp"
#include "ui/Application.hpp"
#include "ui/DialogFrame.hpp"
#include "ui/TForm.hpp"

namespace {

const std::string SweepsCaption = "Количество итераций=";
const std::string ChangeCaption = "Наибольшее изменение=";

// Wide enough for the longest texts, so that the window keeps its size while they change.
QLabel* FigureLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QApplication::font("QMessageBox"));
    const QString widest = QString::fromStdString(ChangeCaption) + QStringLiteral("0,000E-0000");
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest));
    return label;
}

}  // namespace

class TProgressWatch::TWindow {
  public:
    // Not modal: the form's close box and close button must still reach it. The form is busy
    // instead, which leaves nothing else to press; as its child the window stays above it.
    explicit TWindow(TForm& form)
        : form_(form), frame_(form.Handle(), Qt::NonModal), dialog_(frame_.Dialog()) {
        // The button, Escape and the close box all end in reject().
        QObject::connect(&dialog_, &QDialog::rejected, [this] { cancelled_ = true; });
        auto* layout = new QVBoxLayout(&dialog_);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        sweeps_ = FigureLabel(&dialog_);
        change_ = FigureLabel(&dialog_);
        layout->addWidget(sweeps_);
        layout->addWidget(change_);
        auto* cancel = new QPushButton(QStringLiteral("Отмена"), &dialog_);
        QObject::connect(cancel, &QPushButton::clicked, &dialog_, &QDialog::reject);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        cancel->setFocus();
        form_.SetBusy(true);
    }

    // The frame then brings the form back to the front with the focus where it was.
    ~TWindow() {
        dialog_.hide();
        form_.SetBusy(false);
    }

    void Show(int sweeps, long double largestChange) {
        sweeps_->setText(QString::fromStdString(SweepsCaption + IntToText(sweeps)));
        change_->setText(QString::fromStdString(
            ChangeCaption + LargestChangeText(largestChange, DecimalSeparator())));
        if (!dialog_.isVisible() && !cancelled_) frame_.Show();
    }

    bool Cancelled() const { return cancelled_; }

  private:
    TForm& form_;
    TDialogFrame frame_;
    QDialog& dialog_;
    QLabel* sweeps_;  // children of the dialog
    QLabel* change_;
    bool cancelled_ = false;
};

TProgressWatch::TProgressWatch(TForm& form, std::chrono::milliseconds showDelay)
    : form_(form), showAt_(std::chrono::steady_clock::now() + showDelay) {}

TProgressWatch::~TProgressWatch() = default;

bool TProgressWatch::Step(int sweeps, long double largestChange) {
    if (!window_) {
        // A quick iteration ends with nothing shown and no event handled meanwhile.
        if (std::chrono::steady_clock::now() < showAt_) return true;
        window_ = std::make_unique<TWindow>(form_);
    }
    window_->Show(sweeps, largestChange);
    QCoreApplication::processEvents();
    // The events ran library code, which may leave the FPU set otherwise; the iteration goes on
    // in the program's own environment.
    SetFpuEnvironment();
    return !window_->Cancelled() && !CloseRequested();
}
