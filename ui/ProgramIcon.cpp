#include "ui/ProgramIcon.hpp"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Every size rendered from the icon's drawing at build time.
QIcon BuiltInIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) icon.addFile(sizes.next());
    return icon;
}

// Waits for the window's first paint, then sets the icon once that paint is done.
class FirstPaintWatch final : public QObject {
  public:
    FirstPaintWatch(QWidget& window, QString appId) : QObject(&window), appId_(std::move(appId)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(
                0, qApp, [appId = appId_] { QApplication::setWindowIcon(ProgramIcon(appId)); });
            deleteLater();
        }
        return false;
    }

  private:
    QString appId_;
};

}  // namespace

QIcon ProgramIcon(const QString& appId) {
    return QIcon::fromTheme(appId, BuiltInIcon());
}

void SetProgramIconAfterFirstPaint(QWidget& window, const QString& appId) {
    new FirstPaintWatch(window, appId);
}
