/*
 * Asks for several lines of text in one modal form and waits for the answer. Fields are created in
 * the order of the labels and read back in that order once the dialog is accepted, so answer and
 * label share an index.
 */
#include "ui/LinesDialog.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/DialogFrame.hpp"

std::optional<std::vector<std::string>> RunLinesDialog(const std::string& prompt,
                                                       const std::vector<std::string>& labels,
                                                       const std::vector<std::string>& initial) {
    TDialogFrame frame(nullptr, Qt::ApplicationModal);
    QDialog& dialog = frame.Dialog();
    auto* layout = new QVBoxLayout(&dialog);
    // The dialog keeps to the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* text = new QLabel(QString::fromStdString(prompt), &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    std::vector<QLineEdit*> fields;
    for (std::size_t l = 0; l < labels.size(); ++l) {
        // Fields past the end of initial start empty: 3 labels with 1 initial text leave the last
        // 2 blank.
        auto* field = new QLineEdit(
            QString::fromStdString(l < initial.size() ? initial[l] : std::string()), &dialog);
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 40);
        // Read out by its label, as the form shows it.
        field->setAccessibleName(QString::fromStdString(labels[l]));
        form->addRow(QString::fromStdString(labels[l]), field);
        fields.push_back(field);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (!fields.empty()) fields.front()->setFocus();
    frame.Show();
    // No value tells a cancelled dialog from one accepted with empty fields.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> lines;
    // Blanks at both ends are dropped, so a line of blanks comes back as an empty string.
    for (const QLineEdit* field : fields) lines.push_back(field->text().trimmed().toStdString());
    return lines;
}
