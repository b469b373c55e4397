// The system file: UTF-8 text, an optional first line "Точность=<text>", then one equation a
// line, its n coefficients and its right-hand side separated by tabs. Texts stand byte for byte
// as the cells hold them. A comma- or semicolon-separated file (CSV) reads and writes too.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "system/SystemTexts.hpp"

// A system that cannot be written or a file that holds none; the message says why, in Russian,
// naming the cell or the line.
class ESystemFile : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

extern const std::string PrecisionPrefix;  // "Точность="

// The precision line always, so that a first cell starting like it stays a cell. Refuses a text
// holding a tab or a line break, naming its cell. With ';' or ',' between fields, a field
// holding a comma, a semicolon or a quote is quoted, and with ';' the precision line always.
std::string FormatSystem(const TSystemTexts& texts, char separator = '\t');

// CSV for a ".csv" name, as the user's spreadsheet reads it: the semicolon where the decimal
// separator is the comma, else the comma; the tab for any other name.
char FieldSeparatorFor(std::string_view path, char decimalSeparator);

// Rows of n + 1 fields, 1 ≤ n ≤ MaxOrder, with what a spreadsheet pads a table with allowed:
// empty fields after them, rows of separators only at the end. The separator is the tab when the
// first equation holds one, else the semicolon when it holds one outside quotes, else the comma;
// with the semicolon or the comma a field in double quotes is unquoted ("" standing for one
// quote), and so is a quoted precision line under any separator. The precision may stand in the
// field after a bare "Точность=". A file not in UTF-8 is refused as such, also where its
// encoding turned the Russian letters into question marks.
TSystemTexts ParseSystem(std::string_view content);
