// The report in Qt's print preview, from which the user prints it or saves it: part of the
// convergence window's module, since it brings Qt Print Support.
#pragma once

class QTextDocument;
class QWidget;

void PreviewReport(const QTextDocument& document, QWidget* parent);
