#include "ui/HelpWindow.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/AccessibleRole.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/TForm.hpp"

namespace {

const QUrl HelpPage(QStringLiteral("qrc:/help/help.html"));
const QString HelpTitle = QStringLiteral("Справка");
const QString WindowName = QStringLiteral("HelpWindow");
constexpr QSize HelpSize(640, 560);

// A window read as a document: screen readers say its caption as it comes to the front, then
// read the page line by line as the caret moves, as in the worked sweep. Escape closes it, as it
// does the convergence window.
class HelpWindow final : public QWidget {
  public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), page_(new QTextBrowser) {
        setObjectName(WindowName);
        // A child window of the form: it goes with the form, never keeps the program running.
        setAttribute(Qt::WA_QuitOnClose, false);
        setWindowTitle(HelpTitle + QStringLiteral(" — ") + QString::fromStdString(ProgramTitle()));
        page_->setAccessibleName(HelpTitle);
        page_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        page_->setOpenExternalLinks(true);
        page_->setSource(HelpPage);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page_);
        setFocusProxy(page_);
        resize(HelpSize);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(event);
    }

  private:
    QTextBrowser* page_;
};

}  // namespace

void ShowHelp(TForm& owner) {
    static QPointer<HelpWindow> help;
    if (!help) {
        GiveAccessibleRole(WindowName, QAccessible::Window);
        help = new HelpWindow(owner.Handle());
    }
    help->show();
    help->raise();
    help->activateWindow();
    help->setFocus(Qt::ActiveWindowFocusReason);
}
