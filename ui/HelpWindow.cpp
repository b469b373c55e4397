#include "ui/HelpWindow.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "ui/ProgramTitle.hpp"
#include "ui/TForm.hpp"

namespace {

const QUrl HelpPage(QStringLiteral("qrc:/help/help.html"));
const QString HelpTitle = QStringLiteral("Справка");
constexpr QSize HelpSize(640, 560);

// Escape closes it, as it does the convergence window.
class HelpBrowser final : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close();
        else
            QTextBrowser::keyPressEvent(event);
    }
};

}  // namespace

void ShowHelp(TForm& owner) {
    static QPointer<HelpBrowser> help;
    if (!help) {
        // A child window of the form: it goes with the form and never keeps the program running.
        help = new HelpBrowser(owner.Handle());
        help->setWindowFlag(Qt::Window);
        help->setAttribute(Qt::WA_QuitOnClose, false);
        help->setWindowTitle(HelpTitle + QStringLiteral(" — ") +
                             QString::fromStdString(ProgramTitle()));
        help->setAccessibleName(HelpTitle);
        help->setOpenExternalLinks(true);
        help->setSource(HelpPage);
        help->resize(HelpSize);
    }
    help->show();
    help->raise();
    help->activateWindow();
}
