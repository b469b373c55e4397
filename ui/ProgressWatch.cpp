#include "ui/ProgressWatch.hpp"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <utility>

#include "platform/DecimalSeparator.hpp"
#include "platform/Float80.hpp"
#include "platform/LargestChangeText.hpp"
#include "ui/DialogFrame.hpp"
#include "ui/HandlerScope.hpp"
#include "ui/HeldBackNotices.hpp"
#include "ui/TForm.hpp"

namespace {

const std::string ChangeCaption = "Наибольшее изменение=";
// Read out with the window as it comes up, before its figures.
const std::string SolveWhatItIs = "Идёт решение системы. Остановить: Отмена или Escape.";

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
    TWindow(TForm& form, const std::string& whatItIs, std::chrono::milliseconds readerInterval)
        : form_(form),
          frame_(form.Handle(), Qt::NonModal),
          dialog_(frame_.Dialog()),
          readerInterval_(readerInterval) {
        // Screen readers meet the window whole as it shows, with no news of it being built.
        const HeldBackNotices unseen({&dialog_});
        dialog_.setAccessibleName(QString::fromStdString(whatItIs));
        // The button, Escape and the close box all end in reject().
        QObject::connect(&dialog_, &QDialog::rejected, [this] { cancelled_ = true; });
        auto* layout = new QVBoxLayout(&dialog_);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        first_ = FigureLabel(&dialog_);
        second_ = FigureLabel(&dialog_);
        layout->addWidget(first_);
        layout->addWidget(second_);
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

    void Show(const std::string& first, const std::string& second) {
        const QString firstText = QString::fromStdString(first);
        const QString secondText = QString::fromStdString(second);
        // A label with a name of its own tells screen readers nothing of a new text: hundreds
        // of figures a second would flood them, so they hear the figures now and then.
        const auto now = std::chrono::steady_clock::now();
        {
            std::optional<HeldBackNotices> unseen;
            if (!dialog_.isVisible()) unseen.emplace(std::vector<QWidget*>{&dialog_});
            if (now >= nextReading_) {
                first_->setAccessibleName(firstText);
                second_->setAccessibleName(secondText);
                nextReading_ = now + readerInterval_;
            }
            first_->setText(firstText);
            second_->setText(secondText);
        }
        if (!dialog_.isVisible() && !cancelled_) frame_.Show();
    }

    bool Cancelled() const { return cancelled_; }

  private:
    TForm& form_;
    TDialogFrame frame_;
    QDialog& dialog_;
    QLabel* first_;  // children of the dialog
    QLabel* second_;
    bool cancelled_ = false;
    std::chrono::milliseconds readerInterval_;
    std::chrono::steady_clock::time_point nextReading_;
};

TProgressWatch::TProgressWatch(TForm& form, std::function<std::string(int sweeps)> sweepsText,
                               std::chrono::milliseconds showDelay,
                               std::chrono::milliseconds readerInterval)
    : form_(form),
      sweepsText_(std::move(sweepsText)),
      whatItIs_(SolveWhatItIs),
      showAt_(std::chrono::steady_clock::now() + showDelay),
      readerInterval_(readerInterval) {}

TProgressWatch::TProgressWatch(TForm& form, std::string whatItIs,
                               std::chrono::milliseconds showDelay,
                               std::chrono::milliseconds readerInterval)
    : form_(form),
      whatItIs_(std::move(whatItIs)),
      showAt_(std::chrono::steady_clock::now() + showDelay),
      readerInterval_(readerInterval) {}

TProgressWatch::~TProgressWatch() = default;

bool TProgressWatch::Step(int sweeps, long double largestChange) {
    // The texts are written only once the window is up: a quick iteration costs no text at all.
    if (!window_ && std::chrono::steady_clock::now() < showAt_) return true;
    return Tell(sweepsText_(sweeps),
                ChangeCaption + LargestChangeText(largestChange, DecimalSeparator()));
}

bool TProgressWatch::Tell(const std::string& first, const std::string& second) {
    if (!window_) {
        // Quick work ends with nothing shown and no event handled meanwhile.
        if (std::chrono::steady_clock::now() < showAt_) return true;
        window_ = std::make_unique<TWindow>(form_, whatItIs_, readerInterval_);
    }
    window_->Show(first, second);
    QCoreApplication::processEvents();
    // The events ran library code, which may leave the FPU set otherwise; the iteration goes on
    // in the program's own environment.
    SetFpuEnvironment();
    return !window_->Cancelled() && !CloseRequested();
}
