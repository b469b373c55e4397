/*
 * Builds a one-field form inside a TDialogFrame, runs it modally and turns the result into an
 * answer or nothing. The frame supplies caption, placing and the return of focus, so it has to
 * outlive the modal loop. The widgets belong to the dialog and go with it, which is why their
 * values are copied out on return.
 */
#include "ui/InputDialog.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/AccessibleRole.hpp"
#include "ui/DialogFrame.hpp"

std::optional<TInputAnswer> RunInputDialog(const std::string& prompt, const std::string& checkBox,
                                           const TInputAnswer& initial, int digits) {
    InstallAccessibleFactory();  // the field read whole
    TDialogFrame frame(nullptr, Qt::ApplicationModal);
    QDialog& dialog = frame.Dialog();
    auto* layout = new QVBoxLayout(&dialog);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(QString::fromStdString(prompt), &dialog);
    auto* field = new QLineEdit(QString::fromStdString(initial.Text), &dialog);
    // With digits = 3 the pattern is [0-9]{0,3}: "12" passes and a fourth digit is refused. Empty
    // text passes too, so the caller has to expect an empty Text.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), field));
    // Read out by the prompt, as a field is by its label.
    label->setBuddy(field);
    field->setAccessibleName(label->text());
    auto* box = new QCheckBox(QString::fromStdString(checkBox), &dialog);
    box->setChecked(initial.Checked);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(box);
    layout->addWidget(buttons);
    field->selectAll();
    field->setFocus();
    // Comes after the last widget is added, since the size places the frame, and before exec(),
    // which then waits for the answer.
    frame.Show();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return TInputAnswer{field->text().toStdString(), box->isChecked()};
}
