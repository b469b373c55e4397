// The report's two roads out: Qt's print preview, from which the user prints or saves it, and a
// PDF file written straight away. Both on A4, with the pages numbered.
#pragma once

#include <string>

class QTextDocument;
class QWidget;

void PreviewReport(QTextDocument& document, QWidget* parent);
// Raises an error naming the file and why when it cannot be written; the old file then stays
// whole.
void WriteReportPdf(QTextDocument& document, const std::string& path);
