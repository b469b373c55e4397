// A rectangle of cell texts for the clipboard, in the two forms spreadsheets take.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class QMimeData;

// Tab-separated lines, and an HTML table, so that a spreadsheet pastes a table without its
// import dialog. A cell whose text is a number in the user's format also carries its value in
// the neutral form, so that it arrives as a number whatever the spreadsheet's regional settings.
std::unique_ptr<QMimeData> TableMimeData(const std::vector<QStringList>& rows);

// Puts both forms on the clipboard.
void CopyTable(const std::vector<QStringList>& rows);
