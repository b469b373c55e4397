// The report written as a PDF file: drawn into memory first, so that a report stopped part way
// leaves no file behind, then written.
#pragma once

#include <string>

#include "ui/ReportDocument.hpp"

class QTextDocument;

// False when `going` stopped it: nothing is written. Raises an error naming the file and why when
// it cannot be written; the old file then stays whole.
bool WriteReportPdf(const QTextDocument& document, const std::string& path,
                    const TReportProgress& going = {});
