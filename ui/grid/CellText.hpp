// A cell's text between the bytes the grid keeps (UTF-8) and Qt's text, unchanged both ways.
#pragma once

#include <QString>
#include <string>

// Unlike QString::fromStdString, keeps a leading byte order mark (U+FEFF): it is part of the
// text the user pasted, and leaving it out would change the cell behind the user's back.
QString CellText(const std::string& bytes);
