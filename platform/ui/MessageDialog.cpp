#include "MessageDialog.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "ProgramTitle.hpp"

namespace {

QString Lines(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// Exactly as large as the text wrapped at wrapWidth, so that a short text stays on one line.
QLabel* TextLabel(const QString& text, int wrapWidth, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QApplication::font("QMessageBox"));
    label->setWordWrap(true);
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, wrapWidth, QWIDGETSIZE_MAX),
                                                            Qt::TextWordWrap, text);
    label->setFixedSize(wrapped.size());
    return label;
}

QLabel* ErrorImage(QWidget* parent) {
    auto* image = new QLabel(parent);
    QStyle* style = parent->style();
    const int side = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    image->setPixmap(
        style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, parent).pixmap(side, side));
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

}  // namespace

void RunMessageDialog(const std::string& text, TDialogIcon icon) {
    // Before the dialog exists, so that its accessible is made by the factory.
    static const bool alertsAccessible = (QAccessible::installFactory(AlertAccessible), true);
    (void)alertsAccessible;
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QString::fromStdString(ProgramTitle()));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setObjectName(AlertName);
    dialog.setAccessibleDescription(Lines(text));
    auto* layout = new QGridLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (icon == TDialogIcon::Error) layout->addWidget(ErrorImage(&dialog), 0, 0, Qt::AlignTop);
    layout->addWidget(TextLabel(Lines(text), screen.width() / 2, &dialog), 0, 1);
    // Default and cancel at once: Enter and Escape dismiss it as well as a click or Space.
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    ok->setFocus();
    dialog.show();  // the frame is known only once shown
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen.center());
    dialog.move(frame.topLeft());
    AnnounceAlert(dialog);
    dialog.exec();

    // Back to the control that had the focus, as a window coming back to the front: an edit
    // keeps its caret and selection.
    if (focused) {
        focused->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}
