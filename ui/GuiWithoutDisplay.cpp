#include "ui/GuiWithoutDisplay.hpp"

#include <QGuiApplication>

#include "platform/Float80.hpp"

// Qt's own notes (no runtime folder, say) would mix with the command's messages, which its
// callers read: they are dropped while it lives.
struct TGuiWithoutDisplay::TApplication {
    QtMessageHandler previousHandler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int argc = 1;
    char name[13] = "jacobi-solve";
    char* argv[2] = {name, nullptr};
    QGuiApplication application{argc, argv};
};

TGuiWithoutDisplay::TGuiWithoutDisplay() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    application_ = std::make_unique<TApplication>();
    // Qt's start may leave the FPU set otherwise; the program's numbers want their own.
    SetFpuEnvironment();
}

TGuiWithoutDisplay::~TGuiWithoutDisplay() {
    if (!application_) return;
    const QtMessageHandler previous = application_->previousHandler;
    application_.reset();
    qInstallMessageHandler(previous);
    SetFpuEnvironment();
}
